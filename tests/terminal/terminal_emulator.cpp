/*
 * Wraps libvterm so tests can read back what a stream of bytes would show. The constructor makes a
 * terminal with UTF-8 input and resets its screen; `feed` passes bytes straight into it, and every
 * reader asks libvterm afresh through `cellAt`, which turns the 1-based positions into libvterm's
 * 0-based ones. `rows_` and `cols_` bound the loops in `rowText` and `text`, so `resize` must
 * update them along with libvterm.
 */
#include "terminal_emulator.h"

#include <vterm.h>

namespace mk {

namespace {

// libvterm numbers colours the ANSI way; the game's classic palette swaps
// blue/red and cyan/brown against it.
int classicColour(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  // Checked after the default test: a cell in the default colour gives -1 even though it is not
  // indexed.
  if (!VTERM_COLOR_IS_INDEXED(&c) || c.indexed.idx > 15) return -2;
  constexpr int kClassicOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // Example: ANSI index 1 (red) maps to classic 4, and index 9 (bright red) to 8 + 4 = 12.
  return (c.indexed.idx & 8) + kClassicOfAnsi[c.indexed.idx & 7];
}

void appendUtf8(std::string& out, uint32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    // Example: U+00FC gives 0xC0|3 = 0xC3, then 0x80|0x3C = 0xBC.
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

VTermScreenCell cellAt(const VTermScreen* screen, int row, int col) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, VTermPos{row - 1, col - 1}, &cell);
  return cell;
}

}  // namespace

TerminalEmulator::TerminalEmulator(int rows, int cols) : rows_(rows), cols_(cols) {
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_reset(screen_, 1);
}

TerminalEmulator::~TerminalEmulator() { vterm_free(vt_); }

void TerminalEmulator::feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

void TerminalEmulator::resize(int rows, int cols) {
  vterm_set_size(vt_, rows, cols);
  rows_ = rows;
  cols_ = cols;
}

std::string TerminalEmulator::cellText(int row, int col) const {
  const VTermScreenCell cell = cellAt(screen_, row, col);
  // A never-written cell holds no character; it reads as a blank so `rowText` can trim it.
  if (cell.chars[0] == 0) return " ";
  std::string out;
  // Combining characters stored in the same cell follow the base character.
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) appendUtf8(out, cell.chars[i]);
  return out;
}

std::string TerminalEmulator::rowText(int row) const {
  std::string out;
  for (int col = 1; col <= cols_; ++col) out += cellText(row, col);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string TerminalEmulator::text() const {
  std::string out;
  for (int row = 1; row <= rows_; ++row) out += rowText(row) + '\n';
  return out;
}

int TerminalEmulator::foreground(int row, int col) const { return classicColour(cellAt(screen_, row, col).fg, true); }

int TerminalEmulator::background(int row, int col) const {
  return classicColour(cellAt(screen_, row, col).bg, false);
}

std::pair<int, int> TerminalEmulator::cursor() const {
  VTermPos pos;
  // The cursor comes from libvterm's state, not from the screen layer.
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

}  // namespace mk
