// The game's clock on this machine: steady_clock in seconds. Sleeping blocks
// in poll() with the signal watch, so Ctrl-C ends even a timed hold at once.
#pragma once

#include "console/display.h"
#include "console/signal_watch.h"

namespace mk {

class SteadyClock : public Clock {
 public:
  explicit SteadyClock(SignalWatch& signals) : signals_(signals) {}
  double now() override;
  // Throws InputClosed when a stop signal comes first.
  void sleepUntil(double t) override;

 private:
  SignalWatch& signals_;
};

}  // namespace mk
