// The test back end: an in-memory screen, a scripted keyboard and a virtual
// clock that tests set and advance, so whole paths of the story run in
// milliseconds with every gate and timed hold in force.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/plain_display.h"

namespace mk {

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double start = 1000.25) : now_(start) {}
  double now() override { return now_; }
  void sleepUntil(double t) override;
  void set(double t) { now_ = t; }
  void advance(double dt) { now_ += dt; }

 private:
  double now_;
};

// Keys and lines the test wrote down in advance. Each key may carry the clock
// reading at which it is pressed; waiting for it moves the clock there. A key
// without a time comes `step` seconds after the clock's reading when asked
// for. When the script runs out the input ends (InputClosed).
class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}

  // Types the text (UTF-8) followed by Enter; "\r" alone is a bare Enter.
  ScriptedKeyboard& line(std::string_view text);
  ScriptedKeyboard& key(Key key, double at = -1);
  ScriptedKeyboard& enterAt(double at) { return key(Key{Key::kEnter, 0}, at); }
  ScriptedKeyboard& text(std::string_view utf8);  // keys without Enter
  // Endless input: called whenever the script is empty; return false to end.
  void setRefill(std::function<bool(ScriptedKeyboard&)> refill) { refill_ = std::move(refill); }
  // Line mode stands in for standard input that is not a terminal.
  void setLineMode(bool on) { lineMode_ = on; }
  // Seconds between keys that carry no time of their own.
  void setStep(double step) { step_ = step; }

  std::optional<Key> nextKey(std::optional<double> deadline) override;
  bool lineMode() const override { return lineMode_; }
  std::string nextLine() override;

  std::size_t pending() const { return keys_.size(); }

 private:
  struct Timed {
    Key key;
    double at;
  };
  bool ensure();

  VirtualClock& clock_;
  std::deque<Timed> keys_;
  std::function<bool(ScriptedKeyboard&)> refill_;
  bool lineMode_ = false;
  double step_ = 0.7;
};

// A whole test console: transcript, screen, keys and clock in one object.
struct TestConsole {
  explicit TestConsole(int rows = 25, std::filesystem::path folder = ".")
      : keys(clock), console(display, keys, clock, rows, folder.string()) {}
  VirtualClock clock;
  PlainDisplay display;
  ScriptedKeyboard keys;
  Console console;

  const std::string& transcript() const { return display.text(); }
  // The screen as text, one line per row, trailing blanks dropped.
  std::string screenText() const;
};

}  // namespace mk
