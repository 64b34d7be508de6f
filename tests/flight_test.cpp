// Play-throughs of the flight to the forest: the gate on foot and by car,
// decided by the draw or the die, the forest, the pond and the dream that
// leads into the dragon valley.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/test_backend.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"
#include "story/escape_lines.h"
#include "tests/play_support.h"

namespace mk {
namespace {

constexpr std::string_view kMorningMark = "<<Szene 200>>";
constexpr std::string_view kValleyMark = "<<Szene 1>>";
constexpr std::string_view kDieQuestion = "Würfele einmal. Welche Zahl hast Du gewürfelt?";

// Stand-ins for the scenes the block leads into, so that arriving there is
// plain to see whatever those scenes print.
Transfer morningStandIn(Game& g) {
  g.state.currentScene = "200";
  g.console.print(kMorningMark, true);
  return Transfer::end();
}
Transfer valleyStandIn(Game& g) {
  g.state.currentScene = "1";
  g.console.print(kValleyMark, true);
  return Transfer::end();
}

// One game started at a scene of the block, with stand-ins for the scenes
// it leads into.
struct FlightPlay : Play {
  explicit FlightPlay(int rows = 25) : Play(rows) {
    table.add("200", morningStandIn);
    table.add("1", valleyStandIn);
  }
  void from(std::string_view id) {
    run(id);
    EXPECT_TRUE(console.layoutFaults().empty()) << "over-wide line: " << console.layoutFaults().front();
  }
};

std::string firstGateLine() { return std::string(kGateClimbLines.substr(0, kGateClimbLines.find('\n'))); }

// --- The scene graph ---------------------------------------------------------

// Every edge of the flight: scene, answers and flags to the scene it leads
// to. The draw scenes draw at once, in the clock second they start in.
TEST(FlightGraph, EveryAnswerLeadsWhereTheFlightSays) {
  const Flags none{};
  const Flags dice{.diceMode = 1};
  const Flags diceChiefOut{.chiefKnockedOut = 1, .diceMode = 1};
  const Flags shown{.returnDecisionShown = 1};
  const auto at = [](const KnownDraw& d, std::int32_t chiefKnockedOut = 0) {
    return Flags{.chiefKnockedOut = chiefKnockedOut, .clock = d.second + 0.25};
  };
  expectGraph({
      {"260", {""}, dice, "261"},
      // Dice mode is asked first: with the chief out the die is still rolled.
      {"260", {""}, diceChiefOut, "261"},
      {"260", {""}, at(kDraw71, 1), "263"},
      {"260", {""}, at(kDraw70), "263"},
      {"260", {""}, at(kDraw71), "262"},
      {"260", {""}, at(kDraw0), "263"},
      {"260", {""}, at(kDrawLargest), "262"},
      {"261", {""}, none, "260"},
      {"261", {"1"}, dice, "262"},
      {"261", {"2"}, dice, "262"},
      {"261", {"3"}, dice, "263"},
      {"261", {"4"}, dice, "263"},
      {"261", {"5"}, dice, "263"},
      {"261", {"6"}, dice, "263"},
      {"261", {"1"}, diceChiefOut, "263"},
      {"261", {"7"}, diceChiefOut, "263"},
      {"261", {"S"}, diceChiefOut, "263"},
      {"262", {""}, none, "200"},
      {"263", {""}, none, "301"},
      {"280", {""}, dice, "281"},
      {"280", {""}, at(kDraw70), "283"},
      {"280", {""}, at(kDraw71), "282"},
      {"280", {""}, at(kDraw71, 1), "282"},
      {"280", {""}, at(kDraw0), "283"},
      {"280", {""}, at(kDrawLargest), "282"},
      {"281", {""}, none, "280"},
      {"281", {"1"}, dice, "282"},
      {"281", {"2"}, dice, "282"},
      {"281", {"3"}, dice, "283"},
      {"281", {"4"}, dice, "283"},
      {"281", {"5"}, dice, "283"},
      {"281", {"6"}, dice, "283"},
      {"281", {"1"}, diceChiefOut, "282"},
      {"282", {""}, none, "200"},
      {"283", {""}, none, "300"},
      {"300", {""}, none, "310"},
      {"301", {""}, none, "310"},
      {"310", {"1"}, none, "311"},
      {"310", {"2"}, none, "312"},
      {"310", {"1"}, shown, "311"},
      {"310", {"2"}, shown, "312"},
      {"311", {""}, none, "1"},
      {"312", {""}, none, "1"},
  });
}

// Every scene of the flight as the catalogue lays it out, up to its prompt,
// its pause or the scene it enters; the climb's check in each way into it.
TEST(FlightLayout, EverySceneOpensSpeaksAndWaitsAsTheCatalogueSays) {
  using S = LayoutCase::Speech;
  const Flags dice{.diceMode = 1};
  const Flags chiefOut{.chiefKnockedOut = 1};
  const Flags both{.chiefKnockedOut = 1, .diceMode = 1};
  const Flags fails{.clock = kDraw71.second + 0.25};
  const Flags passes{.clock = kDraw70.second + 0.25};
  const Flags shown{.returnDecisionShown = 1};
  const LayoutCase cases[] = {
      // The climb repeats the gate line without an empty line before it.
      {.scene = "260", .flags = fails, .opening = 0, .speech = S::kNone},
      {.scene = "260", .flags = passes, .opening = 0, .speech = S::kNone},
      {.scene = "260", .flags = chiefOut, .opening = 0, .speech = S::kNone},
      {.scene = "260", .flags = dice, .opening = 0, .speech = S::kNone},
      {.scene = "260", .flags = both, .opening = 0, .speech = S::kNone},
      // The die question: a line break, the question, the prompt under it.
      {.scene = "261", .flags = dice, .opening = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "261", .flags = both, .opening = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "262", .opening = 2, .beforePause = 1, .speech = S::kNone},
      {.scene = "263", .opening = 1, .speech = S::kNone},
      {.scene = "280", .flags = fails, .opening = 0, .speech = S::kNone},
      {.scene = "280", .flags = dice, .opening = 0, .speech = S::kNone},
      {.scene = "281", .flags = dice, .opening = 1, .beforePrompt = 0, .speech = S::kNone},
      {.scene = "282", .opening = 1, .beforePause = 2, .speech = S::kNone},
      {.scene = "283", .opening = 1, .beforePause = 2, .speech = S::kNone},
      {.scene = "300", .opening = 0, .heading = "Drachenwald (Parkplatz)", .headingFg = kWhite, .headingBg = kGreen,
       .beforePause = 1, .speech = S::kNone},
      {.scene = "301", .opening = 0, .heading = "Drachenwald", .headingFg = kWhite, .headingBg = kGreen,
       .beforePause = 1, .speech = S::kNone},
      {.scene = "310", .beforeList = 1, .beforePrompt = 1, .speech = S::kNone},
      {.scene = "310", .flags = shown, .beforeList = 1, .beforePrompt = 1, .speech = S::kNone},
      // The closing sigh is light green with its single quotes.
      {.scene = "311", .opening = 1, .beforePause = 1, .speech = S::kNone, .otherColours = {kLightGreen}},
      {.scene = "312", .opening = 1, .beforePause = 1, .speech = S::kNone, .otherColours = {kLightGreen}},
  };
  for (const LayoutCase& want : cases) expectLayout(want);
}

// Any other answer at a prompt goes to the global commands with the scene's
// own id as the next scene.
TEST(FlightGraph, OtherAnswersHandTheSceneItselfOver) {
  struct Case {
    const char* scene;
    const char* answer;
    Flags flags;
  };
  const Case cases[] = {
      {"261", "7", {.diceMode = 1}}, {"261", "0", {.diceMode = 1}}, {"281", "7", {.diceMode = 1}},
      {"281", "S", {.chiefKnockedOut = 1, .diceMode = 1}}, {"310", "3", {}}, {"310", "", {.returnDecisionShown = 1}},
  };
  for (const Case& c : cases) {
    const Hop h = hop(c.scene, {c.answer}, c.flags);
    EXPECT_EQ(h.kind, Transfer::Kind::kCommands) << c.scene << " <- " << c.answer;
    EXPECT_EQ(h.target, c.scene) << c.answer;
  }
}

// --- The automatic draw ----------------------------------------------------

TEST(FlightDraw, SeventyPassesSeventyOneFailsAndAKnockedOutChiefOpensOnlyTheFootGate) {
  struct Case {
    const char* start;
    int chiefKnockedOut;
    KnownDraw draw;      // the clock second the scene starts in
    bool draws;          // whether chanceValue is written
    const char* endsAt;  // where the one Enter of the script leaves the game
  };
  const Case cases[] = {
      {"260", 0, kDraw70, true, "310"},  // 263, 301's pause, the pond's prompt
      {"260", 0, kDraw71, true, "200"},  // 262, its pause, the next morning
      {"260", 1, kDraw71, false, "310"}, // the climb cannot fail
      {"280", 0, kDraw70, true, "300"},  // 283, its pause, the car park's pause
      {"280", 0, kDraw71, true, "200"},  // 282, its pause, the next morning
      {"280", 1, kDraw71, true, "200"},  // the car gate knows nothing of the chief
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " value " + std::to_string(c.draw.value) + " chief " +
                 std::to_string(c.chiefKnockedOut));
    FlightPlay p(60);
    p.state.chiefKnockedOut = c.chiefKnockedOut;
    p.state.chanceValue = -1;
    p.clock.set(c.draw.second + 0.25);
    p.keys.line("\r");
    p.from(c.start);

    EXPECT_EQ(p.state.currentScene, c.endsAt);
    EXPECT_EQ(p.state.chanceValue, c.draws ? c.draw.value : -1);
    // The scene repeats the line of the scene before, at once and only once;
    // a failure clears the screen before the next morning.
    const std::string repeated = std::string_view(c.start) == "260" ? firstGateLine() : std::string(kRampLine);
    EXPECT_EQ(occurrences(p.transcript(), repeated), 1);
    const bool nextMorning = std::string_view(c.endsAt) == "200";
    EXPECT_EQ(p.screen().rowText(1), nextMorning ? std::string(kMorningMark) : repeated);
    EXPECT_EQ(occurrences(p.transcript(), kMorningMark), nextMorning ? 1 : 0);
  }
}

// --- The die -----------------------------------------------------------------

TEST(FlightDie, EveryValueAndTheKnockedOutChiefDecideAsTheTablesSay) {
  struct Case {
    const char* start;
    int chiefKnockedOut;
    std::vector<std::string> answers;
    const char* endsAt;  // the first pause after the outcome, or the die question
    int questions;
  };
  const Case cases[] = {
      {"261", 0, {"1"}, "262", 1},
      {"261", 0, {"2"}, "262", 1},
      {"261", 0, {"3"}, "301", 1},
      {"261", 0, {"4"}, "301", 1},
      {"261", 0, {"5"}, "301", 1},
      {"261", 0, {"6"}, "301", 1},
      {"261", 0, {"7"}, "261", 2},  // handed over and asked again
      {"261", 0, {"0", "4"}, "301", 2},
      {"261", 1, {"1"}, "301", 1},  // with the chief out of the way nothing fails
      {"261", 1, {"2"}, "301", 1},
      {"261", 1, {"7"}, "301", 1},
      {"261", 1, {"S"}, "301", 1},  // not even a global word is taken as one
      {"260", 1, {"2"}, "301", 1},  // the climb asks for the die even so
      {"281", 0, {"1"}, "282", 1},
      {"281", 0, {"2"}, "282", 1},
      {"281", 0, {"3"}, "283", 1},
      {"281", 0, {"4"}, "283", 1},
      {"281", 0, {"5"}, "283", 1},
      {"281", 0, {"6"}, "283", 1},
      {"281", 0, {"7"}, "281", 2},
      {"281", 1, {"1"}, "282", 1},  // the chief plays no part by car
      {"281", 1, {"7"}, "281", 2},
      // Through the draw scenes: the repeated line comes once, however often
      // the die is asked.
      {"260", 0, {"x", "2"}, "262", 2},
      {"280", 0, {"x", "3"}, "283", 2},
  };
  for (const Case& c : cases) {
    std::string answers;
    for (const std::string& a : c.answers) answers += a + " ";
    SCOPED_TRACE(std::string(c.start) + " chief " + std::to_string(c.chiefKnockedOut) + " answers " + answers);
    FlightPlay p;
    p.state.diceMode = 1;
    p.state.chiefKnockedOut = c.chiefKnockedOut;
    p.state.chanceValue = -1;
    for (const std::string& a : c.answers) p.keys.line(a);
    p.from(c.start);

    EXPECT_EQ(p.state.currentScene, c.endsAt);
    EXPECT_EQ(occurrences(p.transcript(), kDieQuestion), c.questions);
    EXPECT_EQ(p.state.chanceValue, -1) << "the die never draws";
    EXPECT_EQ(p.state.diceMode, 1);
    const std::string_view start = c.start;
    if (c.questions > 1) {
      // Asked again because the answer went to the global commands.
      EXPECT_EQ(p.state.nextScene, start == "260" ? "261" : start == "280" ? "281" : start);
    }
    EXPECT_EQ(occurrences(p.transcript(), firstGateLine()), start == "260" ? 1 : 0);
    EXPECT_EQ(occurrences(p.transcript(), kRampLine), start == "280" ? 1 : 0);
    EXPECT_TRUE(std::filesystem::is_empty(p.folder.path())) << "a global word saved";
  }
}

// "W" at the die question turns dice mode off; the scene then comes again
// through the dispatcher and hands over to the draw scene, whose line follows
// the white toggle notice.
TEST(FlightDie, TheDiceToggleAtTheDieQuestionFallsBackToTheDraw) {
  struct Case {
    const char* start;
    std::string_view repeated;  // first line of what the draw scene prints
    Colour repeatedIn;          // its colour after the notice
    KnownDraw draw;
    const char* endsAt;
  };
  const Case cases[] = {
      {"261", kGateClimbLines.substr(0, kGateClimbLines.find('\n')), kLightGrey, kDraw71, "262"},
      {"281", kRampLine, kWhite, kDraw70, "283"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    FlightPlay p(60);
    p.state.diceMode = 1;
    const int second = c.draw.second;
    p.clock.set(second - 3.0);
    p.keys.text("W");              // at second - 1.4
    p.keys.enterAt(second + 0.3);  // the draw follows at once
    p.from(c.start);

    EXPECT_EQ(p.state.diceMode, 0);
    EXPECT_EQ(p.state.chanceValue, c.draw.value);
    EXPECT_EQ(p.state.currentScene, c.endsAt);
    EXPECT_EQ(occurrences(p.transcript(), kDieQuestion), 1);
    const std::vector<int> rows = p.rowsReading(c.repeated);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(p.screen().cell(rows[0], 1).fg, c.repeatedIn);
    EXPECT_EQ(p.screen().cell(rows[0] - 1, 1).fg, kWhite) << "the toggle notice stands right above";
  }
}

// --- The pond ----------------------------------------------------------------

TEST(FlightPond, TheReflectionComesOnlyOnTheFirstArrivalAndNeverTwice) {
  for (int shownBefore : {0, 1}) {
    SCOPED_TRACE(shownBefore);
    FlightPlay p(60);
    p.state.returnDecisionShown = shownBefore;
    p.keys.line("x").line("2").line("\r");
    p.from("310");

    EXPECT_EQ(p.state.returnDecisionShown, 1);
    EXPECT_EQ(occurrences(p.transcript(), "Du kehrst zurück zu den Drachen."), shownBefore == 0 ? 1 : 0);
    EXPECT_EQ(p.state.nextScene, "310") << "the unknown answer was handed over";
    // The pond comes twice; each time an empty line stands between the list
    // and the prompt.
    EXPECT_EQ(occurrences(p.transcript(), "-> 1. "), 2);
    EXPECT_EQ(occurrences(p.transcript(), "\n\n> x\n"), 1);
    EXPECT_EQ(occurrences(p.transcript(), "\n\n> 2\n"), 1);
    EXPECT_EQ(p.state.currentScene, "1");
    // Without the reflection the scene opens with its empty line.
    if (shownBefore == 1) {
      EXPECT_EQ(p.screen().rowText(1), "");
    }
  }
}

// --- The dream -----------------------------------------------------------------

// The closing pauses wait a whole second past the rounded clock: an Enter
// that the standard gate would take is swallowed.
TEST(FlightDream, ThePauseSwallowsAnEnterBeforeTheMarkPlusOneAndThenLeadsIntoTheValley) {
  struct Case {
    const char* scene;
    double start;  // pauseMark is this, rounded
    double early;  // past the standard gate, before the mark + 1
    double late;
  };
  const Case cases[] = {
      {"311", 2000.25, 2000.9, 2001.05},
      {"312", 2000.6, 2001.9, 2002.05},
  };
  for (const Case& c : cases) {
    for (bool lateEnter : {false, true}) {
      SCOPED_TRACE(std::string(c.scene) + (lateEnter ? " with" : " without") + " the late Enter");
      FlightPlay p;
      p.clock.set(c.start);
      p.keys.enterAt(c.early);
      if (lateEnter) p.keys.enterAt(c.late);
      p.from(c.scene);

      EXPECT_EQ(p.state.currentScene, lateEnter ? "1" : c.scene);
      EXPECT_EQ(occurrences(p.transcript(), kValleyMark), lateEnter ? 1 : 0);
      if (!lateEnter) continue;
      EXPECT_GE(p.clock.now(), c.late);

      // The valley begins on the row under the pause; above the pause an
      // empty row, and above that the sigh, quotes and all, in light green.
      const std::vector<int> valley = p.rowsReading(kValleyMark);
      ASSERT_EQ(valley.size(), 1u);
      const int pauseRow = valley[0] - 1;
      EXPECT_EQ(p.screen().rowText(pauseRow), "[EINGABETASTE...]");
      EXPECT_EQ(p.screen().rowText(pauseRow - 1), "");
      const int sighRow = pauseRow - 2;
      const std::string sigh = p.screen().rowText(sighRow);
      ASSERT_GE(sigh.size(), 3u);
      EXPECT_EQ(sigh.front(), '\'');
      EXPECT_EQ(sigh.back(), '\'');
      for (int col = 1; col <= 80 && p.screen().cell(sighRow, col).ch != U' '; ++col) {
        EXPECT_EQ(p.screen().cell(sighRow, col).fg, kLightGreen) << "column " << col;
      }
      // The rest of the dream is light grey.
      EXPECT_EQ(p.screen().cell(sighRow - 2, 1).fg, kLightGrey);
    }
  }
}

// --- The whole way -------------------------------------------------------------

TEST(FlightWay, FromEitherGateThroughTheForestIntoTheValley) {
  struct Case {
    const char* start;
    const char* bar;
    const char* choice;
  };
  const Case cases[] = {
      {"260", "Drachenwald", "1"},
      {"280", "Drachenwald (Parkplatz)", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    FlightPlay p(120);
    p.clock.set(kDraw0.second + 0.25);
    // 283's pause (by car only), the forest's pause, the choice, the dream's pause.
    if (std::string_view(c.start) == "280") p.keys.line("\r");
    p.keys.line("\r").line(c.choice).line("\r");
    p.from(c.start);

    EXPECT_EQ(p.state.currentScene, "1");
    EXPECT_EQ(p.state.returnDecisionShown, 1);
    const std::vector<int> rows = p.rowsReading(c.bar);  // the bar's blanks are not in the row text
    ASSERT_EQ(rows.size(), 1u);
    for (int col : {1, 40, 80}) {
      EXPECT_EQ(p.screen().cell(rows[0], col).fg, kWhite);
      EXPECT_EQ(p.screen().cell(rows[0], col).bg, kGreen);
    }
    EXPECT_EQ(p.screen().rowText(rows[0] + 1), "") << "an empty row under the bar";
    EXPECT_EQ(p.screen().cell(rows[0] + 2, 1).bg, kBlack);
    EXPECT_EQ(p.screen().cell(rows[0] + 2, 1).fg, kLightGrey);
  }
}

}  // namespace
}  // namespace mk
