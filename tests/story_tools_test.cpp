// The story tools on tiny catalogues of their own: the check reports one
// fault of each kind at once, the map of a small graph is the expected dot
// text, and random playthroughs reach the endings a catalogue offers and stop
// where it is unfinished. Beside them: the committed scene map is current.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chance/chance.h"
#include "story/scene_kit.h"
#include "tests/temp_folder.h"
#include "tools/scene_map.h"
#include "tools/story_check.h"
#include "tools/story_walk.h"

namespace mk {
namespace {

// --- A catalogue with one fault of each kind ------------------------------------

// With all three questions asked it leads to "205" at once: the check must
// find those flags together, or "205" is unreachable.
Transfer faultyStart(Game& g) {
  g.state.currentScene = "200";
  if (g.state.askedQuestion1 == 1 && g.state.askedQuestion2 == 1 && g.state.askedQuestion3 == 1) return go("205");
  choices(g, {"Weiter", "Ins Leere", "Später"});
  prompt(g);
  return choose(g, "200", {"201", "299", "250"});
}

// Only with dice mode on and the third question asked does it lead to "204":
// the check must find that pair of flags, or "204" is unreachable.
Transfer faultyWide(Game& g) {
  g.state.currentScene = "201";
  text(g, "Dieser Satz ist so lang, dass er über den rechten Rand des Bildschirms hinausragt.");
  if (g.state.diceMode == 1 && g.state.askedQuestion3 == 1) return go("204");
  choices(g, {"Weiter"});
  prompt(g);
  return choose(g, "201", {"202"});
}

// Asks again and again, whatever the answer.
Transfer faultyEndless(Game& g) {
  g.state.currentScene = "202";
  for (;;) {
    if (prompt(g) == "ja") return go("200");
  }
}

Transfer faultyLonely(Game& g) {
  g.state.currentScene = "203";
  pause(g);
  return go("200");
}

Transfer faultyHidden(Game& g) {
  g.state.currentScene = "204";
  pause(g);
  return go("200");
}

void addFaultyScenes(SceneTable& t) {
  t.add("204", faultyHidden);
  t.add("205", faultyHidden);
  t.add("200", faultyStart);
  t.add("201", faultyWide);
  t.add("202", faultyEndless);
  t.add("203", faultyLonely);
}

TEST(StoryTools, CheckReportsEveryFaultAtOnce) {
  const StoryBlock blocks[] = {{"faulty", addFaultyScenes}};
  const std::string_view later[] = {"250"};
  const Story story = makeStory(blocks, later);
  const std::vector<std::string> expected = {
      "200: leads to \"299\", which is no scene on \"2\"",
      "201: line of 82 columns: Dieser Satz ist so lang, dass er über den rechten Rand des Bildschirms hinausragt.",
      "202: reads on past its prompt on \"0\", \"1\", \"1989\", \"2\", \"3\", \"4\", \"5\", \"6\", \"6325\", \"x\"",
      "203: no path from \"200\" reaches it",
  };
  EXPECT_EQ(storyFaults(story, exploreStory(story)), expected);
}

// --- A small graph and its map --------------------------------------------------

Transfer mapRoom(Game& g) {
  g.state.currentScene = "200";
  bar(g, "Zimmer", kWardBar);
  text(g, "Der Wecker rasselt.");
  choices(g, {"Aufstehen", "Liegen bleiben"});
  prompt(g);
  return choose(g, "200", {"201", "202"});
}

Transfer mapBed(Game& g) {
  g.state.currentScene = "201";
  text(g, "Du schläfst wieder ein.");
  return nextMorning(g, 1);
}

Transfer mapWood(Game& g) {
  g.state.currentScene = "202";
  bar(g, "Wald", kForestBar);
  choices(g, {"Schlafen", "Weitergehen"});
  prompt(g);
  if (chosen(g, 2) == 1) {
    text(g, "*** Du hast gewonnen ***");
    pause(g);
    return Transfer::end();
  }
  return choose(g, "202", {"", "203"});
}

Transfer mapIce(Game& g) {
  g.state.currentScene = "203";
  text(g, "Eis.");
  endMarker(g.console);
  pause(g);
  return go("200");
}

void addMapWard(SceneTable& t) {
  t.add("200", mapRoom);
  t.add("201", mapBed);
}

void addMapForest(SceneTable& t) {
  t.add("202", mapWood);
  t.add("203", mapIce);
}

TEST(StoryTools, MapDrawsBlocksChoicesContinuationsAndEndings) {
  const StoryBlock blocks[] = {{"ward", addMapWard}, {"forest", addMapForest}};
  const Story story = makeStory(blocks, {});
  const std::string expected = R"(digraph story {
  node [shape=box, fontname="Helvetica", fontsize=10];
  edge [fontname="Helvetica", fontsize=9];
  subgraph cluster_0 {
    label="ward";
    "200" [label="200\nZimmer"];
    "201" [label="201", style=dashed];
  }
  subgraph cluster_1 {
    label="forest";
    "202" [label="202\nWald"];
    "203" [label="203", style=dashed];
  }
  "@next morning" [label="next morning\n-> 200", shape=house, style=filled, fillcolor="#dddddd"];
  "@frozen" [label="ending:\nfrozen", shape=doubleoctagon, style=filled, fillcolor="#ffe9a8"];
  "@awakening" [label="ending:\nawakening", shape=doubleoctagon, style=filled, fillcolor="#ffe9a8"];
  "200" -> "201" [label="1"];
  "200" -> "202" [label="2"];
  "201" -> "@next morning" [style=dashed];
  "202" -> "203" [label="2"];
  "202" -> "@awakening" [label="1"];
  "203" -> "@frozen" [style=dashed];
  "@frozen" -> "@next morning" [style=dashed];
}
)";
  EXPECT_EQ(sceneMap(story, exploreStory(story)), expected);
}

