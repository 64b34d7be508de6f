/*
 * Checks that KeyDecoder turns raw terminal bytes, fed in timed chunks, into Key values. decode
 * replays a case's chunks through feed and take, then calls idle one second past the last chunk so
 * any pending ESC or partial sequence is resolved. The table covers cursor and editing sequences,
 * the forms of Enter, UTF-8 characters and malformed bytes. The last test follows settleTime to
 * show that a lone ESC is held exactly until its deadline.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace mk {

// Lets gtest print Keys in failure messages. kNames is indexed by key.kind, so its entries must
// stay in the order of Key::Kind's enumerators. A character also shows its code point in hex, so ä
// prints as Char(U+e4), and the stream is put back to decimal afterwards.
void PrintTo(const Key& key, std::ostream* os) {
  static const char* const kNames[] = {"Char",  "Enter", "Backspace", "Delete", "Left",   "Right", "Home",
                                       "End",   "Up",    "Down",      "Tab",    "Escape", "Other"};
  *os << kNames[key.kind];
  if (key.kind == Key::kChar) *os << "(U+" << std::hex << static_cast<unsigned>(key.ch) << std::dec << ")";
}

namespace {

// Non-character keys are built with ch 0, so expected keys carry no code point.
Key k(Key::Kind kind) { return Key{kind, 0}; }
Key ch(char32_t c) { return Key{Key::kChar, c}; }

// One read from the terminal: the bytes together with the clock time they arrive at.
struct Chunk {
  std::string bytes;
  double at;  // clock reading when the bytes arrive
};

struct Case {
  const char* name;
  std::vector<Chunk> input;
  std::vector<Key> keys;
};

// Everything is settled at the end: the decoder is left idle for a second
// after the last chunk, so a lone ESC or a broken-off sequence shows too.
std::vector<Key> decode(const std::vector<Chunk>& input) {
  KeyDecoder d;
  std::vector<Key> out;
  for (const Chunk& c : input) {
    // Keys are drained after every chunk, so keys finished early come out before later chunks are
    // fed.
    d.feed(c.bytes, c.at);
    while (auto key = d.take()) out.push_back(*key);
  }
  // Needs at least one chunk, because input.back() is read.
  d.idle(input.back().at + 1.0);
  while (auto key = d.take()) out.push_back(*key);
  return out;
}

// Chunk times matter. "cr and lf alone" puts the LF a second after the CR, so they count as two
// Enters, not one. "escape, then typing later" leaves a 0.2 gap, so the ESC stands alone and "[A"
// becomes two characters. In "a sequence arriving in pieces" the gaps are 0.03, so the pieces
// still join into Up.
const Case kCases[] = {
    // Cursor keys in both the normal and the application form.
    {"csi arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D", 0}}, {k(Key::kUp), k(Key::kDown), k(Key::kRight), k(Key::kLeft)}},
    {"ss3 arrows", {{"\x1bOA\x1bOB\x1bOC\x1bOD", 0}}, {k(Key::kUp), k(Key::kDown), k(Key::kRight), k(Key::kLeft)}},
    {"home and end, every form",
     {{"\x1b[H\x1bOH\x1b[1~\x1b[7~\x1b[F\x1bOF\x1b[4~\x1b[8~", 0}},
     {k(Key::kHome), k(Key::kHome), k(Key::kHome), k(Key::kHome), k(Key::kEnd), k(Key::kEnd), k(Key::kEnd),
      k(Key::kEnd)}},
    {"delete", {{"\x1b[3~", 0}}, {k(Key::kDelete)}},
    {"backspace as 127 and as 8", {{"\x7f\x08", 0}}, {k(Key::kBackspace), k(Key::kBackspace)}},
    {"tab and a control byte", {{"\t\x01", 0}}, {k(Key::kTab), k(Key::kOther)}},

    // Enter: CR or LF, and CR LF together as one.
    {"cr lf is one enter", {{"\r\n", 0}}, {k(Key::kEnter)}},
    {"cr and lf alone", {{"\r", 0}, {"\n", 1.0}}, {k(Key::kEnter), k(Key::kEnter)}},
    {"lf cr is two", {{"\n\r", 0}}, {k(Key::kEnter), k(Key::kEnter)}},
    {"cr cr lf", {{"\r\r\n", 0}}, {k(Key::kEnter), k(Key::kEnter)}},

    // Characters.
    {"ascii", {{"J a", 0}}, {ch(U'J'), ch(U' '), ch(U'a')}},
    {"umlaut and sharp s", {{"\xc3\xa4\xc3\x9f\xc3\x96", 0}}, {ch(U'ä'), ch(U'ß'), ch(U'Ö')}},
    {"three and four bytes", {{"\xe2\x82\xac\xf0\x9f\x90\x89", 0}}, {ch(U'€'), ch(U'\U0001F409')}},
    {"a character split across reads", {{"\xc3", 0}, {"\xa4", 0.01}}, {ch(U'ä')}},

    // Bytes that are no UTF-8: one kOther each, and what follows still counts.
    {"stray bytes", {{"\xff\x80x", 0}}, {k(Key::kOther), k(Key::kOther), ch(U'x')}},
    {"broken-off character", {{"\xc3x", 0}}, {k(Key::kOther), ch(U'x')}},
    {"overlong form", {{"\xc0\xaf", 0}}, {k(Key::kOther), k(Key::kOther)}},
    {"surrogate", {{"\xed\xa0\x80", 0}}, {k(Key::kOther), k(Key::kOther), k(Key::kOther)}},
    {"past the last code point", {{"\xf4\x90\x80\x80", 0}},
     {k(Key::kOther), k(Key::kOther), k(Key::kOther), k(Key::kOther)}},
    {"unfinished character at the end", {{"\xe2\x82", 0}}, {k(Key::kOther)}},

    // Sequences we do not use are swallowed whole.
    {"insert and page keys", {{"\x1b[2~\x1b[5~\x1b[15;2~", 0}}, {k(Key::kOther), k(Key::kOther), k(Key::kOther)}},
    {"arrow with a modifier", {{"\x1b[1;5Ax", 0}}, {k(Key::kOther), ch(U'x')}},
    {"function keys", {{"\x1bOP\x1b[[A", 0}}, {k(Key::kOther), k(Key::kOther)}},
    {"over-long parameters", {{"\x1b[1;2;3;4;5;6;7;8;9;10Az", 0}}, {k(Key::kOther), ch(U'z')}},
    {"alt with a key", {{"\x1bx", 0}}, {k(Key::kOther)}},
    {"sequence broken by a control byte", {{"\x1b[1\r", 0}}, {k(Key::kOther), k(Key::kEnter)}},
    {"keys around a sequence", {{"a\x1b[Ab", 0}}, {ch(U'a'), k(Key::kUp), ch(U'b')}},

    // ESC alone is decided by time.
    {"lone escape", {{"\x1b", 0}}, {k(Key::kEscape)}},
    {"escape pressed twice", {{"\x1b\x1b", 0}}, {k(Key::kEscape), k(Key::kEscape)}},
    {"escape before a key", {{"\x1b\r", 0}}, {k(Key::kEscape), k(Key::kEnter)}},
    {"escape, then typing later", {{"\x1b", 0}, {"[A", 0.2}}, {k(Key::kEscape), ch(U'['), ch(U'A')}},
    {"a sequence arriving in pieces", {{"\x1b", 0}, {"[", 0.03}, {"A", 0.06}}, {k(Key::kUp)}},
};

TEST(KeyDecoder, DecodesTheTable) {
  for (const Case& c : kCases) {
    // Compares the whole key vector and names the failing case.
    EXPECT_EQ(decode(c.input), c.keys) << c.name;
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForItsTimeoutAndNoLonger) {
  KeyDecoder d;
  d.feed("\x1b", 10.0);
  EXPECT_FALSE(d.take());
  // Feeding a lone ESC sets a deadline instead of a key.
  ASSERT_TRUE(d.settleTime());
  EXPECT_DOUBLE_EQ(*d.settleTime(), 10.0 + KeyDecoder::kEscapeWait);

  // Halfway to the deadline nothing may be decided yet.
  d.idle(10.0 + KeyDecoder::kEscapeWait / 2);
  EXPECT_FALSE(d.take()) << "decided too early: a sequence could still be on its way";
  // Idling at exactly the deadline is enough to release the ESC.
  d.idle(*d.settleTime());
  EXPECT_EQ(d.take(), k(Key::kEscape));
  EXPECT_FALSE(d.settleTime()) << "nothing is left waiting";
}

}  // namespace
}  // namespace mk
