// Keys from a terminal in non-canonical mode (TerminalGuard sets it): the
// bytes that are there are read in one go and decoded; for more, the keyboard
// blocks in poll() until a byte, the deadline or a signal arrives.
#pragma once

#include <functional>

#include "console/display.h"
#include "console/key_decoder.h"
#include "console/signal_watch.h"

namespace mk {

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(int fd, Clock& clock, SignalWatch& signals) : fd_(fd), clock_(clock), signals_(signals) {}

  // Throws InputClosed when the terminal hung up or a stop signal came.
  std::optional<Key> nextKey(std::optional<double> deadline) override;

  // While `wait()` holds (the window is too small to show the game), keys
  // typed are read but wait, and are handed out in order once it no longer
  // holds. Ctrl-C and Ctrl-Z are signals and act at once all the same.
  void setKeysWait(std::function<bool()> wait) { keysWait_ = std::move(wait); }

 private:
  void readBytes();

  int fd_;
  Clock& clock_;
  SignalWatch& signals_;
  KeyDecoder decoder_;
  std::function<bool()> keysWait_;
};

// Milliseconds for poll() from `now` until `until`, rounded up so that the
// wait never ends before it; 0 once `until` has passed.
int pollTimeout(double now, double until);

}  // namespace mk
