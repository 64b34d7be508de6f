// The story on a real (pseudo-)terminal: the first morning as the player sees
// it, the lift puzzle's notice and typed-out code in real time, and the
// valley's rainbow heading.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "console/colour.h"
#include "story_steps.h"

namespace mk {
namespace {

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TEST(StoryTerminal, TheFirstMorningShowsTheWardBarAndTheTitleBanner) {
  PtyTerminal t(kGameBinary);
  ASSERT_TRUE(t.waitForText("Zimmer (im Bett)"));
  for (int col : {1, 17, 80}) {
    EXPECT_EQ(t.screen().foreground(1, col), kBlack) << col;
    EXPECT_EQ(t.screen().background(1, col), kLightGrey) << col;
  }
  EXPECT_EQ(t.screen().background(2, 1), kBlack);

  ASSERT_TRUE(passPause(t, "M O N D K I E S E L R U F"));
  ASSERT_TRUE(t.waitForText("Geheimnis"));
  const int upper = rowOf(t, " M O N D K I E S E L R U F");
  const int lower = rowOf(t, "  m o n d k i e s e l r u f");
  ASSERT_GT(upper, 0);
  EXPECT_EQ(lower, upper + 1);
  EXPECT_EQ(t.screen().foreground(upper, 2), kWhite);
  EXPECT_EQ(t.screen().foreground(lower, 3), kRed);
  EXPECT_EQ(t.screen().background(lower, 3), kBlack);

  ASSERT_TRUE(passPause(t, "-> 2."));
  ASSERT_TRUE(t.waitUntil([&] { return t.screen().cursor().second == 3; }));  // after "> "
  EXPECT_EQ(t.screen().foreground(rowOf(t, "-> 1."), 1), kLightGrey);

  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
}

TEST(StoryTerminal, WrongCodeNoticeIsWhiteOnRedAndTheCodeTypesItselfSecondBySecond) {
  PtyTerminal t(kGameBinary);
  writeSaveAt(t.folder(), "224");  // the fourth-floor corridor
  ASSERT_TRUE(reachFirstPrompt(t));
  t.send("F\r");
  ASSERT_TRUE(passPause(t, "In der vierten Etage"));
  ASSERT_TRUE(t.waitForText("-> 2. "));
  t.send("1\r");
  ASSERT_TRUE(t.waitForText("einfach nicht weißt.]"));

  t.send("1234\r");
  ASSERT_TRUE(t.waitForText("FALSCHER CODE!"));
  const int notice = rowOf(t, "FALSCHER CODE!");
  EXPECT_EQ(t.screen().foreground(notice, 1), kWhite);
  EXPECT_EQ(t.screen().background(notice, 14), kRed);

  // Three give-ups, then the code comes back and types itself: one digit at
  // each whole-second tick of the clock, no key needed.
  ASSERT_TRUE(t.waitForText("Vor dem Lift", 3.0));
  t.send("0\r");
  ASSERT_TRUE(t.waitForText("immer noch"));
  t.send("0\r");
  ASSERT_TRUE(t.waitForText("(Gib nun"));
  t.send("0\r");
  std::vector<double> seen;
  for (std::string typed : {"> 1", "> 19", "> 198", "> 1989"}) {
    ASSERT_TRUE(t.waitUntil([&] { return rowOf(t, typed) > 0 && t.screen().rowText(rowOf(t, typed)) == typed; },
                            4.0))
        << typed;
    seen.push_back(now());
  }
  for (std::size_t i = 1; i < seen.size(); ++i) {
    // About a second apart: never together, never a skipped second.
    EXPECT_GT(seen[i] - seen[i - 1], 0.5) << "digit " << i;
    EXPECT_LT(seen[i] - seen[i - 1], 1.5) << "digit " << i;
  }
  ASSERT_TRUE(passPause(t, "Im Lift"));
  EXPECT_EQ(t.screen().rowText(1), "Im Lift");  // on a cleared screen

  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
}

TEST(StoryTerminal, TheValleyOpensWithTheRainbowHeadingAndElviraSpeaksInLightGreen) {
  PtyTerminal t(kGameBinary);
  writeSaveAt(t.folder(), "1");
  ASSERT_TRUE(reachFirstPrompt(t));
  t.send("F\r");
  ASSERT_TRUE(passPause(t, "Drachental (Auf dem Festplatz)"));
  ASSERT_TRUE(t.waitForText("-> 3. "));

  // The valley's first scene clears the screen: the heading is the top row.
  ASSERT_EQ(t.screen().rowText(1), "Drachental (Auf dem Festplatz)");
  const int letters[] = {kYellow, kLightMagenta, kLightCyan, kLightGreen, kYellow,
                         kRed,    kLightRed,     kLightMagenta, kWhite,   kLightGreen};
  for (int col = 1; col <= 10; ++col) {
    EXPECT_EQ(t.screen().foreground(1, col), letters[col - 1]) << "letter " << col;
    EXPECT_EQ(t.screen().background(1, col), kBlue) << "letter " << col;
  }
  for (int col : {11, 12, 30, 80}) {
    EXPECT_EQ(t.screen().foreground(1, col), kWhite) << col;
    EXPECT_EQ(t.screen().background(1, col), kBlue) << col;
  }
  EXPECT_EQ(t.screen().rowText(2), "");
  EXPECT_EQ(t.screen().background(2, 1), kBlack);

  // Elvira's words in light green between light-grey quotes.
  int speech = 0;
  for (int r = 3; r <= t.screen().rows() && speech == 0; ++r) {
    const std::string row = t.screen().rowText(r);
    if (row.starts_with("Elvira")) speech = r;
  }
  ASSERT_GT(speech, 0);
  const std::string row = t.screen().rowText(speech);
  ASSERT_NE(row.find('"'), std::string::npos);
  // Columns count characters, not the bytes of an "ä".
  int quote = 0;
  for (std::size_t i = 0; i < row.find('"'); ++i) quote += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
  EXPECT_EQ(t.screen().foreground(speech, 1), kLightGrey);
  EXPECT_EQ(t.screen().foreground(speech, quote + 1), kLightGrey);
  EXPECT_EQ(t.screen().foreground(speech, quote + 2), kLightGreen);

  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
}

}  // namespace
}  // namespace mk
