// Checks over the whole scene catalogue, reported all at once: every choice
// target is a scene, every scene can be reached from the first morning, and
// no narrative line is wider than 80 columns. Beside them, a seeded random
// walk that roams the story and fails on a crash, a dead end, a scene id
// that leads nowhere or an ending that no walk ever reaches.
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>
#include <set>
#include <string_view>

#include "console/test_backend.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"
#include "tests/temp_folder.h"

namespace mk {
namespace {

// Scenes the story leads to that belong to blocks still to be written.
const std::set<std::string> kWrittenLater = {};

// Every flag the scenes choose their variants by.
struct Variant {
  int secondPass, followedDoctor, chiefKnockedOut, returnDecisionShown, diceMode, diceHintShown;
  int questionsAsked;  // all three question flags at once
};

std::vector<Variant> allVariants() {
  std::vector<Variant> out;
  for (int bits = 0; bits < 128; ++bits) {
    out.push_back({bits & 1, (bits >> 1) & 1, (bits >> 2) & 1, (bits >> 3) & 1, (bits >> 4) & 1, (bits >> 5) & 1,
                   (bits >> 6) & 1});
  }
  return out;
}

const char* const kAnswers[] = {"1", "2", "3", "4", "5", "6", "0", "6325", "1989", "x"};

struct Step {
  std::optional<Transfer> transfer;  // nullopt: the scene wanted more input
  std::string nextScene;
  std::vector<std::string> layoutFaults;
};

// Runs one scene once, entered directly, answering every prompt with `answer`.
Step runScene(SceneFn scene, const Variant& v, const std::string& answer, double clockStart) {
  TestConsole t;
  t.clock.set(clockStart);
  t.keys.setStep(1.6);  // every key comes after any pause's gate
  int lines = 0;
  t.keys.setRefill([&](ScriptedKeyboard& k) {
    if (++lines > 20) return false;
    k.line(answer);
    return true;
  });
  GameState state;
  state.startUpReset();
  state.secondPass = v.secondPass;
  state.followedDoctor = v.followedDoctor;
  state.chiefKnockedOut = v.chiefKnockedOut;
  state.returnDecisionShown = v.returnDecisionShown;
  state.diceMode = v.diceMode;
  state.diceHintShown = v.diceHintShown;
  state.askedQuestion1 = state.askedQuestion2 = state.askedQuestion3 = v.questionsAsked;
  Game g{t.console, state};
  Step step;
  try {
    step.transfer = scene(g);
  } catch (const InputClosed&) {
  }
  step.nextScene = state.nextScene;
  step.layoutFaults = t.console.layoutFaults();
  return step;
}

TEST(StoryCheck, EveryTargetExistsEverySceneIsReachableAndNoLineIsTooWide) {
  const SceneTable table = storyCatalogue();
  ASSERT_GT(table.size(), 0u);
  std::map<std::string, std::set<std::string>> edges;
  std::set<std::string> missing, wide, stuck;
  for (const std::string& id : table.ids()) {
    for (const Variant& v : allVariants()) {
      // "1" starts the chance checks: several clock seconds give both outcomes.
      std::vector<std::pair<std::string, double>> runs;
      for (const char* answer : kAnswers) runs.emplace_back(answer, 1000.25);
      for (int second = 1; second < 12; ++second) runs.emplace_back("1", 1000.25 + second);
      for (const auto& [answer, clockStart] : runs) {
        const Step step = runScene(table.find(id), v, answer, clockStart);
        for (const std::string& line : step.layoutFaults) wide.insert(id + ": " + line);
        if (!step.transfer) {
          stuck.insert(id + " on \"" + answer + "\"");
          continue;
        }
        // A direct entry, or the continuation of a pause through the dispatcher.
        std::string target;
        if (step.transfer->kind == Transfer::Kind::kEnter) target = step.transfer->scene;
        const bool viaDispatcher = step.transfer->kind == Transfer::Kind::kCommands ||
                                   step.transfer->kind == Transfer::Kind::kDispatch;
        if (viaDispatcher && step.nextScene != id) target = step.nextScene;
        if (!target.empty()) {
          edges[id].insert(target);
          if (!table.find(target) && !kWrittenLater.count(target)) missing.insert(id + " -> " + target);
        }
      }
    }
  }
  std::set<std::string> seen{"200"};
  std::queue<std::string> todo;
  todo.push("200");
  while (!todo.empty()) {
    for (const std::string& next : edges[todo.front()]) {
      if (seen.insert(next).second) todo.push(next);
    }
    todo.pop();
  }
  std::set<std::string> unreachable;
  for (const std::string& id : table.ids()) {
    if (!seen.count(id)) unreachable.insert(id);
  }
  auto list = [](const std::set<std::string>& s) {
    std::string out;
    for (const std::string& e : s) out += "\n  " + e;
    return out;
  };
  EXPECT_TRUE(missing.empty()) << "choice targets that are no scene:" << list(missing);
  EXPECT_TRUE(unreachable.empty()) << "scenes no path reaches:" << list(unreachable);
  EXPECT_TRUE(wide.empty()) << "lines wider than 80 columns:" << list(wide);
  EXPECT_TRUE(stuck.empty()) << "scenes that read on past their prompt:" << list(stuck);
}

// How a walk's game came out.
struct WalkEnd {
  bool programEnded;  // the game ended with input to spare
  const GameState& state;
  const std::string& transcript;
};

bool contains(const std::string& text, std::string_view piece) { return text.find(piece) != std::string::npos; }

// Every ending of the story, told by what it shows; the walks together must
// reach each of them.
struct Ending {
  const char* name;
  bool (*reached)(const WalkEnd&);
};
const Ending kEndings[] = {
    {"awakening", [](const WalkEnd& w) { return w.programEnded && contains(w.transcript, "*** Du hast gewonnen ***"); }},
    // The news on the radio: the patient died at the scene of the accident.
    {"fatal", [](const WalkEnd& w) { return w.programEnded && contains(w.transcript, "an der Unfallstelle verstorben"); }},
    // The closed ward, for the rest of his days.
    {"survival", [](const WalkEnd& w) { return w.programEnded && contains(w.transcript, "in der geschlossenen Abteilung"); }},
    // Frozen in the valley: the end marker, and the game starts over.
    {"frozen", [](const WalkEnd& w) { return contains(w.transcript, "*** ENDE ***"); }},
};

// A seeded player who types choices, codes, die values and command words at
// random, saving and loading on the way. A game that reaches an ending is
// followed by a new one until the seed's turns are spent.
TEST(StoryCheck, RandomWalksNeverCrashOrLoseTheirWayAndReachEveryEnding) {
  const SceneTable table = storyCatalogue();
  const TempFolder folder;
  const std::vector<std::string> answers = {"1", "1", "1", "2", "2", "3", "0", "0", "6325", "1989", "4",
                                            "5", "6", "",  "x", "W", "S", "F", "A", "I", "TESTER", "cls"};
  constexpr int kTurns = 3000;
  std::set<std::string> reached;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    std::mt19937 rng(seed);
    int turns = 0;
    while (turns <= kTurns) {
      TestConsole t(25, folder.path());
      t.keys.setStep(0.9);
      t.keys.setRefill([&](ScriptedKeyboard& k) {
        if (++turns > kTurns) return false;
        k.line(answers[rng() % answers.size()]);
        return true;
      });
      GameState state;
      startGame(t.console, state, table);
      const std::string where = "seed " + std::to_string(seed) + ": ";
      EXPECT_TRUE(t.console.layoutFaults().empty()) << where << t.console.layoutFaults().front();
      const WalkEnd end{turns <= kTurns, state, t.transcript()};
      bool anEnding = false;
      for (const Ending& e : kEndings) {
        if (e.reached(end)) {
          reached.insert(e.name);
          anEnding = true;
        }
      }
      if (end.programEnded) {
        EXPECT_FALSE(contains(t.transcript(), "Ich habe LEIDER die gesuchte Szene")) << where << "no scene after "
                                                                                     << state.currentScene;
        EXPECT_TRUE(anEnding) << where << "ended early at " << state.currentScene;
      }
      if (!end.programEnded || !anEnding) break;
    }
  }
  for (const Ending& e : kEndings) EXPECT_TRUE(reached.count(e.name)) << "no walk reached the " << e.name << " ending";
}

}  // namespace
}  // namespace mk
