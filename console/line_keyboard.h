// Whole lines from standard input when it is not a terminal (a pipe, a file):
// no keys, no editing, no echo. Input is read in blocks and kept in the
// process; a line of any length costs at most kMaxLine bytes, the rest of it
// is dropped. The end of input ends the game (InputClosed); a last line
// without a line end still counts.
#pragma once

#include <string>

#include "console/display.h"
#include "console/signal_watch.h"

namespace mk {

class LineKeyboard : public Keyboard {
 public:
  // Enough for the longest item the game takes (4096 characters of up to
  // four bytes each).
  static constexpr std::size_t kMaxLine = 16384;

  LineKeyboard(int fd, SignalWatch& signals) : fd_(fd), signals_(signals) {}

  bool lineMode() const override { return true; }
  // The next line without "\n" or "\r\n", cut to kMaxLine bytes at a
  // character boundary.
  std::string nextLine() override;
  // The console asks for lines, not keys, in line mode; asked anyway, a
  // whole line stands for one Enter.
  std::optional<Key> nextKey(std::optional<double>) override {
    nextLine();
    return Key{Key::kEnter, 0};
  }

 private:
  bool readBlock();  // false at the end of input

  int fd_;
  SignalWatch& signals_;
  std::string block_;
  std::size_t next_ = 0;  // first unread byte of block_
  bool ended_ = false;
};

// Drops an unfinished UTF-8 character at the end of `bytes`.
void dropBrokenTail(std::string& bytes);

}  // namespace mk
