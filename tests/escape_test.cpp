// Play-throughs of the escape: the lift code, the attack on the chief
// physician, the lift and the way to the gate.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/test_backend.h"
#include "console/utf8.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"
#include "story/state.h"
#include "tests/play_support.h"

namespace mk {
namespace {

// Text of the wrong-code notice. The tests count how many lines hold it and find its row to check
// its colours and where it sits.
constexpr std::string_view kNotice = "FALSCHER CODE!";
// First row of the dice hint. The menu tests count it to show that the hint appears once per run,
// however many chance menus follow.
constexpr std::string_view kHintRow = " [Hinweis: Ab jetzt kannst Du das Spiel auch mit Würfeln spielen.";
constexpr std::string_view kQuitQuestion = "Wirklich das Spiel beenden?";
// Shown only when the chief is knocked out. The attack test finds it once, and the calm run from
// 225 finds it nowhere.
constexpr std::string_view kKillingLine =
    "Mit einem Mord in der Akte willst du hier nun wirklich nicht erwischt werden.";

// The instruction of each puzzle stage; its second line tells the stages apart.
struct Stage {
  // id is the scene id. first and second are the two rows of that scene's code instruction, in the
  // order they are printed.
  std::string_view id, first, second;
};
// The three second rows differ in wording or brackets. So counting a second row shows which stage
// is on screen.
constexpr Stage kStages[] = {
    {"225", "[Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es", "einfach nicht weißt.]"},
    {"230", "[Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es immer noch", "nicht weißt.]"},
    {"231", "(Gib nun den vierstelligen Code ein, oder gib 0 ein, wenn Du es immer noch", "nicht weißt.)"},
};
// Linear lookup by scene id. The "?" fallback is never reached by the shown calls, because each id
// passed in is one of the three stages.
std::string_view stageMarker(std::string_view id) {
  for (const Stage& s : kStages) {
    if (s.id == id) return s.second;
  }
  return "?";
}

// The answer is typed at once and its Enter comes at this clock reading, so
// the one-second hold of the wrong-code notice ends just after 1011.
constexpr double kAnswerAt = 1010.3;

// Each case types one answer with its Enter at kAnswerAt. "0" gives up and moves to the next
// stage, and 6325 and 1989 both open the lift. A wrong answer of four characters shows the notice;
// "ääää" is eight bytes but four characters, so length is counted in characters. Other lengths
// ("", "123", "19890", "x") return without the notice.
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
    // A known earlier id, so the checks below can tell whether each stage keeps currentScene or
    // overwrites it.
    p.state.currentScene = "224";  // as after the corridor's choice
    p.keys.text(c.answer).enterAt(kAnswerAt);
    p.run(c.stage);

    // The notice appears exactly once for a wrong four-character code and never otherwise.
    EXPECT_EQ(p.lines(kNotice), c.notice ? 1 : 0);
    if (c.notice) {
      const int r = p.row(kNotice);
      ASSERT_GT(r, 0);
      EXPECT_EQ(p.rowText(r), kNotice);
      // "FALSCHER CODE!" is 14 characters, so columns 1 to 14 cover exactly the notice.
      for (int col = 1; col <= 14; ++col) {
        EXPECT_EQ(p.cell(r, col).fg, kWhite);
        EXPECT_EQ(p.cell(r, col).bg, kRed);
      }
      EXPECT_NE(p.cell(r + 1, 1).bg, kRed);  // what follows is back on black
    }
    // A rejected answer goes back through the dispatcher. The instruction is therefore printed
    // twice (first showing and repeat), and both scene fields name the stage.
    if (c.next == c.stage) {
      EXPECT_EQ(p.lines(stageMarker(c.stage)), 2);
      EXPECT_EQ(p.state.nextScene, c.stage);
      EXPECT_EQ(p.state.currentScene, c.stage);
      if (c.notice) {
        // The wait after the notice ends between 1011 and 1011.001. That is just past the first
        // whole second after the 1010.3 Enter, not at 1011.3.
        EXPECT_GT(p.clock.now(), 1011.0);
        EXPECT_LT(p.clock.now(), 1011.001);
      } else {
        // Without the notice nothing waits, so the clock stays at the Enter's reading.
        EXPECT_EQ(p.clock.now(), kAnswerAt);
      }
    } else if (c.next == "240") {
      EXPECT_EQ(p.state.currentScene, "240");
      EXPECT_EQ(p.lines("Im Lift"), 1);
    } else if (c.next == "232") {
      EXPECT_EQ(p.lines("> 1989"), 1);
      EXPECT_EQ(p.state.currentScene, "224");
    } else {
      // A give-up shows the next stage's instruction once. currentScene still holds the entry id
      // 224.
      EXPECT_EQ(p.lines(stageMarker(c.next)), 1);
      EXPECT_EQ(p.state.currentScene, "224");
    }
  }
}

