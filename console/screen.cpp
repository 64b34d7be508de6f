/*
 * Keeps the game's 80-column grid as one row-major vector of cells and mirrors each change to the
 * display when one is set. Text reaches the grid only through putChar, which first carries out any
 * held-back scroll, stores the cell, then moves the cursor on. A row index one past the last marks
 * a held-back scroll, which every method here must respect.
 */
#include "console/screen.h"

#include <algorithm>

#include "console/utf8.h"

namespace mk {

Screen::Screen(int rows, Display* display)
    : rows_(std::max(rows, 1)), display_(display), cells_(static_cast<std::size_t>(rows_) * kColumns) {}

void Screen::print(std::string_view utf8, bool withLineEnd) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size(); i += length) putChar(decodeOne(utf8, i, length));
  if (withLineEnd) lineEnd();
}

void Screen::print(std::u32string_view text, bool withLineEnd) {
  for (char32_t ch : text) putChar(ch);
  if (withLineEnd) lineEnd();
}

void Screen::putChar(char32_t ch) {
  performPendingScroll();
  // Row-major: row 2, column 3 is index 1*80+2 = 82; row_ is within range because the held-back
  // scroll was just carried out.
  Cell& c = cells_[static_cast<std::size_t>(row_ - 1) * kColumns + (col_ - 1)];
  c = Cell{visible(ch), fg_, bg_};
  if (display_) display_->putCell(row_, col_, c);
  if (++col_ > kColumns) advanceRow();
}

void Screen::lineEnd() {
  performPendingScroll();
  advanceRow();
}

void Screen::advanceRow() {
  col_ = 1;
  ++row_;  // one past the last row means a scroll is held back
  if (display_) display_->rowAdvanced();
}

void Screen::performPendingScroll() {
  if (row_ <= rows_) return;
  // Shifts every row up by one and blanks the bottom row in the background colour in force.
  std::move(cells_.begin() + kColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kColumns, cells_.end(), Cell{U' ', fg_, bg_});
  row_ = rows_;
  col_ = 1;
  ++scrolls_;
  if (display_) display_->scrolledUp(bg_);
}

void Screen::clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{U' ', fg_, bg_});
  row_ = 1;
  col_ = 1;
  if (display_) display_->cleared(bg_);
}

void Screen::moveCursor(std::optional<int> row, std::optional<int> col) {
  // While a scroll is held back this yields the last row, so the clamp below cancels the scroll.
  const int r = row.value_or(cursorRow());
  const int c = col.value_or(col_);
  row_ = std::clamp(r, 1, rows_);
  col_ = std::clamp(c, 1, kColumns);
}

const Cell& Screen::cell(int row, int col) const {
  row = std::clamp(row, 1, rows_);
  col = std::clamp(col, 1, kColumns);
  return cells_[static_cast<std::size_t>(row - 1) * kColumns + (col - 1)];
}

std::string Screen::rowText(int row) const {
  std::u32string text;
  for (int c = 1; c <= kColumns; ++c) text.push_back(cell(row, c).ch);
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return encodeUtf8(text);
}

void Screen::flush() {
  // While a scroll is held back, the display is shown the cursor at column 80 of the bottom row.
  if (display_) display_->flush(row_ > rows_ ? rows_ : row_, row_ > rows_ ? kColumns : col_);
}

}  // namespace mk
