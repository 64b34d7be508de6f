// Any bytes as a save file: the reader must turn them into defined values.
// They are read the way loading reads a saved game (texts on lines 1, 2, 5
// and 6, integers on the others), shown on a screen the way the tester
// command shows a loaded scene id, and then written and read back, which
// must give the same values again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/save_file.h"
#include "console/screen.h"
#include "console/utf8.h"

namespace {

constexpr int kLines = 35;

bool isTextLine(int line) { return line == 1 || line == 2 || line == 5 || line == 6; }

struct Values {
  std::vector<std::string> texts;
  std::vector<std::int32_t> integers;
};

Values readAll(mk::SaveReader& reader) {
  Values v;
  for (int line = 1; line <= kLines; ++line) {
    if (isTextLine(line)) {
      v.texts.push_back(reader.readText());
    } else {
      v.integers.push_back(reader.readInteger());
    }
  }
  return v;
}

void check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mk::SaveReader reader(std::string(reinterpret_cast<const char*>(data), size));
  const Values first = readAll(reader);

  bool plain = true;  // texts that a quoted line gives back unchanged
  for (const std::string& text : first.texts) {
    check(mk::displayWidth(text) <= mk::SaveReader::kMaxItem);
    check(text.find('\n') == std::string::npos && text.find('\r') == std::string::npos);
    plain = plain && text.find('"') == std::string::npos;
    mk::Screen screen(25);
    screen.print(text, true);
    check(screen.cursorRow() >= 1 && screen.cursorRow() <= 25);
  }

  mk::SaveWriter writer("unused");
  std::size_t t = 0, i = 0;
  for (int line = 1; line <= kLines; ++line) {
    if (isTextLine(line)) {
      writer.writeQuoted(first.texts[t++]);
    } else {
      writer.writeInteger(first.integers[i++]);
    }
  }
  mk::SaveReader again(writer.bytes());
  const Values second = readAll(again);
  check(second.integers == first.integers);
  if (plain) check(second.texts == first.texts);
  return 0;
}