// Each stage runs with no keys. Its two instruction rows are white, followed by two empty rows and
// then the light grey ">" prompt.
TEST(LiftCode, TheInstructionStandsInWhiteAboveTwoEmptyLinesAndThePrompt) {
  for (const Stage& s : kStages) {
    SCOPED_TRACE(s.id);
    Play p;
    p.run(s.id);
    // The ASSERT stops the case if the row is missing, because the checks below read rows r+1 to
    // r+4.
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

// Whether a quit word counts as a wrong code depends on the stage. At 225, "ENDE" and "ende" show
// the notice; at 230 no spelling does; at 231 "Ende" does. Every case still reaches the quit
// question once.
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
      // at gives positions in the output, so the notice must be printed before the quit question.
      EXPECT_LT(p.at(kNotice), p.at(kQuitQuestion));
    }
  }
}

// Entries 224, 226 and 229 reach the "Vor dem Lift" scene with currentScene unchanged. For 225,
// "x" goes to the dispatcher, which sets the id, and the two give-ups keep it.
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
    // At least once rather than exactly once, because at 225 the dispatcher shows the scene again
    // after "x".
    EXPECT_GE(p.lines("Vor dem Lift"), 1);
    EXPECT_EQ(p.state.currentScene, c.current);
  }
}

// The empty line ends the attack's pause, and then two give-ups follow. No clear happens, so the
// lift's heading lands below the attack text.
TEST(LiftCode, AfterTheAttackTheLiftFollowsBelowAndKnowsWhatHappened) {
  Play p;
  p.keys.setStep(1.6);
  p.keys.line("").line("0").line("0");
  p.run("229");
  EXPECT_EQ(p.state.chiefKnockedOut, 1);
  // clearsAt is empty: the screen was never cleared during this run.
  EXPECT_TRUE(p.display.clearsAt.empty());
  const int bar = p.row("Vor dem Lift");
  ASSERT_GT(bar, 3);
  // The heading bar reaches column 80 in light grey. It has one empty row above it, and the pause
  // prompt two rows above it.
  EXPECT_EQ(p.cell(bar, 80).bg, kLightGrey);
  EXPECT_EQ(p.rowText(bar - 1), "");
  EXPECT_TRUE(p.rowText(bar - 2).starts_with("[EINGABETASTE...]"));
  EXPECT_TRUE(p.onScreen("Du drückst zu"));
  EXPECT_EQ(p.lines(kKillingLine), 1);  // the second give-up mentions the killing

  // The same two give-ups from 225 reach the third stage once and never print the killing line.
  Play calm;  // the same stages with the chief unharmed
  calm.keys.line("0").line("0");
  calm.run("225");
  EXPECT_EQ(calm.lines("nicht weißt.)"), 1);
  EXPECT_EQ(calm.lines(kKillingLine), 0);
}

