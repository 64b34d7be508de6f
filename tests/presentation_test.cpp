/*
 * Tests the console presentation helpers: the heading bar, the rainbow heading, marked narration,
 * numbered choice lists, answer prompts and the end marker. Each test draws into a fresh
 * TestConsole and then reads the resulting Screen cell by cell, checking text, foreground and
 * background colours, and the cursor row. Narration and choice lists also report layout faults,
 * which the tests count.
 */
#include "console/presentation.h"

#include <gtest/gtest.h>

#include "console/test_backend.h"

namespace mk {
namespace {

TEST(HeadingBar, PadsToEightyColumnsInTheBarColoursAndReturnsToGrey) {
  TestConsole t;
  headingBar(t.console, "Zimmer (ä) 1", kWardBar);  // 12 characters
  t.console.print("weiter");
  const Screen& s = t.console.screen();
  EXPECT_EQ(s.rowText(1), "Zimmer (ä) 1");
  // Columns 1 and 12 hold text and columns 13 to 80 are padding, so the whole row must carry the
  // bar colours. The "ä" counts as one column, so the text is 12 columns.
  for (int col : {1, 12, 13, 80}) {
    EXPECT_EQ(s.cell(1, col).fg, kBlack) << col;
    EXPECT_EQ(s.cell(1, col).bg, kLightGrey) << col;
  }
  // Text printed after the bar lands on the next row in light grey on black, so headingBar must
  // restore the colours itself.
  EXPECT_EQ(s.rowText(2), "weiter");
  EXPECT_EQ(s.cell(2, 1).fg, kLightGrey);
  EXPECT_EQ(s.cell(2, 1).bg, kBlack);
}

TEST(RainbowHeading, LettersInTheirColoursOnBlueFillingTheRow) {
  TestConsole t;
  rainbowHeading(t.console);
  const Screen& s = t.console.screen();
  EXPECT_EQ(s.rowText(1), "Drachental (Auf dem Festplatz)");
  const Colour letters[] = {kYellow, kLightMagenta, kLightCyan, kLightGreen, kYellow,
                            kRed,    kLightRed,     kLightMagenta, kWhite,   kLightGreen};
  // Only the ten letters of "Drachental" have their own colours.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.cell(1, i + 1).fg, letters[i]) << i;
  EXPECT_EQ(s.cell(1, 80).bg, kBlue);
  EXPECT_EQ(s.cell(1, 80).fg, kWhite);
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(t.console.screen().foreground(), kLightGrey);
}

TEST(Narrate, MarksColourTheTextAndLinesEndAsTheyShould) {
  TestConsole t;
  // The marks {g}, {y} and {w} switch the colour, {/} goes back to light grey, and none of them
  // takes a column. Because the 80 '=' fill row 3 exactly, their "\n" does not add an empty row.
  narrate(t.console, "Sie ruft: \"{g}Auf{y}stehen{g}!{/}\" Du {w}nicht{/}.\n\n" + std::string(80, '=') + "\noffen",
          true);
  t.console.print("+");
  const Screen& s = t.console.screen();
  EXPECT_EQ(s.rowText(1), "Sie ruft: \"Aufstehen!\" Du nicht.");
  EXPECT_EQ(s.cell(1, 11).fg, kLightGrey);   // the quote
  EXPECT_EQ(s.cell(1, 12).fg, kLightGreen);  // A
  EXPECT_EQ(s.cell(1, 15).fg, kYellow);      // s
  EXPECT_EQ(s.cell(1, 21).fg, kLightGreen);  // !
  EXPECT_EQ(s.cell(1, 22).fg, kLightGrey);   // closing quote
  EXPECT_EQ(s.cell(1, 27).fg, kWhite);       // nicht
  EXPECT_EQ(s.rowText(2), "");
  EXPECT_EQ(s.rowText(3), std::string(80, '='));  // 80 wide: no line end of its own
  EXPECT_EQ(s.rowText(4), "offen+");
  EXPECT_TRUE(t.console.layoutFaults().empty());
}

TEST(Narrate, ReportsLinesWiderThanEightyColumns) {
  TestConsole t;
  // 79 'a' plus "ü" is exactly 80 columns and is not reported. 81 'b' is one column too many, even
  // inside marks.
  narrate(t.console, std::string(79, 'a') + "ü\n{w}" + std::string(81, 'b') + "{/}");
  ASSERT_EQ(t.console.layoutFaults().size(), 1u);
  // "äö" counts as 2 columns and "{{" as 1, which gives 3.
  EXPECT_EQ(markedWidth("{g}äö{/}{{"), 3u);
}

TEST(ChoiceList, NumbersChoicesContinuesLongLabelsAndShowsOder) {
  TestConsole t;
  t.console.setForeground(kWhite);
  // kOder prints "oder" and takes no number, so the third entry is numbered 2. Its continued line
  // is indented 6 columns, the width of "-> 2. ".
  choiceList(t.console, {"Gehen", kOder, "Zeig dem Chefarzt, was wahre Gesundheit ist,\nund verabschiede dich"});
  const Screen& s = t.console.screen();
  EXPECT_EQ(s.rowText(1), "-> 1. Gehen");
  EXPECT_EQ(s.rowText(2), "oder");
  EXPECT_EQ(s.rowText(3), "-> 2. Zeig dem Chefarzt, was wahre Gesundheit ist,");
  EXPECT_EQ(s.rowText(4), "      und verabschiede dich");
  // The list is light grey even though white was set beforehand.
  EXPECT_EQ(s.cell(1, 1).fg, kLightGrey);
  EXPECT_EQ(s.cursorRow(), 5);
}

// A label may colour a word; the marks take no columns, so a label of 80
// visible characters fills its row without a fault.
TEST(ChoiceList, MarkedWordsAreColouredAndTakeNoColumns) {
  TestConsole t;
  // "-> 2. " takes 6 columns and the 74 'x' take the rest, for exactly 80.
  const std::string full = "{w}" + std::string(74, 'x') + "{/}";
  choiceList(t.console, {"Um einen {w}besseren{/} Hinweis bitten", full, "Gehen"});
  const Screen& s = t.console.screen();
  EXPECT_EQ(s.rowText(1), "-> 1. Um einen besseren Hinweis bitten");
  EXPECT_EQ(s.cell(1, 16).fg, kWhite);   // "b"
  EXPECT_EQ(s.cell(1, 23).fg, kWhite);   // "n"
  EXPECT_EQ(s.cell(1, 25).fg, kLightGrey);  // "H"
  EXPECT_EQ(s.rowText(2), "-> 2. " + std::string(74, 'x'));
  EXPECT_EQ(s.rowText(3), "-> 3. Gehen");
  EXPECT_TRUE(t.console.layoutFaults().empty());
}

TEST(AnswerPrompt, QuestionStyleIsGreenArrowStyleTakesTheColourInForce) {
  TestConsole t;
  t.keys.line("ja").line("2");
  EXPECT_EQ(answerPrompt(t.console, PromptStyle::kQuestion), "ja");
  EXPECT_EQ(t.console.screen().rowText(1), "? ja");
  // The "?" and the echoed answer are green, and afterwards the foreground is light grey again.
  EXPECT_EQ(t.console.screen().cell(1, 1).fg, kLightGreen);
  EXPECT_EQ(t.console.screen().cell(1, 3).fg, kLightGreen);
  EXPECT_EQ(t.console.screen().foreground(), kLightGrey);
  EXPECT_EQ(answerPrompt(t.console, PromptStyle::kArrow), "2");
  EXPECT_EQ(t.console.screen().rowText(2), "> 2");
  EXPECT_EQ(t.console.screen().cell(2, 1).fg, kLightGrey);
}

TEST(EndMarker, IsALightGreyLine) {
  TestConsole t;
  t.console.setForeground(kWhite);
  endMarker(t.console);
  EXPECT_EQ(t.console.screen().rowText(1), "*** ENDE ***");
  EXPECT_EQ(t.console.screen().cell(1, 1).fg, kLightGrey);
  EXPECT_EQ(t.console.cursorRow(), 2);
}

}  // namespace
}  // namespace mk
