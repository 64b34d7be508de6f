// Play-throughs of the escape: the lift code, the attack on the chief
// physician, the lift and the way to the gate.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/test_backend.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"
#include "story/state.h"
#include "tests/play_support.h"

namespace mk {
namespace {

constexpr std::string_view kNotice = "FALSCHER CODE!";
constexpr std::string_view kHintRow = " [Hinweis: Ab jetzt kannst Du das Spiel auch mit Würfeln spielen.";
constexpr std::string_view kQuitQuestion = "Wirklich das Spiel beenden?";
constexpr std::string_view kKillingLine =
    "Mit einem Mord in der Akte willst du hier nun wirklich nicht erwischt werden.";

// The instruction of each puzzle stage; its second line tells the stages apart.
struct Stage {
  std::string_view id, first, second;
};
constexpr Stage kStages[] = {
    {"225", "[Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es", "einfach nicht weißt.]"},
    {"230", "[Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es immer noch", "nicht weißt.]"},
    {"231", "(Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es immer noch", "nicht weißt.)"},
};
std::string_view stageMarker(std::string_view id) {
  for (const Stage& s : kStages) {
    if (s.id == id) return s.second;
  }
  return "?";
}

// The answer is typed at once and its Enter comes at this clock reading, so
// the one-second hold of the wrong-code notice ends just after 1011.
constexpr double kAnswerAt = 1010.3;

TEST(LiftCode, EveryStageTakesGiveUpBothCodesAndShowsTheNoticeForWrongCodes) {
  struct Case {
    std::string_view stage, answer;
    bool notice;
    std::string_view next;  // the stage itself: shown again through the dispatcher
  };
  const Case cases[] = {
      {"225", "0", false, "230"},    {"225", "6325", false, "240"}, {"225", "1989", false, "240"},
      {"225", "1234", true, "225"},  {"225", "ääää", true, "225"},  {"225", "123", false, "225"},
      {"225", "", false, "225"},     {"230", "0", false, "231"},    {"230", "6325", false, "240"},
      {"230", "1989", false, "240"}, {"230", "1988", true, "230"},  {"230", "19890", false, "230"},
      {"231", "0", false, "232"},    {"231", "6325", false, "240"}, {"231", "1989", false, "240"},
      {"231", "6352", true, "231"},  {"231", "x", false, "231"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " <- \"" + std::string(c.answer) + "\"");
    Play p;
    p.state.currentScene = "224";  // as after the corridor's choice
    p.keys.text(c.answer).enterAt(kAnswerAt);
    p.run(c.stage);

    EXPECT_EQ(p.lines(kNotice), c.notice ? 1 : 0);
    if (c.notice) {
      const int r = p.row(kNotice);
      ASSERT_GT(r, 0);
      EXPECT_EQ(p.rowText(r), kNotice);
      for (int col = 1; col <= 14; ++col) {
        EXPECT_EQ(p.cell(r, col).fg, kWhite);
        EXPECT_EQ(p.cell(r, col).bg, kRed);
      }
      EXPECT_NE(p.cell(r + 1, 1).bg, kRed);  // what follows is back on black
    }
    if (c.next == c.stage) {
      EXPECT_EQ(p.lines(stageMarker(c.stage)), 2);
      EXPECT_EQ(p.state.nextScene, c.stage);
      EXPECT_EQ(p.state.currentScene, c.stage);
      if (c.notice) {
        EXPECT_GT(p.clock.now(), 1011.0);
        EXPECT_LT(p.clock.now(), 1011.001);
      } else {
        EXPECT_EQ(p.clock.now(), kAnswerAt);
      }
    } else if (c.next == "240") {
      EXPECT_EQ(p.state.currentScene, "240");
      EXPECT_EQ(p.lines("Im Lift"), 1);
    } else if (c.next == "232") {
      EXPECT_EQ(p.lines("> 1989"), 1);
      EXPECT_EQ(p.state.currentScene, "224");
    } else {
      EXPECT_EQ(p.lines(stageMarker(c.next)), 1);
      EXPECT_EQ(p.state.currentScene, "224");
    }
  }
}

TEST(LiftCode, TheInstructionStandsInWhiteAboveTwoEmptyLinesAndThePrompt) {
  for (const Stage& s : kStages) {
    SCOPED_TRACE(s.id);
    Play p;
    p.run(s.id);
    const int r = p.row(s.first);
    ASSERT_GT(r, 0);
    EXPECT_EQ(p.rowText(r), s.first);
    EXPECT_EQ(p.rowText(r + 1), s.second);
    EXPECT_EQ(p.cell(r, 1).fg, kWhite);
    EXPECT_EQ(p.cell(r + 1, 1).fg, kWhite);
    EXPECT_EQ(p.rowText(r + 2), "");
    EXPECT_EQ(p.rowText(r + 3), "");
    EXPECT_EQ(p.rowText(r + 4), ">");
    EXPECT_EQ(p.cell(r + 4, 1).fg, kLightGrey);
  }
}

TEST(LiftCode, QuitWordsReachTheQuitQuestionWithTheNoticeOnlyWhereTheyCountAsCodes) {
  struct Case {
    std::string_view stage, answer;
    bool notice;
  };
  const Case cases[] = {
      {"225", "ENDE", true}, {"225", "ende", true}, {"230", "ENDE", false},
      {"230", "ende", false}, {"230", "Ende", false}, {"231", "Ende", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stage) + " <- " + std::string(c.answer));
    Play p;
    p.keys.text(c.answer).enterAt(kAnswerAt);
    p.run(c.stage);
    EXPECT_EQ(p.lines(kNotice), c.notice ? 1 : 0);
    ASSERT_EQ(p.lines(kQuitQuestion), 1);
    if (c.notice) {
      EXPECT_LT(p.at(kNotice), p.at(kQuitQuestion));
    }
  }
}

TEST(LiftCode, TheLiftKeepsTheSceneIdOfWhateverCameBefore) {
  struct Case {
    std::string_view entry;
    std::vector<std::string_view> answers;
    std::string_view current;
  };
  const Case cases[] = {
      {"224", {"1"}, "224"},
      {"226", {"1"}, "226"},
      {"229", {""}, "229"},  // after the attack's pause
      // shown again by the dispatcher, which sets it; the later stages keep it
      {"225", {"x", "0", "0"}, "225"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Play p;
    p.keys.setStep(1.6);
    for (std::string_view a : c.answers) p.keys.line(a);
    p.run(c.entry);
    EXPECT_GE(p.lines("Vor dem Lift"), 1);
    EXPECT_EQ(p.state.currentScene, c.current);
  }
}

TEST(LiftCode, AfterTheAttackTheLiftFollowsBelowAndKnowsWhatHappened) {
  Play p;
  p.keys.setStep(1.6);
  p.keys.line("").line("0").line("0");
  p.run("229");
  EXPECT_EQ(p.state.chiefKnockedOut, 1);
  EXPECT_TRUE(p.display.clearsAt.empty());
  const int bar = p.row("Vor dem Lift");
  ASSERT_GT(bar, 3);
  EXPECT_EQ(p.cell(bar, 80).bg, kLightGrey);
  EXPECT_EQ(p.rowText(bar - 1), "");
  EXPECT_TRUE(p.rowText(bar - 2).starts_with("[EINGABETASTE...]"));
  EXPECT_TRUE(p.onScreen("Du drückst zu"));
  EXPECT_EQ(p.lines(kKillingLine), 1);  // the second give-up mentions the killing

  Play calm;  // the same stages with the chief unharmed
  calm.keys.line("0").line("0");
  calm.run("225");
  EXPECT_EQ(calm.lines("nicht weißt.)"), 1);
  EXPECT_EQ(calm.lines(kKillingLine), 0);
}

TEST(LiftCode, TheCodeTypesItselfOneDigitPerClockSecondThenTheLift) {
  Play p;
  p.keys.text("0").enterAt(kAnswerAt).enterAt(1020.0);
  p.run("231");

  EXPECT_NE(p.at("zweitausend minus elf.\n\n> 1989\n\n[EINGABETASTE...] "), std::string::npos);
  // "> " after the two-second hold, then a digit at each whole second.
  const std::u32string typed = U"> 1989";
  std::size_t start = 0;
  for (; start + typed.size() <= p.display.printed.size(); ++start) {
    std::size_t i = 0;
    while (i < typed.size() && p.display.printed[start + i].ch == typed[i]) ++i;
    if (i == typed.size()) break;
  }
  ASSERT_LE(start + typed.size(), p.display.printed.size());
  const double expected[] = {1012, 1012, 1013, 1014, 1015, 1016};
  for (std::size_t i = 0; i < typed.size(); ++i) {
    EXPECT_GT(p.display.printed[start + i].at, expected[i]) << i;
    EXPECT_LT(p.display.printed[start + i].at, expected[i] + 0.001) << i;
  }
  // The Enter clears the screen and the lift starts at the top.
  EXPECT_EQ(p.display.clearsAt.size(), 1u);
  EXPECT_EQ(p.rowText(1), "Im Lift");
  EXPECT_EQ(p.state.currentScene, "240");
}

// The first whole clock second, from `from` on, whose draw gives `value`,
// found with the same seeding the game uses.
double secondDrawing(int value, double from) {
  TestConsole probe;
  for (double s = from; s < from + 1e6; s += 1.0) {
    probe.console.seedRandom(s);
    if (probe.console.randomDraw() * 100 / 32768 == value) return s;
  }
  ADD_FAILURE() << "no second draws " << value;
  return from;
}

TEST(Attack, TheDrawDecidesAtTheBoundary) {
  struct Case {
    int value;
    std::string_view outcome;
    int knockedOut;
  };
  const Case cases[] = {{64, "229", 1}, {65, "228", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const double second = secondDrawing(c.value, 2000.0);
    Play p;
    // Enter just before the second: the draw gate waits into it.
    p.keys.text("1").enterAt(second - 0.4);
    p.run("227");
    EXPECT_EQ(p.state.chanceValue, c.value);
    EXPECT_EQ(p.state.currentScene, c.outcome);
    EXPECT_EQ(p.state.chiefKnockedOut, c.knockedOut);
  }
}

TEST(Attack, TheDieDecidesEveryValue) {
  const std::string_view outcome[] = {"", "228", "229", "228", "229", "229", "228"};
  for (int die = 1; die <= 6; ++die) {
    SCOPED_TRACE(die);
    Play p;
    p.state.diceMode = 1;
    p.keys.line("1").line(std::to_string(die));
    p.run("227");
    EXPECT_EQ(p.lines("Würfele einmal. Welche Zahl hast Du gewürfelt?"), 1);
    EXPECT_EQ(p.state.currentScene, outcome[die]);
    EXPECT_EQ(p.state.chiefKnockedOut, outcome[die] == "229" ? 1 : 0);
  }
}

TEST(ChanceMenus, TheDiceHintComesOnlyAtTheFirstMenuOfARun) {
  struct Case {
    std::string_view entry;
    std::vector<std::string_view> answers;
    int modeLines;
    std::string_view last;
  };
  const Case cases[] = {
      {"227", {}, 1, "227"},
      {"243", {}, 1, "243"},
      {"244", {}, 1, "244"},
      {"243", {"x"}, 2, "243"},
      // attack by die, the lift by code, then on foot or by car
      {"227", {"1", "2", "", "1989", "2"}, 2, "243"},
      {"227", {"1", "5", "", "6325", "1", "", "x"}, 3, "244"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " then " + std::to_string(c.answers.size()) + " answers");
    Play p;
    p.state.diceMode = 1;
    p.keys.setStep(1.6);
    for (std::string_view a : c.answers) p.keys.line(a);
    p.run(c.entry);
    EXPECT_EQ(p.state.currentScene, c.last);
    EXPECT_EQ(p.state.diceHintShown, 1);
    EXPECT_EQ(p.lines(kHintRow), 1);
    EXPECT_EQ(p.lines("Im Moment ist der W-Modus an."), c.modeLines);
    const int r = p.row(kHintRow);
    ASSERT_GT(r, 0);
    EXPECT_EQ(p.cell(r, 80).fg, kWhite);
    EXPECT_EQ(p.cell(r, 80).bg, kBlue);
  }
}

TEST(ChanceMenus, AnswersOtherThanOneComeBackAndOneGoesToTheGate) {
  struct Case {
    std::string_view scene, answer, next;
    int emptyRows;  // between the answer and the scene's text shown again
  };
  const Case cases[] = {
      {"227", "x", "227", 2}, {"243", "x", "243", 1}, {"244", "x", "244", 1},
      {"243", "1", "261", 0}, {"244", "1", "281", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " <- " + std::string(c.answer));
    Play p;
    p.state.diceMode = 1;  // so the gate asks for the die and waits there
    p.keys.line(c.answer);
    p.run(c.scene);
    EXPECT_EQ(p.state.currentScene, c.next);
    if (c.next != c.scene) continue;
    EXPECT_EQ(p.state.nextScene, c.scene);
    const int r = p.row("> " + std::string(c.answer));
    ASSERT_GT(r, 0);
    for (int i = 1; i <= c.emptyRows; ++i) EXPECT_EQ(p.rowText(r + i), "") << i;
    EXPECT_NE(p.rowText(r + c.emptyRows + 1), "");
  }
}

TEST(Lift, TheFirstChoiceFollowsWhatBecameOfTheChief) {
  struct Case {
    int knockedOut;
    std::string_view label, next;
  };
  const Case cases[] = {
      {1, "-> 1. Zurück ins Büro rennen und dem (toten) Chefarzt den", "241"},
      {0, "-> 1. Zurückrennen, den Chefarzt suchen und ihm den", "242"},
      {2, "-> 1. Zurückrennen, den Chefarzt suchen und ihm den", "240"},  // no target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knockedOut);
    Play p;
    p.state.chiefKnockedOut = c.knockedOut;
    p.keys.line("1");
    p.run("240");
    EXPECT_EQ(p.lines(c.label), c.next == "240" ? 2 : 1);
    EXPECT_EQ(p.lines("-> 2. Zu Fuß zum Wald rennen"), c.next == "240" ? 2 : 1);
    EXPECT_EQ(p.state.currentScene, c.next);
  }
}

TEST(Escape, FailuresEndInTheNextMorning) {
  struct Case {
    std::string_view entry;
    int diceMode;
    std::vector<std::string_view> answers;
    std::string_view failureText;
  };
  const Case cases[] = {
      {"227", 1, {"1", "3", ""}, "Schwester! Eine Spritze, sofort! Die große!"},
      {"240", 0, {"1", ""}, "Drei Wochen später ..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Play p;
    p.state.secondPass = 1;  // the morning has been played once
    p.state.diceMode = c.diceMode;
    p.keys.setStep(1.6);
    for (std::string_view a : c.answers) p.keys.line(a);
    p.run(c.entry);
    const std::size_t failure = p.at(c.failureText);
    ASSERT_NE(failure, std::string::npos);
    // The failure clears the screen, and so does the second morning itself.
    int clearsAfter = 0;
    for (std::size_t at : p.display.clearsAt) clearsAfter += at > failure ? 1 : 0;
    EXPECT_EQ(clearsAfter, 2);
    EXPECT_EQ(p.state.currentScene, "200");
    EXPECT_EQ(p.rowText(1), "Zimmer (im Bett)");
    EXPECT_FALSE(p.onScreen(c.failureText));
  }
}

TEST(Escape, NoLineIsWiderThanTheScreen) {
  const std::string_view ids[] = {"225", "226", "227", "228", "229", "230", "231",
                                  "232", "240", "241", "242", "243", "244"};
  for (int knockedOut = 0; knockedOut <= 1; ++knockedOut) {
    for (std::string_view id : ids) {
      Play p;
      p.state.chiefKnockedOut = knockedOut;
      p.run(id);
      EXPECT_EQ(p.console.layoutFaults(), std::vector<std::string>{}) << id;
    }
  }
}

}  // namespace
}  // namespace mk