// --- Random playthroughs ----------------------------------------------------------

// The start of every walk catalogue: 1 wakes up (the awakening), 2 goes to
// "201".
Transfer walkStart(Game& g) {
  g.state.currentScene = "200";
  choices(g, {"Aufwachen", "Weiter"});
  prompt(g);
  if (chosen(g, 2) == 1) {
    text(g, "*** Du hast gewonnen ***");
    return Transfer::end();
  }
  return choose(g, "200", {"", "201"});
}

// The car: the chance check decides between the fatal and the survival ending.
Transfer walkCar(Game& g) {
  g.state.currentScene = "201";
  if (showChanceMenu(g, false, true) != "1") return handOver(g, "201");
  runChanceCheck(g, kSelbstmordSite, true);
  return Transfer::end();
}
Transfer walkToLater(Game& g) {
  g.state.currentScene = "201";
  pause(g);
  return go("202");
}
Transfer walkToNowhere(Game& g) {
  g.state.currentScene = "201";
  pause(g);
  return go("299");
}
Transfer walkDeadEnd(Game& g) {
  g.state.currentScene = "201";
  return Transfer::end();
}

template <SceneFn second>
void addWalkScenes(SceneTable& t) {
  t.add("200", walkStart);
  t.add("201", second);
}

TEST(StoryTools, WalksReachTheEndingsAndStopAtTheUnwrittenOrFail) {
  struct Case {
    const char* name;
    void (*add)(SceneTable&);
    bool chanceEndings;       // fatal and survival both reached besides the awakening
    bool frontierAfterStart;  // every walk that did not wake up stops at "202"
    const char* failure;      // what every failing walk says, or nullptr
  };
  const Case cases[] = {
      {"car", addWalkScenes<walkCar>, true, false, nullptr},
      {"unwritten", addWalkScenes<walkToLater>, false, true, nullptr},
      {"missing", addWalkScenes<walkToNowhere>, false, false, "201 leads to \"299\", which is no scene"},
      {"dead end", addWalkScenes<walkDeadEnd>, false, false, "the game ended at 201 without an ending"},
  };
  const std::string_view later[] = {"202"};
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoryBlock blocks[] = {{"walk", c.add}};
    const Story story = makeStory(blocks, later);
    WalkOptions options;
    options.playthroughs = 200;
    options.seed = 7;
    options.folder = folder.path();
    const WalkReport r = walkStory(story, options);
    const long awakenings = r.endings.count(Ending::kAwakening) ? r.endings.at(Ending::kAwakening) : 0;
    const long fatal = r.endings.count(Ending::kFatal) ? r.endings.at(Ending::kFatal) : 0;
    const long survival = r.endings.count(Ending::kSurvival) ? r.endings.at(Ending::kSurvival) : 0;
    // About half of the walks choose "1" first; none runs out of input.
    EXPECT_GT(awakenings, 50);
    EXPECT_LT(awakenings, 150);
    EXPECT_EQ(r.outOfInput, 0);
    EXPECT_EQ(r.playthroughs, 200);
    EXPECT_TRUE(r.unvisited.empty());
    if (c.chanceEndings) {
      EXPECT_GT(fatal, 10);
      EXPECT_GT(survival, 10);
      EXPECT_EQ(awakenings + fatal + survival, 200);
    } else {
      EXPECT_EQ(fatal + survival, 0);
    }
    EXPECT_EQ(r.frontierStops, c.frontierAfterStart ? 200 - awakenings : 0);
    if (c.failure) {
      ASSERT_EQ(static_cast<long>(r.failures.size()), 200 - awakenings);
      EXPECT_NE(r.failures.front().find(c.failure), std::string::npos) << r.failures.front();
    } else {
      EXPECT_TRUE(r.failures.empty()) << r.failures.front();
    }
  }
}

