#include "console/terminal_display.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "console/signal_watch.h"
#include "console/utf8.h"

namespace mk {

namespace {

void appendNumber(std::string& out, int n) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += digits[--len];
}

// The notice for a window too small for the game, one paragraph a line.
constexpr std::string_view kTooSmall[] = {"Das Fenster ist zu klein.", "Das Spiel braucht 80 Spalten und 25 Zeilen."};

// Breaks the paragraphs into lines of at most `width` characters at the
// blanks; a word longer than a line is cut where the line ends.
std::vector<std::u32string> breakAtBlanks(const std::string_view (&paragraphs)[2], std::size_t width) {
  std::vector<std::u32string> lines;
  for (std::string_view paragraph : paragraphs) {
    const std::u32string text = decodeUtf8(paragraph);
    std::u32string line;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t blank = std::min(text.find(U' ', at), text.size());
      std::u32string_view word = std::u32string_view(text).substr(at, blank - at);
      at = blank + 1;
      while (!word.empty()) {
        const std::size_t room = line.empty() ? width : (line.size() + 1 < width ? width - line.size() - 1 : 0);
        if (word.size() <= room) {
          if (!line.empty()) line += U' ';
          line += word;
          break;
        }
        if (line.empty()) {
          lines.emplace_back(word.substr(0, width));
          word.remove_prefix(width);
        } else {
          lines.push_back(std::move(line));
          line.clear();
        }
      }
    }
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// Writes all of `bytes` to `fd`; false when the terminal is gone, or does
// not take output while the player wants out.
bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN && !SignalWatch::stopRequested()) {
      pollfd p{fd, POLLOUT, 0};
      ::poll(&p, 1, 100);  // standard output was left non-blocking
    } else if (!(n < 0 && errno == EINTR) || SignalWatch::stopRequested()) {
      return false;
    }
  }
  return true;
}

}  // namespace

TerminalDisplay::TerminalDisplay(int fd, int rows)
    : TerminalDisplay([fd](std::string_view bytes) { return writeAll(fd, bytes); }, rows) {}

TerminalDisplay::TerminalDisplay(Sink sink, int rows)
    : sink_(std::move(sink)), rows_(std::max(rows, 1)), windowRows_(rows_) {}

TerminalDisplay::~TerminalDisplay() { writeOut(); }

void TerminalDisplay::setWindow(int rows, int cols) {
  windowRows_ = rows > 0 ? rows : rows_;
  windowCols_ = cols > 0 ? cols : kColumns;
  fits_ = windowRows_ >= rows_ && (cols <= 0 || cols >= kColumns);
}

void TerminalDisplay::putCell(int row, int col, const Cell& c) {
  if (!fits_) return;
  if (row < 1 || row > rows_ || col < 1 || col > kColumns) return;
  draw(row, col, c);
}

void TerminalDisplay::draw(int row, int col, const Cell& c) {
  moveTo(row, col);
  setColours(c.fg, c.bg);
  const char32_t ch = visible(c.ch);
  appendUtf8(out_, ch);
  if (col < kColumns && ch <= 0xFF) {
    termCol_ = col + 1;
  } else {
    // After column 80 terminals differ (a pending wrap, or not), and a
    // character past Latin-1 may take no cell or two: place the next one anew.
    termRow_ = 0;
  }
}

void TerminalDisplay::scrolledUp(Colour bg) {
  if (!fits_) return;
  // The new bottom row takes the background in force on terminals that fill
  // with it.
  setColours(coloursKnown_ ? fg_ : kLightGrey, bg);
  if (windowRows_ == rows_) {
    // The cursor must be on the bottom row for the line feed to scroll.
    if (termRow_ != rows_) moveTo(rows_, 1);
    out_ += '\n';
    termRow_ = 0;  // the column depends on the terminal's output modes
  } else {
    // Only the model's rows move; the rows under it stay blank and black.
    setColours(fg_, kBlack);
    moveTo(1, 1);
    out_ += "\x1b[M";
    setColours(fg_, bg);
    moveTo(rows_, 1);
    out_ += "\x1b[2K";
  }
}

void TerminalDisplay::cleared(Colour bg) {
  if (!fits_) return;
  setColours(coloursKnown_ ? fg_ : kLightGrey, bg);
  out_ += "\x1b[2J\x1b[H";
  termRow_ = 1;
  termCol_ = 1;
}

void TerminalDisplay::flush(int row, int col) {
  cursorRow_ = std::clamp(row, 1, rows_);
  cursorCol_ = std::clamp(col, 1, kColumns);
  if (fits_) moveTo(cursorRow_, cursorCol_);
  writeOut();
}

void TerminalDisplay::repaint(const Screen& screen) {
  // The model holds every cell, so output still held back is drawn anyway.
  out_.clear();
  forgetTerminalState();
  if (!fits_) {
    showTooSmallNotice();
    return;
  }
  setColours(kLightGrey, kBlack);
  out_ += "\x1b[2J";
  for (int row = 1; row <= std::min(rows_, screen.rows()); ++row) {
    for (int col = 1; col <= kColumns; ++col) draw(row, col, screen.cell(row, col));
  }
  moveTo(cursorRow_, cursorCol_);
  writeOut();
}

// Broken at the blanks to the window's width, and each line placed on its
// own row from the top: no line wraps or scrolls, so the first stays on
// screen. What does not fit under it is left out.
void TerminalDisplay::showTooSmallNotice() {
  setColours(kLightGrey, kBlack);
  out_ += "\x1b[2J";
  const std::vector<std::u32string> lines = breakAtBlanks(kTooSmall, static_cast<std::size_t>(windowCols_));
  for (int row = 1; row <= std::min(windowRows_, static_cast<int>(lines.size())); ++row) {
    moveTo(row, 1);
    for (char32_t ch : lines[static_cast<std::size_t>(row - 1)]) appendUtf8(out_, visible(ch));
  }
  writeOut();
  forgetTerminalState();
}

bool TerminalDisplay::cursorOnEmptyRow(const Screen& screen) {
  if (screen.scrollPending() || screen.cursorColumn() != 1) return false;
  for (int col = 1; col <= kColumns; ++col) {
    const Cell& c = screen.cell(screen.cursorRow(), col);
    if (c.ch != U' ' || c.bg != kBlack) return false;
  }
  return true;
}

void TerminalDisplay::moveTo(int row, int col) {
  if (row == termRow_ && col == termCol_) return;
  out_ += "\x1b[";
  appendNumber(out_, row);
  out_ += ';';
  appendNumber(out_, col);
  out_ += 'H';
  termRow_ = row;
  termCol_ = col;
}

void TerminalDisplay::setColours(Colour fg, Colour bg) {
  const bool fgChanges = !coloursKnown_ || fg != fg_;
  const bool bgChanges = !coloursKnown_ || bg != bg_;
  if (!fgChanges && !bgChanges) return;
  out_ += coloursKnown_ ? "\x1b[" : "\x1b[0;";
  if (fgChanges) appendNumber(out_, sgrForeground(fg));
  if (fgChanges && bgChanges) out_ += ';';
  if (bgChanges) appendNumber(out_, sgrBackground(bg));
  out_ += 'm';
  fg_ = fg;
  bg_ = bg;
  coloursKnown_ = true;
}

void TerminalDisplay::forgetTerminalState() {
  termRow_ = 0;
  coloursKnown_ = false;
}

void TerminalDisplay::writeOut() {
  // A terminal that took nothing: the game goes on to its end without it.
  if (!out_.empty() && !sink_(out_)) forgetTerminalState();
  out_.clear();
}

}  // namespace mk
