/*
 * Tests the 80-column Screen model: wrapping counted in characters rather than bytes, line ends
 * and scrolls held back on the bottom row, and background fill on clear and on a newly scrolled
 * row. A Screen given a PlainDisplay also writes its finished rows as plain text lines. The
 * sixteen classic colours map to ANSI SGR numbers.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "console/colour.h"
#include "console/plain_display.h"
#include "console/utf8.h"

namespace mk {
namespace {

TEST(Screen, EightyCharactersFillARowSoOneLineEndLeavesOneEmptyRow) {
  Screen s(25);
  s.print(std::string(80, 'x'));
  // The 80th character wraps the cursor to row 2, column 1, so the next lineEnd goes to row 3 and
  // leaves row 2 empty.
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
  s.lineEnd();
  s.print("next");
  EXPECT_EQ(s.rowText(1), std::string(80, 'x'));
  EXPECT_EQ(s.rowText(2), "");
  EXPECT_EQ(s.rowText(3), "next");
}

TEST(Screen, WrapsLongTextAtColumnEighty) {
  Screen s(25);
  // The second argument ends the line after the text: 100 characters fill row 1 and 20 cells of
  // row 2, then the cursor goes to row 3.
  s.print(std::string(100, 'a'), true);
  EXPECT_EQ(s.rowText(1), std::string(80, 'a'));
  EXPECT_EQ(s.rowText(2), std::string(20, 'a'));
  EXPECT_EQ(s.cursorRow(), 3);
}

TEST(Screen, ScrollOnTheBottomRowIsHeldBackUntilMoreIsPrinted) {
  Screen s(5);
  for (int i = 1; i <= 4; ++i) s.print("row " + std::to_string(i), true);
  s.print(std::string(80, 'z'));  // fills the bottom row
  // With row 5 of 5 full, the scroll is only pending; printing "!" then carries it out, so "row 1"
  // leaves and "!" lands on row 5.
  EXPECT_EQ(s.scrollCount(), 0);
  EXPECT_EQ(s.rowText(1), "row 1");
  EXPECT_EQ(s.rowText(5), std::string(80, 'z'));
  EXPECT_TRUE(s.scrollPending());

  s.print("!");
  EXPECT_EQ(s.scrollCount(), 1);
  EXPECT_EQ(s.rowText(1), "row 2");
  EXPECT_EQ(s.rowText(4), std::string(80, 'z'));
  EXPECT_EQ(s.rowText(5), "!");
}

TEST(Screen, LineEndOnTheBottomRowIsHeldBackToo) {
  Screen s(3);
  s.print("a", true);
  s.print("b", true);
  s.print("c", true);
  EXPECT_EQ(s.rowText(1), "a");
  EXPECT_EQ(s.scrollCount(), 0);
  s.lineEnd();  // the held-back scroll, then this line end's own
  EXPECT_EQ(s.scrollCount(), 1);
  EXPECT_EQ(s.rowText(1), "b");
  EXPECT_EQ(s.rowText(2), "c");
}

TEST(Screen, NewBottomRowTakesTheBackgroundInForce) {
  Screen s(2);
  s.print("a", true);
  s.print("b", true);
  s.setColour(kWhite, kBlue);
  s.print("c");
  // The blue set while the scroll was pending fills the whole new bottom row, column 40 included.
  EXPECT_EQ(s.cell(2, 40).bg, kBlue);
  EXPECT_EQ(s.cell(2, 1).fg, kWhite);
}

TEST(Screen, CountsCharactersNotBytesAndShowsControlCharactersAsStandIns) {
  Screen s(25);
  s.print("äöüß\x07" "\x1b[2J");
  // Nine characters: four two-byte letters, BEL, ESC and the three of "[2J", so the cursor stands
  // at column 10 and the escape is never carried out.
  EXPECT_EQ(s.cursorColumn(), 10);
  EXPECT_EQ(s.cell(1, 1).ch, U'ä');
  EXPECT_EQ(s.cell(1, 4).ch, U'ß');
  EXPECT_EQ(s.cell(1, 5).ch, kReplacement);
  EXPECT_EQ(s.cell(1, 6).ch, kReplacement);
  EXPECT_EQ(s.cell(1, 7).ch, U'[');
  // Broken UTF-8 gives one stand-in per bad byte and never eats good ones.
  s.clear();
  s.print("\xc3" "a\xff");
  EXPECT_EQ(s.rowText(1), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
}

TEST(Screen, ClearFillsWithTheBackgroundAndHomesTheCursor) {
  Screen s(25);
  s.print("text");
  s.setColour(kLightGrey, kRed);
  s.clear();
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.cell(25, 80).bg, kRed);
  EXPECT_EQ(s.rowText(1), "");
}

TEST(Screen, MoveCursorKeepsALeftOutCoordinate) {
  Screen s(25);
  s.moveCursor(10, 20);
  s.moveCursor(std::nullopt, 5);
  EXPECT_EQ(s.cursorRow(), 10);
  EXPECT_EQ(s.cursorColumn(), 5);
  s.moveCursor(3, std::nullopt);
  EXPECT_EQ(s.cursorRow(), 3);
  EXPECT_EQ(s.cursorColumn(), 5);
}

TEST(PlainDisplay, WritesTheSameLinesWithoutEscapes) {
  PlainDisplay plain;
  Screen s(25, &plain);
  s.setColour(kBlack, kLightGrey);
  s.print(std::string(80, '-'));
  s.setColour(kLightGrey, kBlack);
  s.print("Zimmer", true);
  s.lineEnd();
  s.print("Ende");
  s.flush();
  s.clear();  // what stood on the row is finished, nothing more
  s.clear();
  s.print("Neu", true);
  // The wrapped dash row yields one newline, the empty row yields "\n", the first clear ends the
  // unfinished "Ende" row, and the second, finding nothing, adds nothing.
  EXPECT_EQ(plain.text(), std::string(80, '-') + "\nZimmer\n\nEnde\nNeu\n");
}

TEST(Colour, ClassicNumbersMapToAnsiColours) {
  struct Case {
    Colour c;
    int fg, bg;
  };
  const Case cases[] = {
      {kBlack, 30, 40},       {kBlue, 34, 44},       {kGreen, 32, 42},        {kCyan, 36, 46},
      {kRed, 31, 41},         {kMagenta, 35, 45},    {kBrown, 33, 43},        {kLightGrey, 37, 47},
      {kDarkGrey, 90, 100},   {kLightBlue, 94, 104}, {kLightGreen, 92, 102},  {kLightCyan, 96, 106},
      {kLightRed, 91, 101},   {kLightMagenta, 95, 105}, {kYellow, 93, 103},   {kWhite, 97, 107},
  };
  // The ANSI order differs from the classic order (kBlue gives 34, kRed 31), and the bright eight
  // use 90 to 97 and 100 to 107.
  for (const Case& k : cases) {
    EXPECT_EQ(sgrForeground(k.c), k.fg) << int(k.c);
    EXPECT_EQ(sgrBackground(k.c), k.bg) << int(k.c);
  }
}

}  // namespace
}  // namespace mk
