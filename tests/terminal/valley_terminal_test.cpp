// The blessing and the role change on a real (pseudo-)terminal: the verse in
// Fafnir's light magenta between light-grey quotes, and the yellow heading
// line of the chief dragon.

#include <gtest/gtest.h>

#include <string>

#include "console/colour.h"
#include "story_steps.h"

namespace mk {
namespace {

// Screen columns of a row's text: one per character, not per byte.
int columns(const std::string& utf8) {
  int n = 0;
  for (const char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

// The row of the verse's closing word: it ends in `!"`, an empty row stands
// above it, and twelve rows up the verse opens with a quote and one word.
int verseClose(const PtyTerminal& t) {
  for (int r = 13; r <= t.screen().rows(); ++r) {
    const std::string close = t.screen().rowText(r);
    const std::string open = t.screen().rowText(r - 12);
    if (close.ends_with("!\"") && t.screen().rowText(r - 1).empty() && open.size() > 1 && open[0] == '"' &&
        open.find(' ') == std::string::npos) {
      return r;
    }
  }
  return 0;
}

TEST(ValleyTerminal, TheBlessingIsLightMagentaAndTheRoleChangeLineYellow) {
  PtyTerminal t(kGameBinary);
  writeSaveAt(t.folder(), "36");  // Fafnir's first answer
  ASSERT_TRUE(reachFirstPrompt(t));
  t.send("F\r");
  ASSERT_TRUE(t.waitForText("fortgesetzt"));
  t.settle(1.1);  // past the gate of the load's pause
  t.send("\r");
  ASSERT_TRUE(t.waitUntil([&] { return rowReading(t, "?") > 0; }));  // the answer's "? " prompt
  t.send("2\r");  // no more questions: the blessing
  ASSERT_TRUE(t.waitUntil([&] { return verseClose(t) > 0; }));
  const auto& s = t.screen();
  const int close = verseClose(t);
  const int open = close - 12;
  EXPECT_EQ(s.foreground(open, 1), kLightGrey);  // the opening quote
  for (int r = open; r <= close - 2; ++r) {
    // The word's first and last letters, behind the quote on the first line.
    for (int c : {r == open ? 2 : 1, columns(s.rowText(r))}) {
      EXPECT_EQ(s.foreground(r, c), kLightMagenta) << "row " << r << " col " << c;
    }
  }
  EXPECT_TRUE(s.rowText(close - 2).ends_with("."));
  const int closeQuote = columns(s.rowText(close));
  EXPECT_EQ(s.foreground(close, 1), kLightMagenta);
  EXPECT_EQ(s.foreground(close, closeQuote), kLightGrey);

  ASSERT_TRUE(passPause(t, "Rollenwechsel"));
  const int role = rowOf(t, "Rollenwechsel");
  EXPECT_EQ(s.rowText(role), "    Rollenwechsel");
  for (int c = 5; c <= 17; ++c) {
    EXPECT_EQ(s.foreground(role, c), kYellow) << c;
    EXPECT_EQ(s.background(role, c), kBlack) << c;
  }
  EXPECT_EQ(s.rowText(role + 1), "");
  ASSERT_TRUE(t.waitUntil([&] { return !s.rowText(role + 2).empty(); }));
  EXPECT_EQ(s.foreground(role + 2, 1), kLightGrey);

  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
}

}  // namespace
}  // namespace mk
