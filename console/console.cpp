#include "console/console.h"

#include <algorithm>

#include "console/line_editor.h"
#include "console/utf8.h"

namespace mk {

Console::Console(Display& display, Keyboard& keyboard, Clock& clock, int rows, std::string folder)
    : display_(display), screen_(std::max(rows, 1), &display), keyboard_(keyboard), clock_(clock), folder_(std::move(folder)) {}

std::string cutItem(std::string_view line) {
  constexpr std::size_t kMaxItem = 4096;  // characters
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string_view item;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    item = line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
  } else {
    const std::size_t comma = line.find(',', i);
    item = line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i);
  }
  // Cut at a character boundary, never inside an "ä".
  item = item.substr(0, prefixBytes(item, kMaxItem));
  return std::string(item);
}

std::optional<Key> Console::takeKey(std::optional<double> deadline) {
  if (peeked_) {
    std::optional<Key> key = peeked_;
    peeked_.reset();
    return key;
  }
  flush();
  return keyboard_.nextKey(deadline);
}

std::string Console::readLine(std::string_view prompt, bool questionMark) {
  if (keyboard_.lineMode()) {
    flush();
    std::string line = keyboard_.nextLine();
    screen_.lineEnd();
    return cutItem(line);
  }

  screen_.print(prompt);
  if (questionMark) screen_.print("? ");
  screen_.performPendingScroll();

  // The line starts where the prompt ended; it may run over several rows and
  // scroll the screen, which moves its start up.
  constexpr int kCols = Screen::kColumns;
  int startRow = screen_.cursorRow();
  int startCol = screen_.cursorColumn();
  LineEditor editor;
  std::size_t shown = 0;  // characters of the line the screen shows

  // The first character still on the screen: a line longer than the screen
  // has lost its start over the top, and that part is not drawn again.
  auto firstShown = [&]() -> std::size_t {
    if (startRow >= 1) return 0;
    return static_cast<std::size_t>(1 - startRow) * kCols - static_cast<std::size_t>(startCol - 1);
  };
  // Puts the cursor on the cell of character `index`, or on the first one
  // still shown. The cell after column 80 of the bottom row is the held-back
  // scroll, as after printed text.
  auto place = [&](std::size_t index) {
    const std::size_t offset = static_cast<std::size_t>(startCol - 1) + std::max(index, firstShown());
    const int row = startRow + static_cast<int>(offset / kCols);
    if (row > screen_.rows()) {
      screen_.holdScroll();
    } else {
      screen_.moveCursor(row, static_cast<int>(offset % kCols) + 1);
    }
  };
  // Draws what changed since the last echo, from the first character that
  // changed: typing at the end of the line costs one cell per character.
  auto echo = [&] {
    const std::u32string& text = editor.text();
    std::size_t from = std::min({editor.takeChangedFrom(), shown, text.size()});
    if (from < firstShown()) {
      // The change lies over the top of the screen, where nothing can be
      // drawn: the line starts anew at the top left, over what is left of it.
      shown -= std::min(shown, firstShown());
      startRow = 1;
      startCol = 1;
      from = 0;
    }
    const long before = screen_.scrollCount();
    if (from < std::max(shown, text.size())) {
      place(from);
      if (from < text.size()) screen_.print(std::u32string_view(text).substr(from));
      const std::size_t drawnTo = std::max(from, text.size());
      if (shown > drawnTo) screen_.print(std::u32string(shown - drawnTo, U' '));
    }
    startRow -= static_cast<int>(screen_.scrollCount() - before);
    // Right after text typed at the end the cursor already stands there.
    const bool atEnd = shown <= text.size() && editor.cursor() == text.size() && from < text.size();
    shown = text.size();
    if (!atEnd) place(editor.cursor());
  };

  for (bool done = false; !done;) {
    // The first key may be waited for; every key already there is taken too,
    // and the screen is drawn once for all of them.
    std::optional<Key> key = takeKey(std::nullopt);
    while (key && !done) {
      done = editor.feed(*key) == LineEditor::Result::kDone;
      if (!done) key = keyboard_.nextKey(clock_.now());
    }
    echo();
  }

  // After Enter the cursor goes to column 1 of the row below the line. A line
  // that filled its last row to column 80 is there already.
  const std::size_t end = static_cast<std::size_t>(startCol - 1) + editor.text().size();
  if (end > 0 && end % kCols == 0) {
    place(editor.text().size() - 1);
    screen_.moveCursor(std::nullopt, kCols);
    screen_.lineEnd();
  } else {
    place(editor.text().size());
    screen_.lineEnd();
  }
  return cutItem(encodeUtf8(editor.text()));
}

std::string Console::pollKey() {
  if (keyboard_.lineMode()) return {};
  const std::optional<Key> key = takeKey(clock_.now());
  if (!key) return {};
  switch (key->kind) {
    case Key::kChar: {
      std::string s;
      appendUtf8(s, key->ch);
      return s;
    }
    case Key::kEnter: return "\r";
    case Key::kBackspace: return "\b";
    case Key::kTab: return "\t";
    case Key::kEscape: return "\x1b";
    case Key::kHome: return "\xff\x47";
    case Key::kUp: return "\xff\x48";
    case Key::kLeft: return "\xff\x4b";
    case Key::kRight: return "\xff\x4d";
    case Key::kEnd: return "\xff\x4f";
    case Key::kDown: return "\xff\x50";
    case Key::kDelete: return "\xff\x53";
    case Key::kOther: break;
  }
  return "\xff";
}

void Console::waitForKey() {
  if (keyboard_.lineMode()) {
    flush();
    keyboard_.nextLine();
    return;
  }
  if (!peeked_) peeked_ = takeKey(std::nullopt);
}

void Console::awaitEnterAfter(double gate) {
  if (keyboard_.lineMode()) {
    // The line first, then the gate: the pause ends at the same moment
    // either way, but input that has run dry ends the game at once instead
    // of after the gate.
    flush();
    keyboard_.nextLine();
    sleepUntil(gate);
    return;
  }
  for (;;) {
    const std::optional<Key> key = takeKey(std::nullopt);
    if (key && key->kind == Key::kEnter && clock_.now() > gate) return;
  }
}

void Console::sleepUntil(double t) {
  flush();
  clock_.sleepUntil(t);
}

// --- Save file ----------------------------------------------------------------

bool Console::openForWriting(const std::string& name) {
  reader_.reset();
  writer_ = std::make_unique<SaveWriter>(folder_ + "/" + name);
  return true;
}

bool Console::writeQuoted(std::string_view text) {
  if (!writer_) return false;
  writer_->writeQuoted(text);
  return true;
}

bool Console::writeInteger(std::int32_t value) {
  if (!writer_) return false;
  writer_->writeInteger(value);
  return true;
}

bool Console::openForReading(const std::string& name) {
  writer_.reset();
  std::string bytes;
  if (!SaveReader::load(folder_ + "/" + name, bytes)) return false;
  reader_ = std::make_unique<SaveReader>(std::move(bytes));
  return true;
}

std::string Console::readText() { return reader_ ? reader_->readText() : std::string(); }

std::int32_t Console::readInteger() { return reader_ ? reader_->readInteger() : 0; }

bool Console::closeFile() {
  bool ok = true;
  if (writer_) ok = writer_->commit();
  writer_.reset();
  reader_.reset();
  return ok;
}

}  // namespace mk
