#include "tools/story_check.h"

#include <algorithm>
#include <optional>
#include <queue>

#include "console/presentation.h"

namespace mk {
namespace {

// Every flag the scenes choose their variants by.
struct Variant {
  int secondPass, followedDoctor, chiefKnockedOut, returnDecisionShown, diceMode, diceHintShown;
};

constexpr int kVariants = 64;

Variant variant(int bits) {
  return {bits & 1, (bits >> 1) & 1, (bits >> 2) & 1, (bits >> 3) & 1, (bits >> 4) & 1, (bits >> 5) & 1};
}

// Choices, a give-up, the two lift codes and a word that is nothing.
const char* const kAnswers[] = {"1", "2", "3", "4", "5", "6", "0", "6325", "1989", "x"};
constexpr double kClockStart = 1000.25;
// "1" starts the chance checks: these many further clock seconds give both outcomes.
constexpr int kChanceSeconds = 11;
// A scene that asks for more lines than this reads on past its prompt.
constexpr int kMostLines = 20;

struct Run {
  std::optional<Transfer> transfer;  // nullopt: the scene wanted more input
  Ending ending = Ending::kNone;
  // Where it leads: the scene entered directly, or the one a hand-over lets
  // the dispatcher show when it is not the scene itself (a pause that goes
  // on through the dispatcher); "" for none.
  std::string target;
};

// Runs one scene once, entered directly, answering every prompt with `answer`.
Run runScene(const Story& story, const std::string& ownId, SceneFn scene, const Variant& v, const std::string& answer,
             double clockStart, SceneFacts& facts) {
  ProbeConsole p;
  p.clock.set(clockStart);
  p.keys.setStep(1.6);  // every key comes after any pause's gate
  int lines = 0;
  p.keys.setRefill([&](ScriptedKeyboard& k) {
    if (++lines > kMostLines) return false;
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
  Game g{p.console, state};
  Run run;
  try {
    run.transfer = scene(g);
    run.ending = endingOf(*run.transfer, story.start, p.display, state);
    if (run.transfer->kind == Transfer::Kind::kEnter) run.target = run.transfer->scene;
    if (run.transfer->kind == Transfer::Kind::kCommands && state.nextScene != ownId) run.target = state.nextScene;
  } catch (const InputClosed&) {
    facts.stuckAnswers.insert(answer);
  }
  for (const std::string& line : p.console.layoutFaults()) facts.wideLines.insert(line);
  if (facts.heading.empty()) facts.heading = p.display.heading();
  return run;
}

bool sameWay(const Run& a, const Run& b) {
  if (!a.transfer || !b.transfer) return !a.transfer && !b.transfer;
  return a.transfer->kind == b.transfer->kind && a.target == b.target && a.ending == b.ending;
}

// Notes a run's way out; a hand-over to the global commands is none.
void noteExit(SceneFacts& facts, const Run& run, const std::string* answer, bool byChance, bool continuation) {
  if (!run.transfer || (run.ending == Ending::kNone && run.target.empty())) return;
  SceneExit& exit = facts.exits[{run.ending, run.ending == Ending::kNone ? run.target : ""}];
  if (answer && !continuation) exit.answers.insert(*answer);
  exit.byChance = exit.byChance || byChance;
  exit.continuation = exit.continuation && continuation;
}

SceneFacts exploreScene(const Story& story, const std::string& id) {
  SceneFacts facts;
  facts.id = id;
  const SceneFn scene = story.table.find(id);
  for (int bits = 0; bits < kVariants; ++bits) {
    const Variant v = variant(bits);
    std::vector<Run> byAnswer;
    for (const char* answer : kAnswers) byAnswer.push_back(runScene(story, id, scene, v, answer, kClockStart, facts));
    std::vector<Run> byClock{byAnswer.front()};
    for (int s = 1; s <= kChanceSeconds; ++s) {
      byClock.push_back(runScene(story, id, scene, v, kAnswers[0], kClockStart + s, facts));
    }
    const bool prompt = std::any_of(byAnswer.begin(), byAnswer.end(), [&](const Run& r) { return !sameWay(r, byAnswer[0]); });
    const bool chance = std::any_of(byClock.begin(), byClock.end(), [&](const Run& r) { return !sameWay(r, byClock[0]); });
    facts.hasPrompt = facts.hasPrompt || prompt;
    for (std::size_t i = 0; i < byAnswer.size(); ++i) {
      const std::string answer = kAnswers[i];
      noteExit(facts, byAnswer[i], &answer, chance && i == 0, !prompt);
    }
    for (const Run& run : byClock) {
      const std::string answer = kAnswers[0];
      noteExit(facts, run, &answer, chance, !prompt);
    }
  }
  return facts;
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

StoryFacts exploreStory(const Story& story) {
  StoryFacts facts;
  std::vector<std::string> ids = story.table.ids();
  std::sort(ids.begin(), ids.end(), sceneIdLess);
  for (const std::string& id : ids) facts.scenes.push_back(exploreScene(story, id));

  std::map<std::string, const SceneFacts*> byId;
  for (const SceneFacts& s : facts.scenes) byId[s.id] = &s;
  std::queue<std::string> todo;
  facts.reachable.insert(story.start);
  todo.push(story.start);
  while (!todo.empty()) {
    const auto it = byId.find(todo.front());
    todo.pop();
    if (it == byId.end()) continue;
    for (const auto& [to, exit] : it->second->exits) {
      if (!to.second.empty() && facts.reachable.insert(to.second).second) todo.push(to.second);
    }
  }
  return facts;
}

std::vector<std::string> storyFaults(const Story& story, const StoryFacts& facts) {
  std::vector<std::string> out;
  for (const SceneFacts& s : facts.scenes) {
    for (const auto& [to, exit] : s.exits) {
      const std::string& target = to.second;
      if (target.empty() || story.table.find(target) || story.writtenLater.count(target)) continue;
      std::string how;
      for (const std::string& a : exit.answers) how += (how.empty() ? " on " : ", ") + inQuotes(a);
      out.push_back(s.id + ": leads to " + inQuotes(target) + ", which is no scene" + how);
    }
    if (!facts.reachable.count(s.id) && !story.reachedOnlyFromLater.count(s.id)) out.push_back(s.id + ": no path from " + inQuotes(story.start) + " reaches it");
    for (const std::string& line : s.wideLines) {
      out.push_back(s.id + ": line of " + std::to_string(markedWidth(line)) + " columns: " + line);
    }
    if (!s.stuckAnswers.empty()) {
      std::string answers;
      for (const std::string& a : s.stuckAnswers) answers += (answers.empty() ? "" : ", ") + inQuotes(a);
      out.push_back(s.id + ": reads on past its prompt on " + answers);
    }
  }
  return out;
}

std::map<std::string, std::set<std::string>> unwrittenTargets(const Story& story, const StoryFacts& facts) {
  std::map<std::string, std::set<std::string>> out;
  for (const SceneFacts& s : facts.scenes) {
    for (const auto& [to, exit] : s.exits) {
      if (story.isWrittenLater(to.second)) out[to.second].insert(s.id);
    }
  }
  return out;
}

}  // namespace mk