// --- The story's endings, as the tools tell them apart ---------------------------------

// Runs one scene of the story, entered directly, with the given answers, and
// tells which ending its transfer is.
Ending endingAt(const std::string& id, std::vector<std::string> answers, int diceMode) {
  const Story story = wholeStory();
  ProbeConsole p;
  p.keys.setStep(3.5);  // after every gate, the end pause's too
  for (const std::string& a : answers) p.keys.line(a);
  GameState state;
  state.startUpReset();
  state.diceMode = diceMode;
  Game g{p.console, state};
  const Transfer t = story.table.find(id)(g);
  return endingOf(t, story.start, p.display, state);
}

TEST(StoryTools, EndingsAreToldApartAsTheStorySaysTheyHappen) {
  struct Case {
    const char* scene;
    std::vector<std::string> answers;
    int diceMode;
    Ending expected;
  };
  const Case cases[] = {
      {"1204", {"2", "", "", ""}, 0, Ending::kAwakening},  // lie down on the forest floor and sleep
      {"1207", {"1", "", "", ""}, 0, Ending::kAwakening},
      {"SELBSTMORD", {"1", "3", ""}, 1, Ending::kFatal},  // odd die values: the car kills him
      {"SELBSTMORD", {"1", "4", ""}, 1, Ending::kSurvival},
      {"50", {""}, 0, Ending::kFrozen},                // frozen in ice, then the alarm clock
      {"1208", {""}, 0, Ending::kNextMorning},         // hitchhiking back to the clinic
      {"1200", {"1"}, 0, Ending::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(endingAt(c.scene, c.answers, c.diceMode), c.expected);
  }
}

// --- The committed scene map ---------------------------------------------------------

TEST(StoryTools, CommittedSceneMapIsCurrent) {
  std::ifstream in(std::string(MK_SOURCE_DIR) + "/docs/scene-map.dot", std::ios::binary);
  const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Story story = wholeStory();
  EXPECT_TRUE(committed == sceneMap(story, exploreStory(story)))
      << "docs/scene-map.dot differs from the story; bring it and docs/scene-map.svg up to date with\n"
         "  cmake --build build --target scene-map";
}

}  // namespace
}  // namespace mk
