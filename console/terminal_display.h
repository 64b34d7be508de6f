// The screen on an ANSI/VT terminal. Every change goes into one buffer that
// flush() writes in one go, so the player never sees half a screen update.
//
// Escape sequences this file writes (ESC is byte 27):
//   ESC [ row ; col H      put the cursor at (row, col) (CUP)
//   ESC [ H                put the cursor at row 1, column 1
//   ESC [ 2 J              erase the whole screen in the background in force
//   ESC [ 0 ; fg ; bg m    reset attributes, set both colours (SGR)
//   ESC [ fg ; bg m        set both colours
//   ESC [ fg m             set the foreground only
//   ESC [ bg m             set the background only
//   LF (byte 10)           on the bottom row: scroll the screen up one row
//   ESC [ M                delete the cursor's row, the rows below move up
//   ESC [ 2 K              erase the cursor's row in the background in force
// Colour parameters come from sgrForeground/sgrBackground (30-37, 90-97 and
// 40-47, 100-107). Text goes out as UTF-8, never a raw control character.
//
// The screen model is drawn at the top left of the window. In a window
// taller than the model the rows under it stay blank, and the model scrolls
// by deleting the window's first row instead of by a line feed on its bottom
// row. A window too small for the model shows a short notice instead, broken
// at the blanks to the window's width, and nothing else until it is large
// enough and repainted.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/display.h"
#include "console/screen.h"

namespace mk {

class TerminalDisplay : public Display {
 public:
  // Takes the bytes of one flush; false when they could not be delivered.
  using Sink = std::function<bool(std::string_view bytes)>;

  // `rows`: the screen model's height; the window is taken to be that high
  // and 80 columns wide until setWindow() says otherwise.
  TerminalDisplay(int fd, int rows);
  // The same bytes handed to `sink` instead of written to a file descriptor
  // (the terminal emulator on the web page).
  TerminalDisplay(Sink sink, int rows);
  // Writes out whatever is still held back; the cursor stays where it is.
  ~TerminalDisplay() override;
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  void putCell(int row, int col, const Cell& cell) override;
  void scrolledUp(Colour bg) override;
  void cleared(Colour bg) override;
  void flush(int row, int col) override;

  // The window's size in rows and columns (0: unknown, taken to fit).
  void setWindow(int rows, int cols);
  // Whether the window is large enough to show the whole model.
  bool fits() const { return fits_; }

  // The terminal lost what it showed (the window changed size, the game was
  // stopped and has been continued): clear it and draw every cell of the
  // screen model and the cursor again, at once; in a window too small for
  // it, the notice.
  void repaint(const Screen& screen);

  // True when the screen's cursor stands in column 1 of a row with nothing on
  // it, so that whatever follows the game starts on a fresh line there.
  static bool cursorOnEmptyRow(const Screen& screen);

 private:
  static constexpr int kColumns = 80;

  void draw(int row, int col, const Cell& cell);
  void moveTo(int row, int col);
  void setColours(Colour fg, Colour bg);
  void forgetTerminalState();
  void writeOut();

  void showTooSmallNotice();

  Sink sink_;
  int rows_;
  int windowRows_;
  int windowCols_ = kColumns;
  bool fits_ = true;
  std::string out_;
  // The terminal's cursor and colours as the bytes sent so far leave them;
  // row 0 means the cursor position is not known (after column 80, say).
  int termRow_ = 0;
  int termCol_ = 0;
  bool coloursKnown_ = false;
  Colour fg_ = kLightGrey;
  Colour bg_ = kBlack;
  // Where the last flush put the visible cursor.
  int cursorRow_ = 1;
  int cursorCol_ = 1;
};

}  // namespace mk
