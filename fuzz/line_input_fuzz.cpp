// Any bytes as typed input. First the cutting of a line into its first item
// (cutItem), checked against what it must be; then the same bytes as keys for
// the line editor behind readLine on the test console.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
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

  // The editor redraws the whole line on every key, so the keys are kept to
  // three rows' worth: enough to wrap, scroll and edit across rows.
  constexpr std::size_t kMaxKeys = 240;
  mk::TestConsole t(6);  // a short screen, so long lines scroll it
  t.console.print(std::string(bytes.size() % 80, 'x'));  // the prompt can start anywhere on a row
  for (std::size_t i = 0; i < size && i < kMaxKeys; ++i) {
    if (data[i] == '\r' || data[i] == '\n') continue;  // Enter comes last
    t.keys.key(keyFor(data[i]));
  }
  t.keys.key({mk::Key::kEnter, 0});
  const std::string item = t.console.readLine("> ", size > 0 && (data[0] & 1) != 0);
  check(mk::decodeUtf8(item).size() <= 4096);
  check(t.console.cursorRow() >= 1 && t.console.cursorRow() <= 6);
  check(t.console.screen().cursorColumn() == 1);
  return 0;
}
