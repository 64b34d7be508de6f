// The output and input sides a console is built on. The terminal, plain-text
// and test back ends each implement them.
#pragma once

#include <optional>
#include <string>

#include "console/colour.h"

namespace mk {

// Where the screen model's changes go. Rows and columns count from 1.
class Display {
 public:
  virtual ~Display() = default;
  virtual void putCell(int row, int col, const Cell& cell) = 0;
  // The cursor went on to a new row, by a line end or by filling column 80.
  virtual void rowAdvanced() {}
  // The whole screen moved up one row; the new bottom row is blank in `bg`.
  virtual void scrolledUp(Colour bg) = 0;
  virtual void cleared(Colour bg) = 0;
  // Everything held back goes out now; the visible cursor goes to (row, col).
  // Called before every wait.
  virtual void flush(int row, int col) = 0;
  // False for an output that can only go on line by line (plain text on a
  // pipe): it cannot show the cursor going back to an earlier row.
  virtual bool placesCursor() const { return true; }
};

// One key as the line editor and the pauses see it.
struct Key {
  enum Kind {
    kChar,
    kEnter,
    kBackspace,
    kDelete,
    kLeft,
    kRight,
    kHome,
    kEnd,
    kUp,
    kDown,
    kTab,
    kEscape,
    kOther,
  };
  Kind kind = kOther;
  char32_t ch = 0;  // for kChar
  friend bool operator==(const Key&, const Key&) = default;
};

// Thrown from any read or wait when standard input has ended (a pipe ran dry,
// the terminal hung up) or the player asked to stop (Ctrl-C, SIGTERM, SIGHUP).
// The scene loop catches it and the game ends cleanly with exit status 0.
struct InputClosed {};

// The game's clock: steady, in seconds, with fractions.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;
  // Returns once now() is greater than `t`; reads no key.
  virtual void sleepUntil(double t) = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key. Waits until the clock passes `deadline` when one is given,
  // for ever otherwise; nullopt when the deadline passed first.
  virtual std::optional<Key> nextKey(std::optional<double> deadline) = 0;
  // True when input comes as whole lines (standard input is not a terminal):
  // the game then reads lines with nextLine() and no editing or echo.
  virtual bool lineMode() const { return false; }
  // The next whole line without its line end ("\n" or "\r\n").
  virtual std::string nextLine() { throw InputClosed{}; }
};

}  // namespace mk