// At 231, "0" is entered at 1010.3 and a second Enter comes at 1020. The checks look at when each
// character of "> 1989" was printed and at the clear that the later Enter causes.
TEST(LiftCode, TheCodeTypesItselfOneDigitPerClockSecondThenTheLift) {
  Play p;
  p.keys.text("0").enterAt(kAnswerAt).enterAt(1020.0);
  p.run("231");

  // The code line sits between the give-up text and the pause prompt, each separated by one empty
  // line.
  EXPECT_NE(p.at("zweitausend minus elf.\n\n> 1989\n\n[EINGABETASTE...] "), std::string::npos);
  // "> " after the two-second hold, then a digit at each whole second.
  const std::u32string typed = U"> 1989";
  std::size_t start = 0;
  // Searches the printed cells for "> 1989". If there is no match, start runs past the end and the
  // ASSERT below fails.
  for (; start + typed.size() <= p.display.printed.size(); ++start) {
    std::size_t i = 0;
    while (i < typed.size() && p.display.printed[start + i].ch == typed[i]) ++i;
    if (i == typed.size()) break;
  }
  ASSERT_LE(start + typed.size(), p.display.printed.size());
  // Worked timing: ">" and the space come just after 1012, then "1" after 1013 and one digit per
  // second up to "9" after 1016. Each time must fall within a millisecond of its whole second.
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

// --- The scene graph ---------------------------------------------------------

// Every edge of the escape: scene, answers and flags to the scene it leads
// to. Answers beyond the first go to the die question or a later pause.
TEST(EscapeGraph, EveryAnswerLeadsWhereTheEscapeSays) {
  const Flags none{};
  // chiefOut starts a case with the chief already knocked out.
  const Flags chiefOut{.chiefKnockedOut = 1};
  // dice turns dice mode on and marks the hint as already shown. The second answer of these cases
  // is then read as the die value.
  const Flags dice{.diceMode = 1, .diceHintShown = 1};
  // The attack's draw: the Enter of "1" falls into a second of known value.
  const Flags drew64{.clock = kDraw64.second - 5.0, .answerAt = kDraw64.second + 0.3};
  const Flags drew65{.clock = kDraw65.second - 5.0, .answerAt = kDraw65.second + 0.3};
  const Flags drew0{.clock = kDraw0.second - 5.0, .answerAt = kDraw0.second + 0.3};
  const Flags drewLargest{.clock = kDrawLargest.second - 5.0, .answerAt = kDrawLargest.second + 0.3};
  // Each entry is a scene, its answers, its starting flags and the scene expected at the end. By
  // die, 1, 3 and 6 lead to 228, and 2, 4 and 5 lead to 229.
  expectGraph({
      {"225", {"0"}, none, "230"},        {"225", {"6325"}, none, "240"},     {"230", {"0"}, none, "231"},
      {"230", {"6325"}, none, "240"},     {"231", {"0"}, none, "232"},        {"231", {"6325"}, none, "240"},
      {"231", {"0"}, chiefOut, "232"},    {"232", {""}, none, "240"},         {"226", {"1"}, none, "225"},
      {"226", {"2"}, none, "227"},        {"227", {"1"}, drew64, "229"},      {"227", {"1"}, drew65, "228"},
      {"227", {"1"}, drew0, "229"},       {"227", {"1"}, drewLargest, "228"}, {"227", {"1", "1"}, dice, "228"},
      {"227", {"1", "2"}, dice, "229"},   {"227", {"1", "3"}, dice, "228"},   {"227", {"1", "4"}, dice, "229"},
      {"227", {"1", "5"}, dice, "229"},   {"227", {"1", "6"}, dice, "228"},   {"228", {""}, none, "200"},
      {"229", {""}, none, "225"},         {"240", {"1"}, chiefOut, "241"},    {"240", {"1"}, none, "242"},
      {"240", {"2"}, none, "243"},        {"240", {"2"}, chiefOut, "243"},    {"241", {""}, chiefOut, "244"},
      {"242", {""}, none, "200"},         {"243", {"1"}, none, "260"},        {"243", {"1"}, dice, "260"},
      {"244", {"1"}, none, "280"},        {"244", {"1"}, dice, "280"},
  });
}

// Every scene of the escape as the catalogue lays it out, up to its prompt,
// its pause or its chance menu.
TEST(EscapeLayout, EverySceneOpensSpeaksAndWaitsAsTheCatalogueSays) {
  using S = LayoutCase::Speech;
  const Flags none{};
  const Flags chiefOut{.chiefKnockedOut = 1};
  // Each case names a scene, its flags and the expected counts of opening lines, heading, and
  // lines before the list, prompt or pause, plus speech and extra colours. expectLayout compares
  // these with the scene.
  const LayoutCase cases[] = {
      // The nurse's remembered words are light green inside single quotes.
      {.scene = "225", .opening = 0, .heading = "Vor dem Lift", .beforePrompt = 2, .speech = S::kNone,
       .otherColours = {kLightGreen}},
      {.scene = "230", .opening = 0, .beforePrompt = 2, .speech = S::kNone, .otherColours = {kLightGreen}},
      {.scene = "231", .flags = none, .beforePrompt = 2, .speech = S::kNone},
      {.scene = "231", .flags = chiefOut, .beforePrompt = 2, .speech = S::kNone},
      {.scene = "232", .beforePause = 1},
      {.scene = "226", .opening = 1, .beforeList = 1, .beforePrompt = 1, .speech = S::kSome},
      {.scene = "227", .opening = 1, .beforePrompt = 1, .promptColour = kLightGreen, .speech = S::kSome},
      {.scene = "228", .opening = 1, .beforePause = 2, .speech = S::kSome},
      {.scene = "229", .opening = 1, .beforePause = 1, .speech = S::kNone},
      {.scene = "240", .flags = none, .opening = 0, .heading = "Im Lift", .beforeList = 1, .beforePrompt = 1},
      {.scene = "240", .flags = chiefOut, .opening = 0, .heading = "Im Lift", .beforeList = 1, .beforePrompt = 1},
      {.scene = "241", .flags = chiefOut, .opening = 1, .beforePause = 1},
      {.scene = "242", .opening = 1, .beforePause = 1},
      {.scene = "243", .opening = 1, .beforePrompt = 0},
      {.scene = "244", .opening = 1, .beforePrompt = 0},
  };
  for (const LayoutCase& want : cases) expectLayout(want);
}

// Any other answer at a scene with a prompt goes to the global commands with
// the scene's own id as the next scene.
TEST(EscapeGraph, OtherAnswersHandTheSceneItselfOver) {
  struct Case {
    const char* scene;
    const char* answer;
  };
  const Case cases[] = {{"225", "x"}, {"225", "1234"}, {"230", "ende"}, {"231", "12"}, {"226", "3"},
                        {"227", "2"}, {"240", "3"},    {"240", "0"},    {"243", "2"},  {"244", "W"}};
  for (const Case& c : cases) {
    // hop runs the scene with one answer. Any answer the scene itself does not take, even "0" at
    // 240 or "ende" at 230, is handed to the commands with the scene as target.
    const Hop h = hop(c.scene, {c.answer});
    EXPECT_EQ(h.kind, Transfer::Kind::kCommands) << c.scene << " <- " << c.answer;
    EXPECT_EQ(h.target, c.scene) << c.answer;
  }
}

TEST(Attack, TheDrawDecidesAtTheBoundary) {
  struct Case {
    KnownDraw draw;
    std::string_view outcome;
    int knockedOut;
  };
  const Case cases[] = {{kDraw64, "229", 1}, {kDraw65, "228", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw.value);
    const double second = c.draw.second;
    // Each draw decides one side. 64 knocks the chief out and leads to 229; 65 leaves him unharmed
    // and leads to 228.
    Play p;
    // Enter just before the second: the draw gate waits into it.
    p.keys.text("1").enterAt(second - 0.4);
    p.run("227");
    // chanceValue keeps the draw, which checks that the draw came from the intended second.
    EXPECT_EQ(p.state.chanceValue, c.draw.value);
    EXPECT_EQ(p.state.currentScene, c.outcome);
    EXPECT_EQ(p.state.chiefKnockedOut, c.knockedOut);
  }
}

TEST(Attack, TheDieDecidesEveryValue) {
  // Indexed by die value. Entry 0 is a placeholder and is never used.
  const std::string_view outcome[] = {"", "228", "229", "228", "229", "229", "228"};
  for (int die = 1; die <= 6; ++die) {
    SCOPED_TRACE(die);
    Play p;
    p.state.diceMode = 1;
    // "1" chooses the attack; the second line answers the die question.
    p.keys.line("1").line(std::to_string(die));
    p.run("227");
    EXPECT_EQ(p.lines("Würfele einmal. Welche Zahl hast Du gewürfelt?"), 1);
    EXPECT_EQ(p.state.currentScene, outcome[die]);
    // The chief counts as knocked out exactly when the outcome is 229.
    EXPECT_EQ(p.state.chiefKnockedOut, outcome[die] == "229" ? 1 : 0);
  }
}

// The chance menu at each site of the escape, with the hint due or spent and
// in each dice mode: the empty lines around hint, mode line and menu, their
// colours, and the prompt's place and colour.
TEST(ChanceMenus, EverySiteLaysOutHintModeLineMenuAndPrompt) {
  struct Site {
    const char* scene;
    // beforePrompt is the number of empty rows between the menu's last row and the prompt. prompt
    // is the prompt's colour.
    int beforePrompt;
    Colour prompt;
  };
  const Site sites[] = {{"227", 1, kLightGreen}, {"243", 0, kLightGrey}, {"244", 0, kLightGrey}};
  // hintShown and diceMode are the flags the menu starts with. A before* value of -1 marks a row
  // that must be absent, and the others count empty rows just above that row.
  struct Variant {
    std::int32_t hintShown, diceMode;
    const char* modeLine;  // nullptr: none
    Colour modeFg, modeBg;
    int beforeHint, beforeMode, beforeMenu;
  };
  // With dice mode 2 there is no mode line; the blank rows before the menu grow to 3, or 4 once
  // the hint is spent. A spent hint also turns the mode line from white on blue to light grey on
  // black, with two blank rows above it.
  const Variant variants[] = {
      {0, 0, "Im Moment ist der W-Modus aus.", kWhite, kBlue, 1, 1, 1},
      {0, 1, "Im Moment ist der W-Modus an.", kWhite, kBlue, 1, 1, 1},
      {0, 2, nullptr, kBlack, kBlack, 1, -1, 3},
      {1, 0, "Im Moment ist der W-Modus aus.", kLightGrey, kBlack, -1, 2, 1},
      {1, 1, "Im Moment ist der W-Modus an.", kLightGrey, kBlack, -1, 2, 1},
      {1, 2, nullptr, kBlack, kBlack, -1, -1, 4},
  };
  const std::string hintRows[] = {
      " [Hinweis: Ab jetzt kannst Du das Spiel auch mit Würfeln spielen.",
      "  Wenn Du Würfel parat hast, dann gib bitte W ein.",
      "  Ansonsten entscheidet der automatische Zufallsgenerator.]",
  };
  for (const Site& site : sites) {
    for (const Variant& v : variants) {
      SCOPED_TRACE(std::string(site.scene) + " hint shown " + std::to_string(v.hintShown) + " dice mode " +
                   std::to_string(v.diceMode));
      // With no answers, hop returns the layout up to and including the prompt.
      const Hop h = hop(site.scene, {}, {.diceMode = v.diceMode, .diceHintShown = v.hintShown});
      std::vector<std::string> texts;
      for (const StyledLine& l : h.layout) texts.push_back(l.text());
      // Index of the first line starting with the prefix, or -1 if no line does.
      const auto find = [&](std::string_view start) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
          if (texts[i].starts_with(start)) return static_cast<int>(i);
        }
        return -1;
      };
      // Counts the empty lines directly above index i and stops at the first non-empty line or at
      // the top.
      const auto emptiesBefore = [&](int i) {
        int n = 0;
        while (i - 1 - n >= 0 && texts[static_cast<std::size_t>(i - 1 - n)].empty()) ++n;
        return n;
      };
      const int hint = find(" [Hinweis:");
      if (v.beforeHint < 0) {
        EXPECT_EQ(hint, -1);
      } else {
        ASSERT_GE(hint, 0);
        EXPECT_EQ(emptiesBefore(hint), v.beforeHint);
        for (int r = 0; r < 3; ++r) {
          const StyledLine& row = h.layout[static_cast<std::size_t>(hint + r)];
          EXPECT_EQ(row.text(), hintRows[r]);
          // Each hint row is one white-on-blue run padded with spaces to 80 columns. The padding
          // uses decoded characters, so "ü" counts once and not as two bytes.
          const std::vector<ColourRun> whole = {{hintRows[r] + std::string(80 - decodeUtf8(hintRows[r]).size(), ' '),
                                                 kWhite, kBlue}};
          EXPECT_EQ(row.runs(), whole) << "hint row " << r;
        }
      }
      const int mode = find("Im Moment");
      if (v.modeLine == nullptr) {
        EXPECT_EQ(mode, -1);
      } else {
        ASSERT_GE(mode, 0);
        EXPECT_EQ(texts[static_cast<std::size_t>(mode)], v.modeLine);
        EXPECT_EQ(emptiesBefore(mode), v.beforeMode);
        for (const ColourRun& run : h.layout[static_cast<std::size_t>(mode)].runs()) {
          // Runs of only spaces are skipped, so the padding's colours are not checked.
          if (run.text.find_first_not_of(' ') == std::string::npos) continue;
          EXPECT_EQ(run.fg, v.modeFg);
          EXPECT_EQ(run.bg, v.modeBg);
        }
      }
      const int menu = find("-> W. Würfeleinstellungen");
      ASSERT_GE(menu, 0);
      EXPECT_EQ(emptiesBefore(menu), v.beforeMenu);
      // The menu's second row must exist before it is read.
      ASSERT_LT(static_cast<std::size_t>(menu) + 1, texts.size());
      EXPECT_EQ(texts[static_cast<std::size_t>(menu) + 1], "-> 1. Spiel fortsetzen");
      for (int r = menu; r <= menu + 1; ++r) {
        for (const Cell& c : h.layout[static_cast<std::size_t>(r)].cells) EXPECT_EQ(c.fg, kLightGrey);
      }
      const int prompt = static_cast<int>(texts.size()) - 1;
      EXPECT_EQ(texts.back(), ">");
      // The gap between the menu's second row and the prompt is counted by position. The next line
      // checks that those rows really are empty.
      EXPECT_EQ(prompt - (menu + 1) - 1, site.beforePrompt);
      EXPECT_EQ(emptiesBefore(prompt), site.beforePrompt);
      EXPECT_EQ(h.layout.back().cells.front().fg, site.prompt);
    }
  }
}

