// Play-through tests of the morning on the ward ("200" to "224"): the first
// screen of the game, every way back to the next morning, the flags the
// morning sets, and the layout of every scene in every variant.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"
#include "tests/play_support.h"

namespace mk {
namespace {

constexpr std::string_view kBedBar = "Zimmer (im Bett)";
constexpr std::string_view kPauseLabel = "[EINGABETASTE...]";
constexpr std::string_view kTitleCapitals = " M O N D K I E S E L R U F";
constexpr std::string_view kTitleSmall = "  m o n d k i e s e l r u f";

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The Enters of the first morning's two pauses ("200" and "201").
const std::vector<std::string> kFirstMorningPauses = {"", ""};
// The Enter of a next-morning return and the one of the later "200".
const std::vector<std::string> kReturnAndLaterAlarm = {"", ""};

// --- The first screen ---------------------------------------------------------------

TEST(Morning, FirstScreenIsTheAlarmClockThenTheTitleThenTheFirstPrompt) {
  Play p(kFirstMorningPauses);
  p.start();
  const Screen& s = p.screen();

  // The bar fills the top row of the cleared screen, black on light grey.
  EXPECT_EQ(s.rowText(1), kBedBar);
  for (int c = 1; c <= Screen::kColumns; ++c) {
    EXPECT_EQ(s.cell(1, c).fg, kBlack) << c;
    EXPECT_EQ(s.cell(1, c).bg, kLightGrey) << c;
  }

  // The first rattle: 13 + 18 characters, then the third burst of 53 and the
  // closing quote on a line of their own; quotes grey, bursts light green.
  ASSERT_EQ(displayWidth(s.rowText(2)), 32u);
  ASSERT_EQ(displayWidth(s.rowText(3)), 54u);
  EXPECT_EQ(s.cell(2, 1).ch, U'"');
  EXPECT_EQ(s.cell(2, 1).fg, kLightGrey);
  for (int c = 2; c <= 32; ++c) EXPECT_EQ(s.cell(2, c).fg, kLightGreen) << c;
  EXPECT_EQ(s.cell(2, 15).ch, U' ');  // the second burst begins with a blank
  EXPECT_EQ(s.cell(3, 1).ch, U' ');
  for (int c = 1; c <= 53; ++c) EXPECT_EQ(s.cell(3, c).fg, kLightGreen) << c;
  EXPECT_EQ(s.cell(3, 54).ch, U'"');
  EXPECT_EQ(s.cell(3, 54).fg, kLightGrey);
  EXPECT_EQ(s.rowText(4), "");

  // The title follows the first pause below the old text: the first of two
  // empty lines ends the pause line.
  const int title = p.row(kTitleCapitals);
  ASSERT_GT(title, 4);
  EXPECT_EQ(s.rowText(title), kTitleCapitals);
  EXPECT_EQ(s.rowText(title + 1), kTitleSmall);
  EXPECT_EQ(s.rowText(title - 1), "");
  EXPECT_EQ(s.rowText(title - 2), kPauseLabel);
  EXPECT_EQ(s.rowText(title - 3), "");
  EXPECT_EQ(s.rowText(title - 4), "");
  EXPECT_EQ(p.rowsReading(kBedBar).size(), 1u);

  // The credit: two lines between empty ones, then the hints.
  EXPECT_EQ(s.rowText(title + 2), "");
  EXPECT_NE(s.rowText(title + 3), "");
  EXPECT_NE(s.rowText(title + 4), "");
  EXPECT_EQ(s.rowText(title + 5), "");
  EXPECT_EQ(s.rowText(title + 6), "Um während des Spiels zu speichern, geben Sie S oder SPEICHERN ein.");
  EXPECT_EQ(s.rowText(title + 7), "Um einen Spielstand zu laden, geben Sie bitte F oder FORTFAHREN ein.");
  EXPECT_GT(p.row("Um ein neues Spiel zu beginnen, gib bitte N oder NEU ein.", title), 0);

  // The first prompt is that of "202", one empty line under its list.
  EXPECT_EQ(p.state.currentScene, "202");
  EXPECT_EQ(p.state.secondPass, 0);
  EXPECT_EQ(s.rowText(s.cursorRow()), ">");
  EXPECT_EQ(s.rowText(s.cursorRow() - 1), "");
  EXPECT_TRUE(s.rowText(s.cursorRow() - 2).starts_with("-> 2. "));
  EXPECT_TRUE(p.console.layoutFaults().empty());
}

TEST(Morning, TitleScreenColoursTheBannerAndTheCommandWords) {
  Play p(kFirstMorningPauses);
  p.start();
  struct Mark {
    std::string_view rowPrefix;
    std::string_view word;
    Colour colour;
  };
  const Mark marks[] = {
      {kTitleCapitals, "M O N D", kWhite},
      {kTitleSmall, "m o n d", kRed},
      {"Um während", "Um während", kLightGrey},
      {"Um während", "S oder", kWhite},
      {"Um während", "oder", kLightGrey},
      {"Um während", "SPEICHERN", kWhite},
      {"Um während", "ein.", kLightGrey},
      {"Um einen Spielstand", "F oder", kWhite},
      {"Um einen Spielstand", "FORTFAHREN", kWhite},
      {"Um einen Spielstand", "ein.", kLightGrey},
      {"Um ein neues Spiel", "N oder", kWhite},
      {"Um ein neues Spiel", "NEU", kWhite},
      {"Um ein neues Spiel", "ein.", kLightGrey},
  };
  for (const Mark& m : marks) {
    const int row = p.row(m.rowPrefix);
    ASSERT_GT(row, 0) << m.rowPrefix;
    const int col = p.columnOf(row, m.word);
    ASSERT_GT(col, 0) << m.word;
    EXPECT_EQ(p.screen().cell(row, col).fg, m.colour) << m.rowPrefix << " / " << m.word;
  }
  // The word ANLEITUNG stands in white inside the grey question.
  const int help = p.rowContaining("ANLEITUNG ein.");
  ASSERT_GT(help, 0);
  const int col = p.columnOf(help, "ANLEITUNG ein.");
  EXPECT_EQ(p.screen().cell(help, col).fg, kWhite);
  EXPECT_EQ(p.screen().cell(help, col + 10).fg, kLightGrey);
  EXPECT_EQ(p.screen().cell(help, 1).fg, kLightGrey);
}

// --- Every way back to the next morning ---------------------------------------------

struct MorningPath {
  const char* name;
  std::vector<std::string> answers;  // from the first prompt of "202" to the return
  const char* returningScene;
};

const MorningPath kPathsToNextMorning[] = {
    {"close the door", {"2", "2", "3", "1", "1", "2", "1"}, "216"},
    {"wait for lunch", {"2", "2", "3", "1", "1", "2", "2", "2"}, "218"},
    {"close the door after tipping", {"2", "2", "2", "1", "1"}, "221"},
    {"wait for lunch after tipping", {"2", "2", "2", "1", "2", "2"}, "223"},
    {"refused twice, dragon, only the pills", {"1", "1", "1", "1", "1", "2", "2", "2"}, "223"},
};

TEST(Morning, EveryReturnLeadsToTheSecondPassMorningOnACleanScreen) {
  for (const MorningPath& path : kPathsToNextMorning) {
    SCOPED_TRACE(path.name);
    Play p(concat({kFirstMorningPauses, path.answers, kReturnAndLaterAlarm}));
    p.start();
    const Screen& s = p.screen();

    // The day ended in the expected scene: two empty lines, then its pause;
    // the cleared screen starts the next morning on a fresh line.
    const std::string& all = p.transcript();
    EXPECT_NE(all.find("\n\n\n" + std::string(kPauseLabel) + " \n" + std::string(kBedBar)), std::string::npos);
    EXPECT_EQ(occurrences(all, " M O N D"), 1);

    // The screen was cleared: only the later morning is on it, the bar at the
    // top and once more after the split pause, no title screen.
    EXPECT_EQ(s.rowText(1), kBedBar);
    EXPECT_EQ(p.rowsReading(kBedBar).size(), 2u);
    EXPECT_EQ(p.row(kTitleCapitals), 0);
    EXPECT_EQ(p.rowsContaining("-> "), 2);  // only the list of "202"

    // The later rattle stands on one line of 75 columns.
    EXPECT_EQ(displayWidth(s.rowText(2)), 75u);
    EXPECT_EQ(s.cell(2, 75).ch, U'"');
    EXPECT_EQ(s.cell(2, 75).fg, kLightGrey);
    EXPECT_EQ(s.cell(2, 74).fg, kLightGreen);
    EXPECT_EQ(s.rowText(3), "");

    // The split pause: the episode goes on on the pause's own line, then one
    // empty line and the bar again.
    const int pauseRow = p.row(kPauseLabel);
    ASSERT_GT(pauseRow, 0);
    EXPECT_GT(s.rowText(pauseRow).size(), kPauseLabel.size() + 1);
    EXPECT_EQ(s.rowText(pauseRow + 1), "");
    EXPECT_EQ(s.rowText(pauseRow + 2), kBedBar);
    EXPECT_EQ(s.cell(pauseRow + 2, 80).bg, kLightGrey);

    // The second speech of "202": the words in yellow mark it.
    int yellow = 0;
    for (int r = 1; r <= s.rows(); ++r) {
      for (int c = 1; c <= Screen::kColumns; ++c) yellow += s.cell(r, c).fg == kYellow && s.cell(r, c).ch != U' ';
    }
    EXPECT_GT(yellow, 0);

    EXPECT_EQ(p.state.currentScene, "202");
    EXPECT_EQ(p.state.secondPass, 1);
    EXPECT_EQ(p.state.chiefKnockedOut, 0);
    EXPECT_TRUE(p.console.layoutFaults().empty());
  }
}

TEST(Morning, TheReturningScenesAreTheOnesThePathsAimAt) {
  // The paths above are only worth something if each really ends in its
  // scene: stop every path at its return pause and look.
  for (const MorningPath& path : kPathsToNextMorning) {
    SCOPED_TRACE(path.name);
    Play p(concat({kFirstMorningPauses, path.answers}));
    p.start();
    EXPECT_EQ(p.state.currentScene, path.returningScene);
    EXPECT_EQ(p.screen().rowText(p.screen().cursorRow()), kPauseLabel);
    EXPECT_EQ(p.screen().rowText(p.screen().cursorRow() - 1), "");
    EXPECT_EQ(p.screen().rowText(p.screen().cursorRow() - 2), "");
    EXPECT_NE(p.screen().rowText(p.screen().cursorRow() - 3), "");
  }
}

TEST(Morning, AReturnClearsTheScreenItselfEvenBeforeAFirstPassMorning) {
  // A game loaded at the first prompt of a run still has secondPass 0; its
  // next morning is the first-pass one, which clears nothing of its own.
  for (const char* scene : {"216", "218", "221", "223"}) {
    SCOPED_TRACE(scene);
    Play p({""});
    p.state.startUpReset();
    p.run(scene);
    EXPECT_EQ(p.state.currentScene, "200");
    EXPECT_EQ(p.screen().rowText(1), kBedBar);
    EXPECT_EQ(displayWidth(p.screen().rowText(3)), 54u);  // the first-pass rattle
    EXPECT_EQ(p.rowsReading(kBedBar).size(), 1u);
  }
}

// --- Following the doctor is remembered from one morning to the next ------------------

struct DoctorCase {
  const char* name;
  std::vector<std::string> firstMorning;   // to a next-morning return
  std::vector<std::string> secondMorning;  // to the prompt of "220"
  std::string_view goneLine;      // the doctor has already left
  std::string_view followedLine;  // only in the variant after following him
  // How often each line shows on the first and on the second morning.
  int firstGone, firstFollowed, secondGone, secondFollowed;
  std::int32_t followedDoctor;
};

constexpr std::string_view kGone210 = "ist der Arzt längst aus dem Zimmer";
constexpr std::string_view kKissing210 = "knutschen";
constexpr std::string_view kGone211 = "Der Arzt hat das Zimmer bereits verlassen";
constexpr std::string_view kWaterOnly211 = "trinken. Kein Wunder";

const DoctorCase kDoctorCases[] = {
    {"210, never followed", {"2", "2", "2", "1", "1"}, {"2", "2", "2", "1"}, kGone210, kKissing210, 1, 0, 1, 0, 0},
    {"210, followed the first morning", {"2", "2", "3", "2", "1", "1"}, {"2", "2", "2", "1"}, kGone210,
     kKissing210, 0, 1, 0, 1, 1},
    {"211, never followed", {"2", "2", "2", "2", "1"}, {"2", "2", "2", "2"}, kGone211, kWaterOnly211, 1, 0, 1, 0, 0},
    {"211, followed the first morning", {"2", "2", "3", "2", "2", "1"}, {"2", "2", "2", "2"}, kGone211,
     kWaterOnly211, 0, 1, 0, 1, 1},
    // Through "205" and "216" the first morning tips nothing, yet the doctor
    // is remembered.
    {"210, followed on a morning without tipping", {"2", "2", "3", "1", "1", "2", "1"}, {"2", "2", "2", "1"},
     kGone210, kKissing210, 0, 0, 0, 1, 1},
};

TEST(Morning, FollowingTheDoctorChangesTippingOnThatAndEveryLaterMorning) {
  for (const DoctorCase& dc : kDoctorCases) {
    SCOPED_TRACE(dc.name);
    Play p(concat({kFirstMorningPauses, dc.firstMorning, kReturnAndLaterAlarm, dc.secondMorning}));
    p.start();
    ASSERT_EQ(p.state.currentScene, "220");
    ASSERT_EQ(p.state.secondPass, 1);
    EXPECT_EQ(p.state.followedDoctor, dc.followedDoctor);
    // The cleared screen holds the second morning; the transcript both.
    const std::string& all = p.transcript();
    EXPECT_EQ(p.rowsContaining(dc.goneLine), dc.secondGone);
    EXPECT_EQ(p.rowsContaining(dc.followedLine), dc.secondFollowed);
    EXPECT_EQ(occurrences(all, dc.goneLine), dc.firstGone + dc.secondGone);
    EXPECT_EQ(occurrences(all, dc.followedLine), dc.firstFollowed + dc.secondFollowed);
  }
}

// --- Flags --------------------------------------------------------------------------

struct FlagCase {
  const char* scene;
  std::int32_t GameState::*flag;
  std::int32_t secondPassBefore;
  std::int32_t before;
  std::int32_t after;
  const char* promptScene;  // whose prompt the run stops at
};

const FlagCase kFlagCases[] = {
    {"203", &GameState::secondPass, 0, 0, 1, "203"},
    {"208", &GameState::secondPass, 0, 0, 1, "203"},
    {"205", &GameState::followedDoctor, 1, 0, 1, "205"},
    {"212", &GameState::returnDecisionShown, 1, 0, 1, "212"},
    {"214", &GameState::returnDecisionShown, 1, 0, 1, "214"},
    {"200", &GameState::chiefKnockedOut, 0, 1, 0, "202"},
    {"200", &GameState::chiefKnockedOut, 1, 1, 0, "202"},
    // Scenes that only read a flag leave it alone.
    {"202", &GameState::secondPass, 0, 0, 0, "202"},
    {"200", &GameState::followedDoctor, 1, 1, 1, "202"},
};

TEST(Morning, ScenesSetAndResetTheirFlags) {
  for (const FlagCase& fc : kFlagCases) {
    SCOPED_TRACE(std::string(fc.scene) + " second pass " + std::to_string(fc.secondPassBefore));
    Play p(fc.scene == std::string_view("200") ? std::vector<std::string>{"", ""} : std::vector<std::string>{});
    p.state.startUpReset();
    p.state.secondPass = fc.secondPassBefore;
    p.state.*fc.flag = fc.before;
    p.run(fc.scene);
    EXPECT_EQ(p.state.*fc.flag, fc.after);
    EXPECT_EQ(p.state.currentScene, fc.promptScene);
  }
}

// --- Answers that are no choice -------------------------------------------------------

struct WrongAnswer {
  const char* scene;
  std::int32_t secondPass;
  const char* answer;
  int emptyRows;  // between the answer and the scene shown again
};

const WrongAnswer kWrongAnswers[] = {
    {"202", 0, "3", 3},  // one empty line of its own, then the scene's two
    {"202", 1, "3", 2},
    {"203", 1, "0", 3},
    {"204", 1, "4", 2},  // none of its own
    {"207", 1, "12", 1},
    {"224", 1, "", 1},
};

TEST(Morning, AnAnswerThatIsNoChoiceShowsTheSceneAgainBelow) {
  for (const WrongAnswer& w : kWrongAnswers) {
    SCOPED_TRACE(std::string(w.scene) + " answer '" + w.answer + "'");
    Play p({w.answer});
    p.state.startUpReset();
    p.state.secondPass = w.secondPass;
    p.run(w.scene);
    EXPECT_EQ(p.state.currentScene, w.scene);
    EXPECT_EQ(p.state.nextScene, w.scene);
    const std::string answerRow = std::string("> ") + w.answer;
    const int row = p.row(answerRow.size() == 2 ? ">" : answerRow);
    ASSERT_GT(row, 0);
    for (int i = 1; i <= w.emptyRows; ++i) EXPECT_EQ(p.screen().rowText(row + i), "") << i;
    EXPECT_NE(p.screen().rowText(row + w.emptyRows + 1), "");
    EXPECT_EQ(p.rowsContaining("-> 1. "), 2);
  }
}

// --- Every scene, every variant ---------------------------------------------------------

std::vector<std::string> morningIds() {
  std::vector<std::string> ids;
  for (int n = 200; n <= 224; ++n) {
    if (n != 219) ids.push_back(std::to_string(n));
  }
  return ids;
}

TEST(Morning, TheTableHoldsTheWholeBlock) {
  const SceneTable table = storyCatalogue();
  for (const std::string& id : morningIds()) EXPECT_NE(table.find(id), nullptr) << id;
  EXPECT_EQ(table.find("219"), nullptr);
}

TEST(Morning, NoLineOfAnySceneIsWiderThanEightyColumns) {
  for (const std::string& id : morningIds()) {
    for (const std::int32_t secondPass : {0, 1}) {
      for (const std::int32_t followed : {0, 1}) {
        SCOPED_TRACE(id + " second pass " + std::to_string(secondPass) + " followed " +
                     std::to_string(followed));
        // Two Enters carry every scene past its pause or its first prompt.
        Play p({"", ""});
        p.state.startUpReset();
        p.state.secondPass = secondPass;
        p.state.followedDoctor = followed;
        p.run(id);
        EXPECT_TRUE(p.console.layoutFaults().empty()) << p.console.layoutFaults().front();
        for (int r = 1; r <= p.screen().rows(); ++r) {
          EXPECT_LE(displayWidth(p.screen().rowText(r)), 80u);
        }
      }
    }
  }
}

TEST(Morning, PromptStandsOneEmptyLineUnderTheListOnlyWhereTheSceneSaysSo) {
  struct Placement {
    const char* scene;
    bool emptyLine;
  };
  const Placement placements[] = {
      {"202", true},  {"203", true},  {"204", true},  {"205", true},  {"206", true},
      {"207", false}, {"212", false}, {"213", false}, {"214", false}, {"215", false},
      {"217", false}, {"220", false}, {"222", false}, {"224", true},
  };
  for (const Placement& pl : placements) {
    SCOPED_TRACE(pl.scene);
    Play p;
    p.state.startUpReset();
    p.state.secondPass = 1;
    p.run(pl.scene);
    const Screen& s = p.screen();
    ASSERT_EQ(p.state.currentScene, pl.scene);
    EXPECT_EQ(s.rowText(s.cursorRow()), ">");
    EXPECT_EQ(s.cursorColumn(), 3);
    const int listEnd = s.cursorRow() - (pl.emptyLine ? 2 : 1);
    if (pl.emptyLine) {
      EXPECT_EQ(s.rowText(s.cursorRow() - 1), "");
    }
    EXPECT_TRUE(s.rowText(listEnd).starts_with("-> ")) << s.rowText(listEnd);
    EXPECT_EQ(s.cell(s.cursorRow(), 1).fg, kLightGrey);
  }
}

// --- The scene graph -----------------------------------------------------------------

// Every edge of the morning: scene, answer and flags to the scene it enters
// directly ("" answers a pause or a scene without prompt).
TEST(MorningGraph, EveryChoiceAndContinuationLeadsWhereTheMorningSays) {
  const Flags first{};
  const Flags later{.secondPass = 1};
  const Flags followed{.secondPass = 1, .followedDoctor = 1};
  expectGraph({
      {"200", {""}, first, "201"},    {"200", {""}, later, "201"},    {"201", {""}, first, "202"},
      {"201", {""}, later, "202"},    {"202", {"1"}, first, "208"},   {"202", {"2"}, first, "203"},
      {"202", {"1"}, later, "208"},   {"202", {"2"}, later, "203"},   {"203", {"1"}, later, "209"},
      {"203", {"2"}, later, "204"},   {"204", {"1"}, later, "207"},   {"204", {"2"}, later, "206"},
      {"204", {"3"}, later, "205"},   {"205", {"1"}, later, "213"},   {"205", {"2"}, later, "206"},
      {"206", {"1"}, later, "210"},   {"206", {"2"}, later, "211"},   {"207", {"1"}, later, "212"},
      {"207", {"2"}, later, "206"},   {"207", {"3"}, later, "205"},   {"208", {""}, first, "203"},
      {"209", {""}, later, "204"},    {"210", {""}, later, "220"},    {"210", {""}, followed, "220"},
      {"211", {""}, later, "220"},    {"211", {""}, followed, "220"}, {"212", {"1"}, later, "206"},
      {"212", {"2"}, later, "205"},   {"213", {"1"}, later, "214"},   {"213", {"2"}, later, "206"},
      {"214", {"1"}, later, "206"},   {"214", {"2"}, later, "215"},   {"215", {"1"}, later, "216"},
      {"215", {"2"}, later, "217"},   {"216", {""}, later, "200"},    {"217", {"1"}, later, "224"},
      {"217", {"2"}, later, "218"},   {"218", {""}, later, "200"},    {"220", {"1"}, later, "221"},
      {"220", {"2"}, later, "222"},   {"221", {""}, later, "200"},    {"222", {"1"}, later, "224"},
      {"222", {"2"}, later, "223"},   {"223", {""}, later, "200"},    {"224", {"1"}, later, "225"},
      {"224", {"2"}, later, "226"},
  });
}

// The fourth floor: one empty line, the ward bar across the whole row, one
// empty line, the narration, the list after one empty line, the prompt after
// another.
TEST(MorningLayout, TheFourthFloorOpensWithItsBarBetweenSingleEmptyLines) {
  Play p;
  p.state.secondPass = 1;
  p.run("224");
  const std::vector<StyledLine> lines = p.layout();
  const int bar = p.lineStarting("In der vierten Etage");
  ASSERT_EQ(bar, 1);
  EXPECT_EQ(p.emptyLinesBefore(bar), 1);
  const StyledLine& heading = lines[static_cast<std::size_t>(bar)];
  const std::vector<ColourRun> barRuns = {{"In der vierten Etage" + std::string(60, ' '), kBlack, kLightGrey}};
  EXPECT_EQ(heading.runs(), barRuns);
  EXPECT_TRUE(lines[static_cast<std::size_t>(bar) + 1].empty());
  EXPECT_FALSE(lines[static_cast<std::size_t>(bar) + 2].empty());
  EXPECT_EQ(lines[static_cast<std::size_t>(bar) + 2].runs().front().fg, kLightGrey);
  const int list = p.lineStarting("-> 1. ");
  EXPECT_EQ(p.emptyLinesBefore(list), 1);
  EXPECT_EQ(p.emptyLinesBefore(p.lineStarting(">", list)), 1);
}

// Every scene of the morning as the catalogue lays it out: the empty lines
// at its opening, its bar, its speech in light green, the empty lines before
// its list, its prompt or its pause.
TEST(MorningLayout, EverySceneOpensSpeaksAndWaitsAsTheCatalogueSays) {
  using S = LayoutCase::Speech;
  const Flags first{};
  const Flags later{.secondPass = 1};
  const Flags followed{.secondPass = 1, .followedDoctor = 1};
  const std::string_view bed = "Zimmer (im Bett)";
  const LayoutCase cases[] = {
      {.scene = "200", .flags = first, .opening = 0, .heading = bed, .underHeading = 0, .beforePause = 2,
       .speech = S::kSome},
      {.scene = "200", .flags = later, .opening = 0, .heading = bed, .underHeading = 0, .beforePause = 2,
       .speech = S::kSome},
      {.scene = "201", .flags = first, .opening = 2, .beforePause = 1, .speech = S::kSome, .otherColours = {kRed}},
      {.scene = "202", .flags = first, .opening = 2, .beforeList = 1, .beforePrompt = 1, .speech = S::kSome},
      {.scene = "202", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 1, .speech = S::kSome,
       .speechColours = {kLightGreen, kYellow}},
      {.scene = "203", .flags = later, .opening = 2, .beforeList = 1, .beforePrompt = 1, .speech = S::kSome},
      {.scene = "204", .flags = later, .opening = 2, .beforeList = 1, .beforePrompt = 1, .speech = S::kSome},
      {.scene = "205", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 1, .speech = S::kSome},
      {.scene = "206", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 1, .speech = S::kNone},
      {.scene = "207", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "208", .flags = first, .opening = 1, .speech = S::kSome},
      {.scene = "209", .flags = later, .opening = 1, .speech = S::kSome},
      {.scene = "210", .flags = later, .opening = 1, .speech = S::kNone},
      {.scene = "210", .flags = followed, .opening = 1, .speech = S::kNone},
      {.scene = "211", .flags = later, .opening = 1, .speech = S::kNone},
      {.scene = "211", .flags = followed, .opening = 1, .speech = S::kNone},
      {.scene = "212", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "213", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "214", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "215", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "216", .flags = later, .opening = 1, .beforePause = 2, .speech = S::kSome},
      {.scene = "217", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "218", .flags = later, .opening = 1, .beforePause = 2, .speech = S::kSome},
      {.scene = "220", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "221", .flags = later, .opening = 1, .beforePause = 2, .speech = S::kSome},
      {.scene = "222", .flags = later, .opening = 1, .beforeList = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "223", .flags = later, .opening = 1, .beforePause = 2, .speech = S::kSome},
      {.scene = "224", .flags = later, .opening = 1, .heading = "In der vierten Etage", .beforeList = 1,
       .beforePrompt = 1, .speech = S::kNone},
  };
  for (const LayoutCase& want : cases) expectLayout(want);
}

// --- The gates of the alarm clock's pauses --------------------------------------------

TEST(Morning, FirstAlarmPauseHasTheStandardGateLaterOneTheGateBeforeRounding) {
  struct GateCase {
    std::int32_t secondPass;
    double start;
    double enter;
    bool accepted;
  };
  // Started at x.6: the standard gate opens after x+1.5, the gate one second
  // before rounding only after x+2.
  const GateCase cases[] = {
      {0, 2000.6, 2001.4, false},
      {0, 2000.6, 2001.6, true},
      {1, 2000.6, 2001.7, false},
      {1, 2000.6, 2002.1, true},
      {1, 2000.4, 2001.1, true},
  };
  for (const GateCase& gc : cases) {
    SCOPED_TRACE(std::to_string(gc.secondPass) + " " + std::to_string(gc.enter));
    Play p;
    p.state.startUpReset();
    p.state.secondPass = gc.secondPass;
    p.clock.set(gc.start);
    p.keys.enterAt(gc.enter);
    p.run("200");
    const int label = p.row(kPauseLabel);
    ASSERT_GT(label, 0);
    EXPECT_EQ(p.screen().cursorRow() > label, gc.accepted);
  }
}

}  // namespace
}  // namespace mk
