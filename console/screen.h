// The screen model: the one place that knows the game's 80-column wrap rule,
// the held-back scroll on the bottom row, the cursor and the colours in force.
#pragma once

#include <string_view>
#include <vector>

#include "console/colour.h"
#include "console/display.h"

namespace mk {

class Screen {
 public:
  static constexpr int kColumns = 80;

  // `rows` is clamped to at least 1; the game assumes 25 or more.
  explicit Screen(int rows = 25, Display* display = nullptr);

  void setDisplay(Display* display) { display_ = display; }

  void setColour(Colour fg, Colour bg) { fg_ = fg, bg_ = bg; }
  void setForeground(Colour fg) { fg_ = fg; }
  Colour foreground() const { return fg_; }
  Colour background() const { return bg_; }

  // Prints UTF-8 text at the cursor in the colours in force, then a line end
  // if asked. A character put in column 80 moves the cursor on to column 1 of
  // the next row at once; moving below the last row scrolls, but the scroll
  // is held back until the next character or line end arrives.
  void print(std::string_view utf8, bool lineEnd = false);
  void print(std::u32string_view text, bool lineEnd = false);
  void putChar(char32_t ch);
  void lineEnd();
  void clear();

  // Cursor, 1-based. While a scroll is held back the cursor row is one past
  // the last row; cursorRow() reports the last row then.
  int cursorRow() const { return row_ > rows_ ? rows_ : row_; }
  int cursorColumn() const { return col_; }
  bool scrollPending() const { return row_ > rows_; }
  // The row the next character or line end goes to: one past the last row
  // while a scroll is held back, where cursorRow() says the last row.
  int outputRow() const { return row_; }
  // Moves the cursor; a coordinate left out keeps its value. Cancels a
  // held-back scroll.
  void moveCursor(std::optional<int> row, std::optional<int> col);

  int rows() const { return rows_; }
  const Cell& cell(int row, int col) const;
  // The characters of one row, trailing blanks dropped.
  std::string rowText(int row) const;
  // How many times the screen scrolled since it was made.
  long scrollCount() const { return scrolls_; }

  // Carries out a held-back scroll now, if there is one.
  void performPendingScroll();
  // Puts the cursor where a character in column 80 of the bottom row leaves
  // it: the scroll is held back until the next character or line end.
  void holdScroll() {
    row_ = rows_ + 1;
    col_ = 1;
  }

  // Sends the cursor position to the display; called before every wait.
  void flush();

 private:
  void advanceRow();

  int rows_;
  Display* display_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int col_ = 1;
  Colour fg_ = kLightGrey;
  Colour bg_ = kBlack;
  long scrolls_ = 0;
};

}  // namespace mk