// The hint flag is set at the first chance menu and the hint appears once per run. The mode line
// repeats at every menu: twice when 243 is shown again, and three times on the long route via 241
// to 244 shown twice.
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
    // The hint row fills the screen to column 80 in white on blue.
    EXPECT_EQ(p.cell(r, 80).fg, kWhite);
    EXPECT_EQ(p.cell(r, 80).bg, kBlue);
  }
}

TEST(ChanceMenus, AnswersOtherThanOneComeBackAndOneGoesToTheGate) {
  struct Case {
    std::string_view scene, answer, next;
    int emptyRows;  // between the answer and the scene's text shown again
  };
  // emptyRows differs by site: 227 leaves two empty rows before its repeat, 243 and 244 one. A "1"
  // leaves the menu for 261 or 281.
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
    // Only repeated scenes are checked further.
    if (c.next != c.scene) continue;
    EXPECT_EQ(p.state.nextScene, c.scene);
    // The echoed answer "> x" marks where the repeat starts. The rows below it must be empty up to
    // the scene's text.
    const int r = p.row("> " + std::string(c.answer));
    ASSERT_GT(r, 0);
    for (int i = 1; i <= c.emptyRows; ++i) EXPECT_EQ(p.rowText(r + i), "") << i;
    EXPECT_NE(p.rowText(r + c.emptyRows + 1), "");
  }
}

