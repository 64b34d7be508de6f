#include "console/console.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/line_editor.h"
#include "console/presentation.h"
#include "console/test_backend.h"

namespace mk {
namespace {

TEST(CutItem, TakesTheFirstItemOfALine) {
  struct Case {
    const char* line;
    const char* item;
  };
  const Case cases[] = {
      {"", ""},
      {"1", "1"},
      {"  JA  ", "JA  "},           // leading blanks go, trailing ones stay
      {"\t 1", "1"},
      {"1,2", "1"},
      {",1", ""},
      {"\"a, b\" rest", "a, b"},   // a quoted item keeps its comma
      {"\"unclosed, x", "unclosed, x"},
      {"ab\"c,d", "ab\"c"},        // a later quote is an ordinary character
      {"  \"\"", ""},
      {"ä,ö", "ä"},
  };
  for (const Case& c : cases) EXPECT_EQ(cutItem(c.line), c.item) << c.line;
}

TEST(CutItem, StopsAtFourThousandNinetySixCharactersNotBytes) {
  std::string line;
  for (int i = 0; i < 5000; ++i) line += "ä";
  const std::string item = cutItem(line);
  EXPECT_EQ(item.size(), 4096u * 2);
  EXPECT_EQ(cutItem(std::string(5000, 'x')).size(), 4096u);
  // Stray bytes count as one character each, as the screen shows them.
  EXPECT_EQ(cutItem(std::string(5000, '\x80')).size(), 4096u);
}

// The line editor on its own: keys in, text and cursor out.
TEST(LineEditor, EditsByCharacter) {
  LineEditor e;
  auto feed = [&](Key::Kind k, char32_t ch = 0) { e.feed(Key{k, ch}); };
  for (char32_t ch : std::u32string(U"Tür")) feed(Key::kChar, ch);
  feed(Key::kBackspace);
  EXPECT_EQ(e.text(), U"Tü");  // Backspace takes the whole ü, not a byte of it
  feed(Key::kHome);
  feed(Key::kDelete);
  EXPECT_EQ(e.text(), U"ü");
  feed(Key::kEnd);
  feed(Key::kTab);
  EXPECT_EQ(e.text(), U"ü       ");  // blanks up to column 8
  feed(Key::kLeft);
  feed(Key::kChar, U'x');
  EXPECT_EQ(e.text(), U"ü      x ");
  feed(Key::kChar, 0x07);  // control characters are not typed
  feed(Key::kChar, 0x263A);  // nor anything outside Latin-1
  EXPECT_EQ(e.text(), U"ü      x ");
  feed(Key::kEscape);
  EXPECT_EQ(e.text(), U"");
  EXPECT_EQ(e.feed(Key{Key::kEnter, 0}), LineEditor::Result::kDone);
}

TEST(LineEditor, UpAndDownMoveByEightyCharacters) {
  LineEditor e;
  for (int i = 0; i < 170; ++i) e.feed(Key{Key::kChar, U'a'});
  e.feed(Key{Key::kUp, 0});
  EXPECT_EQ(e.cursor(), 90u);
  e.feed(Key{Key::kUp, 0});
  EXPECT_EQ(e.cursor(), 10u);
  e.feed(Key{Key::kUp, 0});
  EXPECT_EQ(e.cursor(), 10u);
  e.feed(Key{Key::kDown, 0});
  EXPECT_EQ(e.cursor(), 90u);
  e.feed(Key{Key::kDown, 0});
  EXPECT_EQ(e.cursor(), 170u);
  e.feed(Key{Key::kDown, 0});
  EXPECT_EQ(e.cursor(), 170u);
}

// Up and Down at the edges of a row's width: 80 characters in is the first
// place Up moves from, 80 before the end the last place Down moves from.
TEST(LineEditor, UpAndDownAtExactlyOneRowsWidth) {
  struct Case {
    std::size_t length, cursor;
    Key::Kind key;
    std::size_t after;
  };
  const Case cases[] = {
      {80, 80, Key::kUp, 0},     {80, 79, Key::kUp, 79},       {81, 80, Key::kUp, 0},
      {160, 81, Key::kUp, 1},    {80, 0, Key::kDown, 80},      {79, 0, Key::kDown, 0},
      {160, 80, Key::kDown, 160}, {160, 81, Key::kDown, 81},   {0, 0, Key::kUp, 0},
  };
  for (const Case& c : cases) {
    LineEditor e;
    for (std::size_t i = 0; i < c.length; ++i) e.feed(Key{Key::kChar, U'a'});
    for (std::size_t i = c.cursor; i < c.length; ++i) e.feed(Key{Key::kLeft, 0});
    ASSERT_EQ(e.cursor(), c.cursor);
    e.feed(Key{c.key, 0});
    EXPECT_EQ(e.cursor(), c.after) << c.length << " long, from " << c.cursor << (c.key == Key::kUp ? " up" : " down");
    EXPECT_EQ(e.text().size(), c.length);
  }
}

// A typed line that ends exactly in column 80 is a finished row: Enter leaves
// no empty row under it. One character more or less, and on the bottom row.
TEST(ReadLine, ALineEndingInColumnEightyLeavesNoEmptyRow) {
  struct Case {
    int rows;
    std::size_t typed;  // after the two columns of "> "
    int leftBeforeEnter;
    std::vector<std::string> screen;  // after "X" is printed
  };
  const std::string q78(78, 'q');
  const Case cases[] = {
      {5, 77, 0, {"> " + std::string(77, 'q'), "X", "", "", ""}},
      {5, 78, 0, {"> " + q78, "X", "", "", ""}},
      {5, 78, 5, {"> " + q78, "X", "", "", ""}},  // the cursor elsewhere in the line
      {5, 79, 0, {"> " + q78, "q", "X", "", ""}},
      {5, 158, 0, {"> " + q78, std::string(80, 'q'), "X", "", ""}},
      {2, 78, 0, {"> " + q78, "X"}},  // on the bottom row: nothing scrolls yet
      {1, 78, 0, {"X"}},              // a one-row screen scrolls once the next text comes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed) + " typed, " + std::to_string(c.rows) + " rows");
    TestConsole t(c.rows);
    t.keys.text(std::string(c.typed, 'q'));
    for (int i = 0; i < c.leftBeforeEnter; ++i) t.keys.key(Key{Key::kLeft, 0});
    t.keys.key(Key{Key::kEnter, 0});
    EXPECT_EQ(t.console.readLine("> ", false), std::string(c.typed, 'q'));
    EXPECT_EQ(t.console.screen().cursorColumn(), 1);
    t.console.print("X");
    for (int r = 1; r <= c.rows; ++r) EXPECT_EQ(t.console.screen().rowText(r), c.screen[r - 1]) << "row " << r;
  }
}

TEST(ReadLine, EchoesInTheColoursInForceAndEndsTheLine) {
  TestConsole t;
  t.console.setForeground(kLightGreen);
  t.keys.text("ja").key(Key{Key::kLeft, 0}).text("x").key(Key{Key::kEnter, 0});
  EXPECT_EQ(t.console.readLine("", true), "jxa");
  EXPECT_EQ(t.console.screen().rowText(1), "? jxa");
  EXPECT_EQ(t.console.screen().cell(1, 1).fg, kLightGreen);
  EXPECT_EQ(t.console.screen().cell(1, 4).fg, kLightGreen);
  EXPECT_EQ(t.console.cursorRow(), 2);
}

TEST(MoveCursor, KeepingTheRowOnAHeldBackScrollMeansTheNewBottomRow) {
  TestConsole t(3);
  t.console.print("eins", true);
  t.console.print("zwei", true);
  t.console.print("drei", true);  // the scroll is held back
  t.console.moveCursor(std::nullopt, 5);
  t.console.print("x");
  EXPECT_EQ(t.console.screen().rowText(2), "drei");
  EXPECT_EQ(t.console.screen().rowText(3), "    x");
  // With a row given, the held-back scroll is dropped: the row is the one named.
  t.console.print("", true);
  t.console.moveCursor(3, 1);
  t.console.print("y");
  EXPECT_EQ(t.console.screen().rowText(3), "y   x");
}

TEST(PlacesCursor, PlainTextWrittenOutCannotItsRecordBesideTheTestScreenCan) {
  EXPECT_TRUE(TestConsole().console.placesCursor());
  PlainDisplay written(1);  // nothing is printed, so nothing is written
  EXPECT_FALSE(written.placesCursor());
}

TEST(ReadLine, ErasingLeavesNoTraceOnTheScreen) {
  TestConsole t;
  t.keys.text("abcdef").key(Key{Key::kBackspace, 0}).key(Key{Key::kBackspace, 0}).key(Key{Key::kHome, 0});
  t.keys.key(Key{Key::kDelete, 0}).key(Key{Key::kEnter, 0});
  EXPECT_EQ(t.console.readLine("> ", false), "bcd");
  EXPECT_EQ(t.console.screen().rowText(1), "> bcd");
}

TEST(ReadLine, ALineOverSeveralRowsScrollsAndStaysWhole) {
  TestConsole t(3);
  t.console.print("eins", true);
  t.console.print("zwei", true);
  const std::string typed(150, 'q');
  t.keys.line(typed);
  EXPECT_EQ(t.console.readLine("> ", false), typed);
  EXPECT_EQ(t.console.screen().rowText(1), "zwei");
  EXPECT_EQ(t.console.screen().rowText(2), "> " + std::string(78, 'q'));
  EXPECT_EQ(t.console.screen().rowText(3), std::string(72, 'q'));
}

// Typed text follows the wrap rule of printed text: filling column 80 of the
// bottom row holds the scroll back until the next character or line end.
TEST(ReadLine, TypingIntoTheLastCellOfTheBottomRowHoldsTheScrollBack) {
  const Key left{Key::kLeft, 0}, right{Key::kRight, 0}, backspace{Key::kBackspace, 0}, enter{Key::kEnter, 0};
  struct Case {
    const char* name;
    int typed;  // 'q's after the prompt "> "
    std::vector<Key> then;
    bool scrolled;
    int shown;  // 'q's on the prompt's row afterwards
  };
  const Case cases[] = {
      {"77 characters", 77, {}, false, 77},
      {"up to column 80", 78, {}, false, 78},
      {"up to column 80, then Enter", 78, {enter}, false, 78},
      {"left and right again", 78, {left, right}, false, 78},
      {"one back", 78, {backspace}, false, 77},
      {"one more", 79, {}, true, 78},
  };
  for (const Case& c : cases) {
    TestConsole t(3);
    t.console.print("eins", true);
    t.console.print("zwei", true);
    t.keys.text(std::string(static_cast<std::size_t>(c.typed), 'q'));
    for (const Key& k : c.then) t.keys.key(k);
    try {
      t.console.readLine("> ", false);  // the script ends before or after the Enter
    } catch (const InputClosed&) {
    }
    EXPECT_EQ(t.console.screen().rowText(1), c.scrolled ? "zwei" : "eins") << c.name;
    EXPECT_EQ(t.console.screen().rowText(c.scrolled ? 2 : 3), "> " + std::string(static_cast<std::size_t>(c.shown), 'q'))
        << c.name;
  }
}

// A line longer than the screen has lost its start over the top. Editing up
// there cannot be shown, so the line starts anew at the top left: what is
// typed next is never out of sight.
TEST(ReadLine, EditingOverTheTopOfTheScreenStartsTheLineAnewAtTheTopLeft) {
  TestConsole t(3);
  t.keys.text(std::string(300, 'q')).key(Key{Key::kEscape, 0}).text("ab");
  EXPECT_THROW(t.console.readLine("> ", false), InputClosed);
  EXPECT_EQ(t.console.screen().rowText(1), "ab");
  EXPECT_EQ(t.console.screen().rowText(2), "");
  EXPECT_EQ(t.console.screen().rowText(3), "");
  EXPECT_EQ(t.console.cursorRow(), 1);
  EXPECT_EQ(t.console.screen().cursorColumn(), 3);
}

TEST(ReadLine, LineModeReadsWholeLinesWithoutPromptOrEcho) {
  TestConsole t;
  t.keys.setLineMode(true);
  t.keys.line("  JA  ").line("\"a, b\", c");
  EXPECT_EQ(t.console.readLine("> ", false), "JA  ");
  EXPECT_EQ(t.console.readLine("> ", false), "a, b");
  EXPECT_EQ(t.console.screen().rowText(1), "");
  EXPECT_THROW(t.console.readLine("> ", false), InputClosed);
}

TEST(PollKey, ReturnsNothingWhenNoKeyWaitsAndEachKeyOnce) {
  TestConsole t;
  EXPECT_EQ(t.console.pollKey(), "");
  t.keys.key(Key{Key::kEnter, 0}, t.clock.now());
  t.keys.key(Key{Key::kChar, U'ä'}, t.clock.now());
  EXPECT_EQ(t.console.pollKey(), "\r");
  EXPECT_EQ(t.console.pollKey(), "ä");
  EXPECT_EQ(t.console.pollKey(), "");
}

// The Enter pause against the virtual clock: which Enter ends it.
TEST(EnterPause, GatesDecideWhichEnterCounts) {
  struct Case {
    Gate gate;
    double start;
    double firstEnter;   // swallowed when before the gate
    double secondEnter;
    double endsAt;       // the clock when the pause is over
    std::int32_t mark;
  };
  const Case cases[] = {
      {Gate::kStandard, 10.4, 10.45, 10.6, 10.6, 10},   // gate 10.5
      {Gate::kStandard, 10.6, 10.8, 11.6, 11.6, 11},    // gate 11.5: the early Enter is swallowed
      {Gate::kStandard, 10.6, 11.5, 11.51, 11.51, 11},  // exactly on the gate is still too early
      {Gate::kOneBeforeRounding, 10.4, 10.9, 11.1, 11.1, 11},
      {Gate::kOneBeforeRounding, 10.6, 11.9, 12.1, 12.1, 12},
      {Gate::kOneAfterRounding, 10.4, 10.9, 11.2, 11.2, 10},
      {Gate::kThreeAfterRounding, 10.6, 13.5, 14.2, 14.2, 11},
  };
  for (const Case& c : cases) {
    TestConsole t;
    t.clock.set(c.start);
    t.keys.key(Key{Key::kChar, U'x'}, c.start);  // other keys are used up and do nothing
    t.keys.enterAt(c.firstEnter).enterAt(c.secondEnter).enterAt(c.secondEnter + 5);
    std::int32_t mark = 0;
    enterPause(t.console, c.gate, mark);
    EXPECT_EQ(mark, c.mark) << c.start;
    EXPECT_DOUBLE_EQ(t.clock.now(), c.endsAt) << c.start;
    EXPECT_EQ(t.keys.pending(), c.firstEnter == c.endsAt ? 2u : 1u) << c.start;
  }
}

TEST(EnterPause, LabelColoursAndNoLineEnd) {
  TestConsole t;
  t.keys.setStep(2);
  t.keys.line("");
  std::int32_t mark = 0;
  enterPause(t.console, Gate::kStandard, mark);
  const Screen& s = t.console.screen();
  EXPECT_EQ(s.rowText(1), "[EINGABETASTE...]");
  EXPECT_EQ(s.cell(1, 1).fg, kDarkGrey);
  EXPECT_EQ(s.cell(1, 14).fg, kLightGrey);  // the dots
  EXPECT_EQ(s.cell(1, 17).fg, kDarkGrey);   // "] "
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 19);
}

TEST(EnterPause, LineModeWaitsForTheGateThenTakesOneLine) {
  TestConsole t;
  t.keys.setLineMode(true);
  t.clock.set(10.6);
  t.keys.line("early").line("next");
  std::int32_t mark = 0;
  enterPause(t.console, Gate::kStandard, mark);
  EXPECT_GT(t.clock.now(), 11.5);
  EXPECT_EQ(t.console.readLine("> ", false), "next");  // nothing else was swallowed
}

TEST(RoundHalfEven, RoundsHalvesToEven) {
  EXPECT_EQ(roundHalfEven(10.5), 10);
  EXPECT_EQ(roundHalfEven(11.5), 12);
  EXPECT_EQ(roundHalfEven(10.49), 10);
  EXPECT_EQ(roundHalfEven(-0.5), 0);
  EXPECT_EQ(roundHalfEven(1e12), INT32_MAX);
}

TEST(Random, SameSeedSameDrawsWithinRange) {
  Random a, b;
  a.seed(1234.9);
  b.seed(1234.1);  // the fraction is dropped
  for (int i = 0; i < 1000; ++i) {
    const int k = a.next();
    EXPECT_EQ(k, b.next());
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 32768);
  }
  a.seed(1235);
  b.seed(1234);
  EXPECT_NE(a.next(), b.next());
}

}  // namespace
}  // namespace mk
