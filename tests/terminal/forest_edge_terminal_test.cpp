// The forest edge on a real (pseudo-)terminal: the winning end's green band
// under the forest bar, its end label with the bracket in column 54 and the
// three-second gate, the terminal given back afterwards, and the wake-up call
// two empty rows under an answer typed on the bottom row.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "console/colour.h"
#include "story_steps.h"

namespace mk {
namespace {

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void sleepUntil(double t) {
  while (now() < t) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(ForestEdgeTerminal, TheAwakeningPaintsItsBandAndEndsAfterItsOwnLabel) {
  PtyTerminal t(kGameBinary);
  writeSaveAt(t.folder(), "1204");  // asking the ant, on a cleared screen
  ASSERT_TRUE(reachFirstPrompt(t));
  t.send("F\r");
  ASSERT_TRUE(passPause(t, "Waldrand, neben einer vielbefahrenen Bundesstraße"));
  const auto atPrompt = [&] { return t.screen().rowText(t.screen().cursor().first) == "?"; };
  ASSERT_TRUE(t.waitUntil(atPrompt));
  t.send("2\r");
  ASSERT_TRUE(t.waitForText("[EINGABETASTE...]"));

  // The empty row under the forest bar (row 2 of the cleared screen, right
  // above the question to the ant) is now a green band across the screen;
  // the wake-up text may since have scrolled it up by a row or two.
  const int question = rowOf(t, "Du fragst leise");
  ASSERT_GT(question, 1);
  const int band = question - 1;
  for (int col : {1, 40, 80}) EXPECT_EQ(t.screen().background(band, col), kGreen) << col;
  EXPECT_EQ(t.screen().rowText(band), "");
  if (band > 1) {
    EXPECT_EQ(t.screen().rowText(band - 1), "Waldrand, neben einer vielbefahrenen Bundesstraße");
  }
  EXPECT_EQ(t.screen().background(question, 1), kBlack);

  ASSERT_TRUE(passPause(t, "[ENDE: EINGABETASTE...]"));
  const double shown = now();
  const int label = rowOf(t, "[ENDE: EINGABETASTE...]");
  EXPECT_EQ(t.screen().rowText(label), std::string(53, ' ') + "[ENDE: EINGABETASTE...]");
  EXPECT_EQ(t.screen().cellText(label, 54), "[");
  EXPECT_EQ(t.screen().foreground(label, 54), kDarkGrey);

  // The label's gate opens three seconds after the rounded clock: an Enter
  // two seconds after the label is swallowed, one four seconds after ends
  // the game.
  sleepUntil(shown + 2.0);
  t.send("\r");
  EXPECT_FALSE(t.waitForExit(0.4)) << "an Enter before the gate ended the game";
  sleepUntil(shown + 4.0);
  t.send("\r");
  EXPECT_EQ(t.waitForExit(), 0);
  EXPECT_EQ(t.modes().c_lflag, t.initialModes().c_lflag);
  EXPECT_EQ(t.modes().c_iflag, t.initialModes().c_iflag);
  EXPECT_EQ(t.modes().c_oflag, t.initialModes().c_oflag);
  EXPECT_EQ(t.screen().cursor().second, 1);
}

// Through the tree to the ant, the screen fills up and the answer to "1207"
// is typed on the bottom row; the wake-up call still stands two empty rows
// under it, and the terminal shows it where the game means it.
TEST(ForestEdgeTerminal, TheAwakeningAfterAnAnswerOnTheBottomRow) {
  PtyTerminal t(kGameBinary);
  writeSaveAt(t.folder(), "1205");  // a sensible decision? on a cleared screen
  ASSERT_TRUE(reachFirstPrompt(t));
  t.send("F\r");
  ASSERT_TRUE(passPause(t, "Waldrand, neben einer vielbefahrenen Bundesstraße"));
  const auto atPrompt = [&] { return t.screen().rowText(t.screen().cursor().first) == "?"; };
  ASSERT_TRUE(t.waitUntil(atPrompt));
  t.send("2\r");  // rather the tree: "1211"
  ASSERT_TRUE(t.waitForText("Leider"));
  ASSERT_TRUE(t.waitUntil(atPrompt));
  t.send("1\r");  // ask the ant: "1207"
  ASSERT_TRUE(t.waitForText("-> 3."));
  ASSERT_TRUE(t.waitUntil(atPrompt));
  ASSERT_EQ(t.screen().cursor().first, t.screen().rows()) << "the prompt is not on the bottom row";

  t.send("1\r");
  ASSERT_TRUE(t.waitForText("[EINGABETASTE...]"));
  const int call = rowOf(t, "Eine Stimme ruft");
  ASSERT_GT(call, 3);
  EXPECT_EQ(t.screen().rowText(call - 1), "");
  EXPECT_EQ(t.screen().rowText(call - 2), "");
  EXPECT_EQ(t.screen().rowText(call - 3), "? 1");
}

}  // namespace
}  // namespace mk
