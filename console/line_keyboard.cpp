/*
 * Splits standard input into lines for line mode. readBlock fills block_ with up to 4096 bytes
 * once the signal watch reports input, and nextLine takes bytes from next_ up to the next newline,
 * reading further blocks when a line spans them. A line longer than kMaxLine is cut and its broken
 * UTF-8 tail dropped; otherwise a trailing CR goes.
 */
#include "console/line_keyboard.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace mk {

void dropBrokenTail(std::string& bytes) {
  // Walk back over at most three continuation bytes to the lead byte.
  std::size_t lead = bytes.size();
  for (int i = 0; i < 4 && lead > 0; ++i) {
    const auto b = static_cast<unsigned char>(bytes[--lead]);
    if ((b & 0xC0) != 0x80) {
      // The length the lead byte announces; a stray continuation byte counts as 1. E.g. an E2 lead
      // with one byte after it: 2 < 3, so both are dropped.
      const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      if (bytes.size() - lead < length) bytes.resize(lead);
      return;
    }
  }
}

bool LineKeyboard::readBlock() {
  constexpr std::size_t kBlock = 4096;
  while (!ended_) {
    switch (signals_.wait(fd_, -1)) {
      case SignalWatch::Wake::kInput:
        break;
      case SignalWatch::Wake::kHangUp:
        ended_ = true;
        continue;
      case SignalWatch::Wake::kTimeout:
      case SignalWatch::Wake::kSignal:
        continue;
    }
    block_.resize(kBlock);
    const ssize_t n = ::read(fd_, block_.data(), kBlock);
    block_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    next_ = 0;
    if (n > 0) return true;
    // A zero-byte read is the end of input; EINTR and EAGAIN go back to waiting.
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) ended_ = true;
  }
  return false;
}

std::string LineKeyboard::nextLine() {
  std::string line;
  bool any = false;  // a line, even an empty one, has begun
  bool cut = false;
  for (;;) {
    if (next_ >= block_.size() && !readBlock()) {
      // Input ended before any byte of this line ends the game; bytes already taken make a last
      // line.
      if (!any) throw InputClosed{};
      break;  // the last line had no line end
    }
    any = true;
    const std::size_t newline = block_.find('\n', next_);
    const std::size_t end = newline == std::string::npos ? block_.size() : newline;
    const std::size_t room = kMaxLine - line.size();
    if (end - next_ > room) cut = true;
    line.append(block_, next_, std::min(end - next_, room));
    next_ = newline == std::string::npos ? block_.size() : newline + 1;
    if (newline != std::string::npos) break;
  }
  if (cut) {
    dropBrokenTail(line);
  } else if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

}  // namespace mk
