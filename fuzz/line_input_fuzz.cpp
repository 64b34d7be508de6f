// Any bytes as typed input. First the cutting of a line into its first item
// (cutItem), checked against what it must be; then the same bytes as keys for
// the line editor behind readLine on the test console.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/test_backend.h"
#include "console/utf8.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

void checkCut(std::string_view line) {
  const std::string item = mk::cutItem(line);
  check(item.size() <= line.size());
  // Typed lines are valid UTF-8; for those the item is at most 4096 characters.
  const std::u32string chars = mk::decodeUtf8(line);
  if (mk::encodeUtf8(chars) == line) check(mk::decodeUtf8(item).size() <= 4096);
  // The item is a piece of the line, and a piece from the start of it.
  std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    check(item.empty());
    return;
  }
  if (line[start] == '"') {
    ++start;
    check(item.find('"') == std::string::npos);
  } else {
    check(item.find(',') == std::string::npos);
  }
  check(line.substr(start, item.size()) == item);
}

// One byte, one key: a few bytes stand for the editing keys, the rest are
// typed as characters (Latin-1 and control characters included).
mk::Key keyFor(unsigned char b) {
  switch (b) {
    case 0x01: return {mk::Key::kBackspace, 0};
    case 0x02: return {mk::Key::kDelete, 0};
    case 0x03: return {mk::Key::kLeft, 0};
    case 0x04: return {mk::Key::kRight, 0};
    case 0x05: return {mk::Key::kHome, 0};
    case 0x06: return {mk::Key::kEnd, 0};
    case 0x07: return {mk::Key::kUp, 0};
    case 0x08: return {mk::Key::kDown, 0};
    case 0x09: return {mk::Key::kTab, 0};
    case 0x0b: return {mk::Key::kEscape, 0};
    case 0x0c: return {mk::Key::kOther, 0};
    default: return {mk::Key::kChar, b};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkCut(bytes);

  // Enough keys to wrap, scroll and edit across many rows.
  constexpr std::size_t kMaxKeys = 1000;
  constexpr int kRows = 6;  // a short screen, so long lines scroll it
  mk::TestConsole t(kRows);
  const std::string before(bytes.size() % 80, 'x');  // the prompt can start anywhere on a row
  t.console.print(before);
  mk::LineEditor editor;  // what the line must hold when Enter comes
  for (std::size_t i = 0; i < size && i < kMaxKeys; ++i) {
    if (data[i] == '\r' || data[i] == '\n') continue;  // Enter comes last
    t.keys.key(keyFor(data[i]));
    editor.feed(keyFor(data[i]));
  }
  t.keys.key({mk::Key::kEnter, 0});
  const bool questionMark = size > 0 && (data[0] & 1) != 0;
  const std::string item = t.console.readLine("> ", questionMark);
  check(mk::decodeUtf8(item).size() <= 4096);
  check(t.console.cursorRow() >= 1 && t.console.cursorRow() <= kRows);
  check(t.console.screen().cursorColumn() == 1);

  // Whatever the editing, the screen ends up showing the finished line, row
  // for row, as far as it is still on the screen; the cursor stands on the
  // row after it. The line starts after the prompt, or, once an edit went
  // over the top of the screen, anew at the top left.
  const std::u32string afterPrompt = mk::decodeUtf8(before + "> " + (questionMark ? "? " : "")) + editor.text();
  const mk::Screen& screen = t.console.screen();
  const int lastRow = screen.scrollPending() ? kRows : screen.cursorRow() - 1;
  auto shows = [&](const std::u32string& line) {
    const int lineRows = std::max(1, static_cast<int>((line.size() + 79) / 80));
    for (int back = 0; back < lineRows && back < lastRow; ++back) {
      const int row = lastRow - back;
      const std::size_t from = static_cast<std::size_t>(lineRows - 1 - back) * 80;
      for (int col = 1; col <= 80; ++col) {
        const std::size_t i = from + static_cast<std::size_t>(col - 1);
        if (screen.cell(row, col).ch != (i < line.size() ? mk::visible(line[i]) : U' ')) return false;
      }
    }
    return true;
  };
  check(shows(afterPrompt) || shows(editor.text()));
  return 0;
}