// With the chief knocked out, the first option mentions the dead chief and leads to 241; unharmed,
// it leads to 242. With the value 2 neither applies: 240 hands itself back, so both labels show
// twice.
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

// Both failures reach the pause and then scene 200. With secondPass set, the run continues into
// that second morning.
TEST(Escape, FailuresEndInTheNextMorning) {
  struct Case {
    std::string_view entry;
    int diceMode;
    std::vector<std::string_view> answers;
    std::string_view failureText;
  };
  const Case cases[] = {
      {"227", 1, {"1", "3", ""}, "Schwester! Eine Spritze, sofort! Die große!"},
      {"240", 0, {"1", ""}, "Drei Wochen später..."},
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
    // Two clears come after the failure text: the failure's own clear and the second morning's.
    for (std::size_t at : p.display.clearsAt) clearsAfter += at > failure ? 1 : 0;
    EXPECT_EQ(clearsAfter, 2);
    // The run ends in 200, headed "Zimmer (im Bett)", with the failure text no longer on screen.
    EXPECT_EQ(p.state.currentScene, "200");
    EXPECT_EQ(p.rowText(1), "Zimmer (im Bett)");
    EXPECT_FALSE(p.onScreen(c.failureText));
  }
}

TEST(Escape, NoLineIsWiderThanTheScreen) {
  const std::string_view ids[] = {"225", "226", "227", "228", "229", "230", "231",
                                  "232", "240", "241", "242", "243", "244"};
  // Each scene runs once with the chief unharmed and once knocked out, since some texts depend on
  // it. layoutFaults must report nothing for either run.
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
