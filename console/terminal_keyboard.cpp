#include "console/terminal_keyboard.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>

namespace mk {

int pollTimeout(double now, double until) {
  if (until <= now) return 0;
  const double ms = std::ceil((until - now) * 1000.0);
  return ms >= INT_MAX ? INT_MAX : static_cast<int>(ms);
}

std::optional<Key> TerminalKeyboard::nextKey(std::optional<double> deadline) {
  for (bool first = true;; first = false) {
    const double now = clock_.now();
    decoder_.idle(now);
    if (!(keysWait_ && keysWait_())) {
      if (std::optional<Key> key = decoder_.take()) return key;
    }
    // A caller that only polls (a deadline of now) still gets one look.
    if (!first && deadline && now >= *deadline) return std::nullopt;

    // Wake for the deadline, or for deciding a lone ESC, whichever is first.
    std::optional<double> until = deadline;
    if (const std::optional<double> settle = decoder_.settleTime()) {
      until = until ? std::min(*until, *settle) : *settle;
    }
    switch (signals_.wait(fd_, until ? pollTimeout(now, *until) : -1)) {
      case SignalWatch::Wake::kInput:
        readBytes();
        break;
      case SignalWatch::Wake::kHangUp:
        throw InputClosed{};
      case SignalWatch::Wake::kTimeout:
      case SignalWatch::Wake::kSignal:
        break;
    }
  }
}

void TerminalKeyboard::readBytes() {
  char buffer[256];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), clock_.now());
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw InputClosed{};  // end of file, or EIO once the terminal hung up
  }
}

}  // namespace mk
