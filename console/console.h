// The console: the one door through which the game reaches the screen, the
// keyboard, the clock, the random generator and its save file. The game is
// handed one Console; the back ends behind it decide whether that is a real
// terminal, plain text on a pipe, or the in-memory test screen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/display.h"
#include "console/random.h"
#include "console/save_file.h"
#include "console/screen.h"

namespace mk {

class Console {
 public:
  // `folder`: where the save file is kept, as the system takes a path.
  Console(Display& display, Keyboard& keyboard, Clock& clock, int rows = 25, std::string folder = ".");
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // --- Screen -------------------------------------------------------------
  void setColour(Colour fg, Colour bg) { screen_.setColour(fg, bg); }
  void setForeground(Colour fg) { screen_.setForeground(fg); }
  void print(std::string_view text, bool lineEnd = false) { screen_.print(text, lineEnd); }
  void printEmptyLine() { screen_.lineEnd(); }
  void clearScreen() { screen_.clear(); }
  int cursorRow() const { return screen_.cursorRow(); }
  // Puts the cursor at (row, col); a coordinate left out keeps its value.
  // Kept, the row is the one the next character goes to, so a held-back
  // scroll is carried out first.
  void moveCursor(std::optional<int> row, std::optional<int> col) {
    if (!row) screen_.performPendingScroll();
    screen_.moveCursor(row, col);
  }
  // The row the next output goes to, to come back to with returnToRow()
  // after drawing elsewhere. While a scroll is held back on the bottom row it
  // is one past that row: going back to the bottom row itself would cancel
  // the scroll and put the next output on that row, over what stands there.
  int outputRow() const { return screen_.outputRow(); }
  // Puts the cursor at column 1 of a row that outputRow() gave; one past the
  // bottom row holds the scroll back again, as it was.
  void returnToRow(int row) {
    if (row > screen_.rows()) {
      screen_.holdScroll();
    } else {
      screen_.moveCursor(row, 1);
    }
  }
  // False when the output goes on line by line only (plain text): moving
  // the cursor to another row would not show.
  bool placesCursor() const { return display_.placesCursor(); }
  const Screen& screen() const { return screen_; }

  // --- Keyboard -----------------------------------------------------------
  // Line input: prints the prompt (and "? " with the question mark), lets the
  // player edit one line, and returns its first item (cutItem). With standard
  // input not a terminal no prompt is shown and the line is read as it comes.
  std::string readLine(std::string_view prompt, bool questionMark);
  // "" when no key is waiting; "\r" for Enter; any other key as its UTF-8
  // character, or "\xff" and a code for a special key. Never blocks.
  std::string pollKey();
  // Waits until a key is waiting, without removing it.
  void waitForKey();
  // Waits for an Enter that comes when the clock reads more than `gate`;
  // every key before it is used up. With line input: waits for the gate, then
  // takes one line as the Enter.
  void awaitEnterAfter(double gate);

  // --- Clock and chance ---------------------------------------------------
  double clockSeconds() { return clock_.now(); }
  // The timed hold: returns once the clock reads more than `t`; reads no key.
  void sleepUntil(double t);
  void seedRandom(double clockReading) { random_.seed(clockReading); }
  double randomUnit() { return random_.unit(); }
  // The 15-bit draw behind randomUnit, for callers that want the integer.
  int randomDraw() { return random_.next(); }

  // --- Save file (one file open at a time) --------------------------------
  // Writing goes to a temporary file beside the target; closeFile() makes it
  // the file only if every write succeeded, so a failed save never destroys
  // the previous one.
  bool openForWriting(const std::string& name);
  bool writeQuoted(std::string_view text);
  bool writeInteger(std::int32_t value);
  bool openForReading(const std::string& name);
  std::string readText();
  std::int32_t readInteger();
  // False when the file could not be completed (the writer's case).
  bool closeFile();

  const std::string& folder() const { return folder_; }

  // Narrative lines that did not fit 80 columns, noted while printing so the
  // story check can report them all at once. The game itself ignores them.
  void noteLayoutFault(std::string line) {
    if (layoutFaults_.size() < 100) layoutFaults_.push_back(std::move(line));
  }
  const std::vector<std::string>& layoutFaults() const { return layoutFaults_; }

  // Sends all held-back output to the screen. Done before every wait.
  void flush() { screen_.flush(); }

 private:
  std::optional<Key> takeKey(std::optional<double> deadline);

  Display& display_;
  Screen screen_;
  Keyboard& keyboard_;
  Clock& clock_;
  Random random_;
  std::string folder_;
  std::optional<Key> peeked_;  // a key waitForKey saw but did not take
  std::unique_ptr<SaveWriter> writer_;
  std::unique_ptr<SaveReader> reader_;
  std::vector<std::string> layoutFaults_;
};

// The first item of a typed line: blanks and tabs at the start are skipped; a
// leading double quote takes everything up to the next one and drops the
// rest; otherwise the item runs to the first comma. At most 4096 characters.
std::string cutItem(std::string_view line);

}  // namespace mk
