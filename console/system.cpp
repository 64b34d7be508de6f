#include "console/system.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>

#include "console/plain_display.h"

namespace mk {

namespace {

class SteadyClock : public Clock {
 public:
  double now() override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  void sleepUntil(double t) override {
    for (double left = t - now(); left >= 0; left = t - now()) {
      const double s = left + 0.0005;
      timespec ts{static_cast<time_t>(s), static_cast<long>((s - std::floor(s)) * 1e9)};
      nanosleep(&ts, nullptr);
    }
  }
};

class LineKeyboard : public Keyboard {
 public:
  std::optional<Key> nextKey(std::optional<double>) override { throw InputClosed{}; }
  bool lineMode() const override { return true; }
  std::string nextLine() override {
    std::string line;
    for (;;) {
      char ch;
      const ssize_t n = ::read(0, &ch, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (line.empty()) throw InputClosed{};
        break;
      }
      if (ch == '\n') break;
      if (line.size() < 65536) line += ch;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
};

}  // namespace

struct SystemConsole::Parts {
  SteadyClock clock;
  PlainDisplay display{1};
  LineKeyboard keyboard;
  Console console{display, keyboard, clock, 25};
};

SystemConsole::SystemConsole() : parts_(std::make_unique<Parts>()) {}
SystemConsole::~SystemConsole() = default;
Console& SystemConsole::console() { return parts_->console; }

}  // namespace mk
