/*
 * Runs startGame and runTransfers over a two-scene test story on a scripted test console, then
 * checks the transcript, the screen and the game state. Each scene is a function that draws
 * through the scene kit, reads one answer and returns a Transfer, which the loop follows to the
 * next id in the table. The tests cover the stop screen for an id the table lacks, which answers
 * enter a choice directly, ending when input runs out, and a flat stack over many hand-overs.
 */
#include "shell/scene_loop.h"

#include <gtest/gtest.h>

#include "console/test_backend.h"
#include "story/scene_kit.h"

namespace mk {
namespace {

// A small story of test-only scenes that use every presentation element.
Transfer sceneStart(Game& g) {
  g.state.currentScene = "200";
  bar(g, "Testzimmer", kWardBar);
  emptyLine(g);
  text(g, "Die Schwester sagt: \"{g}Guten Morgen!{/}\"");
  emptyLine(g);
  choices(g, {"Zur Tür", "Ins Bett"});
  emptyLine(g);
  prompt(g);
  // Choice 1 leads to "2" and choice 2 to "missing", an id the table lacks, so answering 2 ends at
  // the stop screen.
  return choose(g, "200", {"2", "missing"}, kEmptyLineFirst);
}

Transfer sceneTwo(Game& g) {
  g.state.currentScene = "2";
  text(g, "Flur.");
  pause(g);
  lineBreak(g);
  return Transfer::end();
}

SceneTable testTable() {
  SceneTable table;
  table.add("200", sceneStart);
  table.add("2", sceneTwo);
  return table;
}

const char* const kStopLines[] = {
    "Ich habe LEIDER die gesuchte Szene nicht gefunden.",
    "Da ist irgendetwas schief gelaufen und jemand hat es verursacht.",
    "Sorry.",
    "Gib bitte eine beliebige Taste auf der Tastatur ein, um das Spiel",
    "zu beenden.",
};

TEST(StartGame, WithoutScenesClearsTheScreenAndShowsTheMissingSceneStop) {
  TestConsole t;
  t.console.print("alter Text");
  t.keys.text("x");
  GameState state;
  startGame(t.console, state, SceneTable{});
  // The stop lines fill rows 1 to 5 in light grey on black, so the earlier "alter Text" is gone.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.console.screen().rowText(i + 1), kStopLines[i]);
    EXPECT_EQ(t.console.screen().cell(i + 1, 1).fg, kLightGrey);
    EXPECT_EQ(t.console.screen().cell(i + 1, 1).bg, kBlack);
  }
  EXPECT_EQ(state.currentScene, "200");
  EXPECT_EQ(state.nextScene, "200");
}

TEST(SceneLoop, ChoicesEnterDirectlyAndOtherAnswersShowTheSceneAgain) {
  struct Case {
    const char* answer;
    bool selectsTwo;
  };
  // Of these answers, " 1" and "1,2" count as choice 1; the other four draw the scene again, and
  // the next key, "1", then enters "2".
  const Case cases[] = {{"2x", false}, {" 1", true}, {"1 ", false}, {"01", false}, {"1,2", true}, {"3", false}};
  for (const Case& c : cases) {
    TestConsole t;
    t.keys.setStep(1.6);
    t.keys.line(c.answer).line("1").line("");
    GameState state;
    startGame(t.console, state, testTable());
    const std::string& out = t.transcript();
    if (c.selectsTwo) {
      // A direct entry draws the room bar once, so its first and last places in the transcript
      // coincide.
      EXPECT_EQ(out.find("Testzimmer"), out.rfind("Testzimmer")) << c.answer;
    } else {
      // Shown again below, after the empty line of the hand-over.
      EXPECT_NE(out.find("> " + std::string(c.answer) + "\n\nTestzimmer"), std::string::npos) << c.answer;
      EXPECT_EQ(state.currentScene, "2");
    }
    EXPECT_NE(out.find("Flur.\n[EINGABETASTE...] \n"), std::string::npos) << c.answer;
  }
}

TEST(SceneLoop, ADirectEntryToAMissingSceneStops) {
  TestConsole t;
  t.keys.line("2").text("x");
  GameState state;
  startGame(t.console, state, testTable());
  // The stop follows the echoed answer at once, and its wait for a key takes the "x".
  EXPECT_NE(t.transcript().find(std::string("> 2\n") + kStopLines[0]), std::string::npos);
  EXPECT_EQ(t.keys.pending(), 0u);
}

TEST(SceneLoop, EndOfInputEndsTheGameCleanly) {
  TestConsole t;
  GameState state;
  startGame(t.console, state, testTable());  // no keys at all: the first prompt ends it
  EXPECT_NE(t.transcript().find("-> 2. Ins Bett"), std::string::npos);
}

// However many transfers a game makes, the stack stays where it was.
const void* firstFrame = nullptr;
const void* lastFrame = nullptr;
int rounds = 0;

Transfer sceneAgain(Game& g) {
  // The first call stores its local's address in firstFrame; every later call overwrites
  // lastFrame, so the test compares the first frame with the last.
  int local = 0;
  (firstFrame ? lastFrame : firstFrame) = &local;
  g.state.currentScene = "1";
  prompt(g);
  // handOver gives "1" back to runTransfers instead of calling the scene from here, which keeps
  // every call at the same stack depth.
  if (++rounds == 20000) return Transfer::end();
  return handOver(g, "1");
}

TEST(SceneLoop, TransfersKeepTheStackFlat) {
  TestConsole t;
  t.keys.setRefill([](ScriptedKeyboard& k) {
    k.line("x");
    return true;
  });
  SceneTable table;
  table.add("1", sceneAgain);
  GameState state;
  runTransfers(t.console, state, table, Transfer::enter("1"));
  EXPECT_EQ(rounds, 20000);
  EXPECT_EQ(firstFrame, lastFrame);
}

}  // namespace
}  // namespace mk
