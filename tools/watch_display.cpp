#include "tools/watch_display.h"

#include "console/utf8.h"

namespace mk {

void WatchDisplay::putCell(int, int col, const Cell& cell) {
  mix((static_cast<std::uint64_t>(cell.ch) << 24) ^ (static_cast<std::uint64_t>(cell.fg) << 16) ^
      (static_cast<std::uint64_t>(cell.bg) << 8) ^ static_cast<std::uint64_t>(col));
  if (col < 1 || col > Screen::kColumns) return;
  row_[static_cast<std::size_t>(col - 1)] = cell.ch;
  if (cell.ch == U'>' && arrowColumn_ == 0) arrowColumn_ = col;
  if (col == 1) firstBackground_ = cell.bg;
  if (col == Screen::kColumns) lastBackground_ = cell.bg;
}

void WatchDisplay::clearRow() {
  row_.fill(U' ');
  firstBackground_ = lastBackground_ = kBlack;
  arrowColumn_ = 0;
}

void WatchDisplay::cleared(Colour bg) {
  mix(0x100000000ULL + static_cast<std::uint64_t>(bg));
  clearRow();
}

void WatchDisplay::rowAdvanced() {
  mix(0x200000000ULL);
  // A choice: "-> ", the key and a full stop; mostly at the start of its
  // row, but after a pause label the next text goes on in the label's row.
  const auto i = static_cast<std::size_t>(arrowColumn_ - 2);  // where the "-" stands
  if (arrowColumn_ >= 2 && i + 4 < row_.size() && row_[i] == U'-' && row_[i + 2] == U' ' && row_[i + 4] == U'.' &&
      row_[i + 3] < 0x80) {
    choices_ += static_cast<char>(row_[i + 3]);
    if (row_[i + 3] == U'W') chanceMenu_ = true;
  }
  // A heading bar fills its row in one background and starts at the left
  // edge; the dice hint, a full row too, starts with a blank.
  const bool bar = firstBackground_ != kBlack && lastBackground_ == firstBackground_ && row_[0] != U' ';
  if (row_[0] == U'*' || (row_[0] == U' ' && row_[1] == U'*') || (bar && heading_.empty())) {
    std::u32string text(row_.begin(), row_.end());
    const auto first = text.find_first_not_of(U' ');
    const auto last = text.find_last_not_of(U' ');
    text = first == std::u32string::npos ? U"" : text.substr(first, last - first + 1);
    if (text == U"*** ENDE ***") endMarker_ = true;
    if (text == U"*** Du hast gewonnen ***") winningLine_ = true;
    if (bar && heading_.empty()) heading_ = encodeUtf8(text);
  }
  clearRow();
}

void WatchDisplay::forget() {
  heading_.clear();
  endMarker_ = winningLine_ = chanceMenu_ = false;
}

std::string WatchDisplay::takeChoices() {
  std::string out;
  out.swap(choices_);
  return out;
}

}  // namespace mk
