#include "chance/chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "console/random.h"
#include "console/test_backend.h"
#include "save/save_game.h"
#include "shell/scene_loop.h"
#include "story/scene_kit.h"
#include "story/state.h"
#include "tests/play_support.h"
#include "tests/temp_folder.h"

namespace mk {
namespace {

struct ChanceFixture : ::testing::Test {
  TestConsole t;
  GameState state;
  Game g{t.console, state};
  ChanceFixture() { state.startUpReset(); }
};

// Every die answer at every site, and answers that decide nothing.
TEST(ChanceTables, DieAnswersAtEverySite) {
  struct Case {
    const char* name;
    const ChanceSite& site;
    const char* outcomes;  // for "1" to "6": s success, f failure
  };
  const Case cases[] = {
      {"attack", kAttackSite, "fsfssf"},
      {"climb", kClimbSite, "ffssss"},
      {"car gate", kCarGateSite, "ffssss"},
      {"forest edge", kSelbstmordSite, "fsfsfs"},
  };
  for (const Case& c : cases) {
    for (int d = 1; d <= 6; ++d) {
      const std::string answer(1, static_cast<char>('0' + d));
      const Outcome want = c.outcomes[d - 1] == 's' ? Outcome::kSuccess : Outcome::kFailure;
      EXPECT_EQ(judgeDie(c.site, answer), want) << c.name << " die " << answer;
    }
    for (const char* bad : {"", "0", "7", "W", "S", "11", " 1", "1 ", "4,"}) {
      EXPECT_EQ(judgeDie(c.site, bad), Outcome::kUndecided) << c.name << " '" << bad << "'";
    }
  }
}

TEST(ChanceTables, DrawBoundaries) {
  struct Case {
    const char* name;
    const ChanceSite& site;
    int value;
    Outcome want;
  };
  const Case cases[] = {
      {"attack", kAttackSite, 0, Outcome::kSuccess},
      {"attack", kAttackSite, 64, Outcome::kSuccess},
      {"attack", kAttackSite, 65, Outcome::kFailure},
      {"attack", kAttackSite, 99, Outcome::kFailure},
      {"climb", kClimbSite, 70, Outcome::kSuccess},
      {"climb", kClimbSite, 71, Outcome::kFailure},
      {"car gate", kCarGateSite, 70, Outcome::kSuccess},
      {"car gate", kCarGateSite, 71, Outcome::kFailure},
      {"forest edge", kSelbstmordSite, 50, Outcome::kSuccess},
      {"forest edge", kSelbstmordSite, 51, Outcome::kUndecided},
      {"forest edge", kSelbstmordSite, 52, Outcome::kFailure},
  };
  for (const Case& c : cases) EXPECT_EQ(judgeDraw(c.site, c.value), c.want) << c.name << " " << c.value;
}

// Known answers: a clock second gives a known draw and value, worked out on
// paper from the generator; the largest draw there is still gives 99.
TEST_F(ChanceFixture, KnownSecondsGiveTheirKnownDraws) {
  for (const KnownDraw& d : {kDraw0, kDraw3, kDraw24, kDraw50, kDraw51, kDraw52, kDraw64, kDraw65, kDraw70, kDraw71,
                             kDraw76, kDrawLargest, kDrawSmallest}) {
    Random r;
    r.seed(d.second + 0.99);
    EXPECT_EQ(r.next(), d.draw) << "second " << d.second;
    t.clock.set(d.second + 0.3);
    EXPECT_EQ(drawChanceValue(g, false), d.value) << "second " << d.second;
    EXPECT_EQ(state.chanceValue, d.value);
  }
  EXPECT_EQ(kDrawLargest.draw, Random::kRange - 1);
}

// The boundary values come out of real clock seconds and decide as the
// tables say.
TEST_F(ChanceFixture, DrawnBoundaryValuesDecideAsTheTablesSay) {
  struct Case {
    const ChanceSite& site;
    KnownDraw draw;
    Outcome want;
  };
  const Case cases[] = {
      {kAttackSite, kDraw0, Outcome::kSuccess},         {kAttackSite, kDraw64, Outcome::kSuccess},
      {kAttackSite, kDraw65, Outcome::kFailure},        {kAttackSite, kDrawLargest, Outcome::kFailure},
      {kClimbSite, kDraw70, Outcome::kSuccess},         {kClimbSite, kDraw71, Outcome::kFailure},
      {kClimbSite, kDrawLargest, Outcome::kFailure},    {kCarGateSite, kDraw70, Outcome::kSuccess},
      {kCarGateSite, kDraw71, Outcome::kFailure},       {kCarGateSite, kDraw0, Outcome::kSuccess},
      {kSelbstmordSite, kDraw50, Outcome::kSuccess},    {kSelbstmordSite, kDraw52, Outcome::kFailure},
      {kSelbstmordSite, kDrawLargest, Outcome::kFailure},
  };
  for (const Case& c : cases) {
    t.clock.set(c.draw.second + 0.3);
    EXPECT_EQ(runChanceCheck(g, c.site, false), c.want) << "second " << c.draw.second;
    EXPECT_EQ(state.chanceValue, c.draw.value);
  }
}

TEST_F(ChanceFixture, DrawsWithinOneSecondAgreeAndTheValueIsInRange) {
  for (int second = 5000; second < 5200; ++second) {
    t.clock.set(second + 0.05);
    const int first = drawChanceValue(g, false);
    t.clock.set(second + 0.95);
    EXPECT_EQ(drawChanceValue(g, false), first);
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 99);
  }
}

// The gate: the mark is the nearest whole second; the draw waits until the
// clock passes it by a tenth, and so may land in the following second.
TEST_F(ChanceFixture, GatedDrawWaitsPastTheNearestWholeSecond) {
  // Two neighbouring seconds with different values, so the test can tell
  // which one the draw used; the first is even.
  static_assert(kDraw76.second == kDraw24.second + 1 && kDraw24.second % 2 == 0);
  const int second = kDraw24.second;

  t.clock.set(second + 0.6);  // rounds up: mark second + 1, wait past + 1.1
  EXPECT_EQ(drawChanceValue(g, true), kDraw76.value);
  EXPECT_EQ(state.pauseMark, second + 1);
  EXPECT_GT(t.clock.now(), second + 1.1);
  EXPECT_LT(t.clock.now(), second + 1.2);

  t.clock.set(second + 0.05);  // rounds down; waits until past second + 0.1
  EXPECT_EQ(drawChanceValue(g, true), kDraw24.value);
  EXPECT_EQ(state.pauseMark, second);
  EXPECT_GT(t.clock.now(), second + 0.1);

  t.clock.set(second + 0.4);  // past the gate already: no wait
  EXPECT_EQ(drawChanceValue(g, true), kDraw24.value);
  EXPECT_EQ(t.clock.now(), second + 0.4);

  t.clock.set(second + 0.5);  // a half rounds to even
  drawChanceValue(g, true);
  EXPECT_EQ(state.pauseMark, second);
}

// At the forest edge 51 decides nothing; the check sleeps into the next
// clock second and draws again there, for as many seconds as give 51.
TEST_F(ChanceFixture, UndecidedDrawMovesToTheNextSecond) {
  // 51 in one second, 3 in the next.
  static_assert(kDraw3.second == kDraw51.second + 1);
  t.clock.set(kDraw51.second + 0.3);
  EXPECT_EQ(runChanceCheck(g, kSelbstmordSite, true), Outcome::kSuccess);
  EXPECT_EQ(state.chanceValue, kDraw3.value);
  EXPECT_GE(t.clock.now(), kDraw3.second);
  EXPECT_LT(t.clock.now(), kDraw3.second + 0.5);
  EXPECT_EQ(t.transcript(), "");  // the draw prints nothing
}

// --- The chance menu and the die question ---------------------------------------------

const char* const kHint1 = " [Hinweis: Ab jetzt kannst Du das Spiel auch mit Würfeln spielen.";
const char* const kHint2 = "  Wenn Du Würfel parat hast, dann gib bitte W ein.";
const char* const kHint3 = "  Ansonsten entscheidet der automatische Zufallsgenerator.]";
const char* const kDieQuestion = "Würfele einmal. Welche Zahl hast Du gewürfelt?";

void expectColours(const Screen& s, int row, int fromCol, int toCol, Colour fg, Colour bg) {
  for (int col = fromCol; col <= toCol; ++col) {
    ASSERT_EQ(s.cell(row, col).fg, fg) << "row " << row << " col " << col;
    ASSERT_EQ(s.cell(row, col).bg, bg) << "row " << row << " col " << col;
  }
}

TEST_F(ChanceFixture, FirstMenuShowsTheHintInWhiteOnBlueAndTheModeLineUnderIt) {
  t.keys.line("x");
  EXPECT_EQ(showChanceMenu(g, true, true), "x");
  EXPECT_EQ(state.inputLine, "x");
  EXPECT_EQ(state.diceHintShown, 1);
  const Screen& s = t.console.screen();
  EXPECT_EQ(t.screenText(), std::string(kHint1) + "\n" + kHint2 + "\n" + kHint3 +
                                               "\n\nIm Moment ist der W-Modus aus.\n\n"
                                               "-> W. Würfeleinstellungen\n-> 1. Spiel fortsetzen\n\n> x\n" +
                                 std::string(15, '\n'));
  for (int row = 1; row <= 3; ++row) expectColours(s, row, 1, 80, kWhite, kBlue);
  expectColours(s, 5, 1, 30, kWhite, kBlue);  // the mode line takes the hint's colours
  expectColours(s, 7, 1, 25, kLightGrey, kBlack);
  expectColours(s, 10, 1, 3, kLightGreen, kBlack);  // prompt and answer
  EXPECT_EQ(s.foreground(), kLightGrey);
  EXPECT_EQ(s.background(), kBlack);
}

TEST_F(ChanceFixture, ModeLineNamesTheModeOnlyForZeroAndOne) {
  struct Case {
    int diceMode;
    const char* line;
  };
  const Case cases[] = {{0, "Im Moment ist der W-Modus aus.\n"}, {1, "Im Moment ist der W-Modus an.\n"}, {2, "\n"}};
  for (const Case& c : cases) {
    TestConsole tc;
    GameState st;
    st.diceHintShown = 1;  // the hint is spent: light grey, after the scene's text
    st.diceMode = c.diceMode;
    Game game{tc.console, st};
    tc.console.print("Text der Szene.", true);
    tc.keys.line("1");
    showChanceMenu(game, true, false);
    EXPECT_EQ(tc.transcript(), std::string("Text der Szene.\n\n") + c.line +
                                   "\n-> W. Würfeleinstellungen\n-> 1. Spiel fortsetzen\n> 1\n")
        << c.diceMode;
    expectColours(tc.console.screen(), 3, 1, 3, kLightGrey, kBlack);
    expectColours(tc.console.screen(), 7, 1, 3, kLightGrey, kBlack);  // the plain prompt
  }
}

TEST_F(ChanceFixture, MenuWithoutHintIsTheMenuAlone) {
  t.console.print("Text der Szene.", true);
  t.console.setForeground(kWhite);
  t.keys.line("1");
  showChanceMenu(g, false, true);
  EXPECT_EQ(t.transcript(), "Text der Szene.\n-> W. Würfeleinstellungen\n-> 1. Spiel fortsetzen\n\n> 1\n");
  EXPECT_EQ(state.diceHintShown, 0);
  expectColours(t.console.screen(), 2, 1, 25, kLightGrey, kBlack);
}

// In dice mode (any value but 0) only "1" to "6" answer the die question;
// everything else, global words included, asks again after a line break.
TEST(DiceCheck, AsksUntilADieValueComesAndNeverRunsACommand) {
  for (int mode : {1, 2}) {
    TempFolder folder;
    TestConsole t{25, folder.path()};
    GameState state;
    state.diceMode = mode;
    Game g{t.console, state};
    t.console.setForeground(kLightGreen);
    t.keys.line("W").line("S").line("7").line("5");
    EXPECT_EQ(runChanceCheck(g, kAttackSite, true), Outcome::kSuccess);
    const std::string q = std::string("\n") + kDieQuestion + "\n";
    EXPECT_EQ(t.transcript(), q + "> W\n\n" + q + "> S\n\n" + q + "> 7\n\n" + q + "> 5\n");
    EXPECT_EQ(state.diceMode, mode);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    expectColours(t.console.screen(), 3, 1, 3, kLightGrey, kBlack);
  }
}

// A test-only chance scene in the manner of the attack: its text, the menu
// with hint and green prompt, and on "1" the check.
Transfer chanceScene(Game& g) {
  g.state.currentScene = "99";
  text(g, "Szene neunundneunzig.");
  showChanceMenu(g, true, true);
  if (g.state.inputLine == "1") return go(runChanceCheck(g, kAttackSite, true) == Outcome::kSuccess ? "win" : "lose");
  emptyLine(g);
  return handOver(g, "99");
}

Transfer winScene(Game& g) {
  text(g, "Gewonnen.");
  return Transfer::end();
}

Transfer loseScene(Game& g) {
  text(g, "Verloren.");
  return Transfer::end();
}

Transfer morningScene(Game& g) {
  g.state.currentScene = "200";
  text(g, "Szene zweihundert.");
  ask(g);
  return choose(g, "200", {"99"});
}

SceneTable chanceTable() {
  SceneTable table;
  table.add("99", chanceScene);
  table.add("win", winScene);
  table.add("lose", loseScene);
  table.add("200", morningScene);
  return table;
}

// The hint comes once per run: not after "W", not after a new game, not
// after a load. A new run shows it again, also for a game loaded with dice
// mode on.
TEST(DiceHint, OncePerRunAndAgainInTheNextRun) {
  TempFolder folder;
  {
    TestConsole t{25, folder.path()};
    t.keys.setStep(1.1);
    t.keys.line("w").line("N").line("ja").line("1").line("S").line("").line("F").line("");
    GameState state;
    state.startUpReset();
    runTransfers(t.console, state, chanceTable(), Transfer::enter("99"));
    const std::string& out = t.transcript();
    EXPECT_EQ(occurrences(out, kHint1), 1);
    EXPECT_EQ(occurrences(out, "Szene neunundneunzig."), 5);
    EXPECT_EQ(occurrences(out, "Im Moment ist der W-Modus an."), 4);
    EXPECT_EQ(occurrences(out, "Ganz, wie du es willst!\nSzene zweihundert."), 1);
    EXPECT_EQ(occurrences(out, "Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt."), 1);
    EXPECT_EQ(state.diceMode, 1);
  }
  TestConsole t{25, folder.path()};
  t.keys.setStep(1.1);
  t.keys.line("F").line("");
  GameState state;
  state.startUpReset();
  runTransfers(t.console, state, chanceTable(), Transfer::enter("200"));
  const std::string& out = t.transcript();
  EXPECT_EQ(occurrences(out, kHint1), 1) << out;
  EXPECT_EQ(occurrences(out, "Im Moment ist der W-Modus an."), 1) << out;
  EXPECT_EQ(state.diceHintShown, 1);
}

// A whole check through the scene: the automatic draw at a second found to
// give 65 fails the attack; in dice mode "4" succeeds.
TEST(DiceCheck, SceneEntersTheOutcomeDirectly) {
  const int second = kDraw65.second;
  TestConsole t;
  t.clock.set(second + 0.2);
  t.keys.setStep(0.01);
  t.keys.line("1");
  GameState state;
  state.startUpReset();
  runTransfers(t.console, state, chanceTable(), Transfer::enter("99"));
  EXPECT_EQ(state.chanceValue, 65);
  EXPECT_NE(t.transcript().find("> 1\nVerloren.\n"), std::string::npos) << t.transcript();

  TestConsole d;
  d.keys.line("1").line("4");
  GameState dice;
  dice.startUpReset();
  dice.diceMode = 1;
  runTransfers(d.console, dice, chanceTable(), Transfer::enter("99"));
  EXPECT_NE(d.transcript().find(std::string("> 1\n\n") + kDieQuestion + "\n> 4\nGewonnen.\n"), std::string::npos)
      << d.transcript();
}

}  // namespace
}  // namespace mk
