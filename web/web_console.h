// The console in the browser: the terminal back end's bytes go to the
// terminal emulator on the page, its key data comes back into the key
// decoder, and every wait (a key, a timed hold) suspends the game into a
// promise of the page until the key or the time comes. Nothing polls.
#pragma once

#include <memory>

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/terminal_display.h"
#include "web/web_saves.h"

namespace mk {

// The browser's clock, in seconds. It starts at a whole number of seconds
// drawn from the browser's random source, so the game's draws, which are
// seeded from the clock, differ from one visit of the page to the next.
class WebClock : public Clock {
 public:
  WebClock();
  double now() override;
  void sleepUntil(double t) override;

 private:
  double offset_;
};

// Key data from the page, decoded as a terminal's bytes are.
class WebKeyboard : public Keyboard {
 public:
  WebKeyboard(Clock& clock, WebSaves& saves) : clock_(clock), saves_(saves) {}
  std::optional<Key> nextKey(std::optional<double> deadline) override;

 private:
  // Hands the decoder everything the page has collected.
  void takeFromPage();

  Clock& clock_;
  WebSaves& saves_;
  KeyDecoder decoder_;
};

class WebConsole {
 public:
  WebConsole();
  ~WebConsole();
  WebConsole(const WebConsole&) = delete;
  WebConsole& operator=(const WebConsole&) = delete;

  Console& console() { return *console_; }

 private:
  WebClock clock_;
  WebSaves saves_;
  TerminalDisplay display_;
  WebKeyboard keyboard_;
  std::unique_ptr<Console> console_;
};

}  // namespace mk
