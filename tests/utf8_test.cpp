#include "console/utf8.h"

#include <gtest/gtest.h>

#include "console/line_editor.h"
#include "console/test_backend.h"

namespace mk {
namespace {

constexpr char32_t R = kReplacement;

// The one decoder everything shares (screen, save file, typed lines): every
// byte that starts no valid, shortest-form sequence becomes one U+FFFD and
// decoding goes on with the next byte.
TEST(Utf8, DecodesValidFormsAndReplacesEveryFaultyByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string chars;
  };
  const Case cases[] = {
      {"German letters", "äöüß", U"äöüß"},
      {"last of each length", "\x7f\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf", U"\x7f\u07ff\uffff\U0010FFFF"},
      {"first of each length", "\xc2\x80\xe0\xa0\x80\xf0\x90\x80\x80", U"\u0080\u0800\U00010000"},
      {"overlong slash in two", "\xc0\xaf", {R, R}},
      {"overlong NUL in two", "\xc0\x80", {R, R}},
      {"overlong U+007F in two", "\xc1\xbf", {R, R}},
      {"overlong U+07FF in three", "\xe0\x9f\xbf", {R, R, R}},
      {"overlong U+FFFF in four", "\xf0\x8f\xbf\xbf", {R, R, R, R}},
      {"surrogate", "\xed\xa0\x80", {R, R, R}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {R, R, R, R}},
      {"lone continuation", "a\x80" "b", {U'a', R, U'b'}},
      {"cut short at the end", "a\xc3", {U'a', R}},
      {"cut short before ASCII", "\xe2\x82x", {R, R, U'x'}},
      {"bytes that start nothing", "\xf8\xff", {R, R}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeUtf8(c.bytes), c.chars) << c.name;
    EXPECT_EQ(displayWidth(c.bytes), c.chars.size()) << c.name;
    EXPECT_EQ(prefixBytes(c.bytes, c.chars.size()), c.bytes.size()) << c.name;
  }
}

// C1 controls are valid UTF-8 but never reach the screen raw, nor a typed line.
TEST(Utf8, C1ControlsDecodeButShowAsReplacementAndAreNotTyped) {
  struct Case {
    std::string bytes;
    char32_t ch;
  };
  const Case cases[] = {{"\xc2\x80", 0x80}, {"\xc2\x85", 0x85}, {"\xc2\x9b", 0x9B}, {"\xc2\x9f", 0x9F}};
  for (const Case& c : cases) {
    EXPECT_EQ(decodeUtf8(c.bytes), std::u32string(1, c.ch));
    EXPECT_EQ(visible(c.ch), R);
    TestConsole t;
    t.console.print("a" + c.bytes + "b");
    EXPECT_EQ(t.console.screen().cell(1, 2).ch, R) << static_cast<int>(c.ch);
    EXPECT_EQ(t.console.screen().cell(1, 3).ch, U'b');
    LineEditor e;
    EXPECT_EQ(e.feed(Key{Key::kChar, c.ch}), LineEditor::Result::kNothing);
    EXPECT_EQ(e.text(), U"");
  }
  // Their neighbours are ordinary characters.
  EXPECT_EQ(visible(0x7E), U'~');
  EXPECT_EQ(visible(0xA0), U'\u00a0');
  EXPECT_EQ(visible(0x7F), R);
}

}  // namespace
}  // namespace mk
