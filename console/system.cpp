#include "console/system.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include <optional>

#include "console/line_keyboard.h"
#include "console/plain_display.h"
#include "console/signal_watch.h"
#include "console/steady_clock.h"
#include "console/terminal_display.h"
#include "console/terminal_guard.h"
#include "console/terminal_keyboard.h"

namespace mk {

namespace {

// The game's screen: 80 columns by 25 rows, whatever the window's size.
constexpr int kScreenRows = 25;

// Tells the display the window's size as it is now.
void measureWindow(TerminalDisplay& display, int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0) {
    display.setWindow(size.ws_row, size.ws_col);
  } else {
    display.setWindow(0, 0);
  }
}

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed
// (mondkieselruf <&-), before anything else opens a file: otherwise the
// first file the game opens (its wake-up pipe, a save) would stand in for
// standard input or output. Each open takes the lowest free descriptor, and
// the ones below are open by then, so it is the one that was closed. A
// closed standard input then reads as at its end.
void openClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) ::close(opened);  // not ours to take
  }
}

}  // namespace

// Declared in the order they must come up; they go down in reverse, so the
// guard gives the terminal back after the display wrote its last bytes.
struct SystemConsole::Parts {
  SignalWatch signals;
  std::optional<TerminalGuard> guard;
  SteadyClock clock{signals};
  std::unique_ptr<TerminalDisplay> terminal;
  std::unique_ptr<PlainDisplay> plain;
  std::unique_ptr<Keyboard> keyboard;
  std::unique_ptr<Console> console;
};

SystemConsole::SystemConsole() : parts_((openClosedStandardStreams(), std::make_unique<Parts>())) {
  Parts& p = *parts_;
  const bool keysFromTerminal = ::isatty(0) == 1;
  const bool screenOnTerminal = ::isatty(1) == 1;
  // The keyboard's modes are set even when the screen goes elsewhere.
  if (keysFromTerminal || screenOnTerminal) p.guard.emplace(keysFromTerminal ? 0 : -1, screenOnTerminal ? 1 : -1);

  Display* display = nullptr;
  if (screenOnTerminal) {
    p.terminal = std::make_unique<TerminalDisplay>(1, kScreenRows);
    measureWindow(*p.terminal, 1);
    // A new window size, or a continue after a stop: the terminal may show
    // anything now, so the kept screen is drawn anew.
    p.signals.setRepaintHook([parts = &p] {
      measureWindow(*parts->terminal, 1);
      parts->terminal->repaint(parts->console->screen());
    });
    display = p.terminal.get();
  } else {
    p.plain = std::make_unique<PlainDisplay>(1);
    display = p.plain.get();
  }

  if (keysFromTerminal) {
    auto keyboard = std::make_unique<TerminalKeyboard>(0, p.clock, p.signals);
    // Keys typed blind, while the window is too small to show the game,
    // wait until the player sees what they do.
    if (p.terminal) keyboard->setKeysWait([terminal = p.terminal.get()] { return !terminal->fits(); });
    p.keyboard = std::move(keyboard);
  } else {
    p.keyboard = std::make_unique<LineKeyboard>(0, p.signals);
  }
  p.console = std::make_unique<Console>(*display, *p.keyboard, p.clock, kScreenRows);
  if (p.terminal && !p.terminal->fits()) p.terminal->repaint(p.console->screen());
}

SystemConsole::~SystemConsole() {
  Parts& p = *parts_;
  p.console->flush();
  p.signals.setRepaintHook(nullptr);
  if (p.guard && p.terminal) {
    p.guard->setAtFreshLine(p.terminal->fits() && TerminalDisplay::cursorOnEmptyRow(p.console->screen()));
  }
}

Console& SystemConsole::console() { return *parts_->console; }

}  // namespace mk
