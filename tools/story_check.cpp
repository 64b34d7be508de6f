#include "tools/story_check.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <queue>

#include "console/presentation.h"

namespace mk {
namespace {

// Every flag a scene may choose its variant by.
constexpr std::int32_t GameState::*kFlags[] = {
    &GameState::secondPass,     &GameState::followedDoctor, &GameState::chiefKnockedOut,
    &GameState::returnDecisionShown, &GameState::diceMode,  &GameState::diceHintShown,
    &GameState::askedQuestion1, &GameState::askedQuestion2, &GameState::askedQuestion3,
};
constexpr int kFlagCount = static_cast<int>(std::size(kFlags));
using Variant = unsigned;  // bit i set: kFlags[i] is 1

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
  std::uint64_t output = 0;  // what it showed
  std::string heading;
  std::vector<std::string> wideLines;

  bool sameWay(const Run& o) const {
    if (!transfer || !o.transfer) return !transfer && !o.transfer;
    return transfer->kind == o.transfer->kind && target == o.target && ending == o.ending;
  }
  bool same(const Run& o) const { return sameWay(o) && output == o.output; }
};

// Runs one scene once, entered directly, answering every prompt with `answer`.
Run runScene(const Story& story, const std::string& ownId, SceneFn scene, Variant v, const std::string& answer,
             double clockStart) {
  ProbeConsole p;
  p.display.keepFingerprint();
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
  for (int f = 0; f < kFlagCount; ++f) state.*kFlags[f] = (v >> f) & 1;
  Game g{p.console, state};
  Run run;
  try {
    run.transfer = scene(g);
    run.ending = endingOf(*run.transfer, story.start, p.display, state);
    if (run.transfer->kind == Transfer::Kind::kEnter) run.target = run.transfer->scene;
    const bool viaDispatcher =
        run.transfer->kind == Transfer::Kind::kCommands || run.transfer->kind == Transfer::Kind::kDispatch;
    if (viaDispatcher && state.nextScene != ownId) run.target = state.nextScene;
  } catch (const InputClosed&) {
  }
  run.output = p.display.outputHash();
  run.heading = p.display.heading();
  run.wideLines = p.console.layoutFaults();
  return run;
}

// The runs of one scene under one variant: every answer at the first clock
// reading, then "1" at the further clock seconds.
struct VariantRuns {
  std::vector<Run> byAnswer;
  std::vector<Run> byClock;  // byAnswer.front() first

  bool same(const VariantRuns& o) const {
    auto all = [](const std::vector<Run>& a, const std::vector<Run>& b) {
      return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Run& x, const Run& y) { return x.same(y); });
    };
    return all(byAnswer, o.byAnswer) && all(byClock, o.byClock);
  }
};

VariantRuns runVariant(const Story& story, const std::string& id, SceneFn scene, Variant v) {
  VariantRuns out;
  for (const char* answer : kAnswers) out.byAnswer.push_back(runScene(story, id, scene, v, answer, kClockStart));
  out.byClock.push_back(out.byAnswer.front());
  for (int s = 1; s <= kChanceSeconds; ++s) {
    out.byClock.push_back(runScene(story, id, scene, v, kAnswers[0], kClockStart + s));
  }
  return out;
}

// Notes a run's way out; a hand-over to the global commands is none.
void noteExit(SceneFacts& facts, const Run& run, const std::string& answer, bool byChance, bool continuation) {
  if (!run.transfer || (run.ending == Ending::kNone && run.target.empty())) return;
  SceneExit& exit = facts.exits[{run.ending, run.ending == Ending::kNone ? run.target : ""}];
  if (!continuation) exit.answers.insert(answer);
  exit.byChance = exit.byChance || byChance;
  exit.continuation = exit.continuation && continuation;
}

void noteVariant(SceneFacts& facts, const VariantRuns& runs) {
  const Run& first = runs.byAnswer.front();
  const bool prompt = std::any_of(runs.byAnswer.begin(), runs.byAnswer.end(), [&](const Run& r) { return !r.sameWay(first); });
  const bool chance = std::any_of(runs.byClock.begin(), runs.byClock.end(), [&](const Run& r) { return !r.sameWay(first); });
  facts.hasPrompt = facts.hasPrompt || prompt;
  for (std::size_t i = 0; i < runs.byAnswer.size(); ++i) {
    const Run& run = runs.byAnswer[i];
    noteExit(facts, run, kAnswers[i], chance && i == 0, !prompt);
    if (!run.transfer) facts.stuckAnswers.insert(kAnswers[i]);
  }
  for (const Run& run : runs.byClock) noteExit(facts, run, kAnswers[0], chance, !prompt);
  for (const std::vector<Run>* group : {&runs.byAnswer, &runs.byClock}) {
    for (const Run& run : *group) {
      if (facts.heading.empty()) facts.heading = run.heading;
      facts.wideLines.insert(run.wideLines.begin(), run.wideLines.end());
    }
  }
}

// Runs a scene under the variants that matter to it. A flag matters when
// switching it changes what the scene shows or where it leads: alone, on top
// of flags found to matter before (the forest gate reads the knocked-out
// chief only in dice mode), together with one other flag, or together with
// several (the three questions asked). Then every combination of the flags
// that matter is run.
SceneFacts exploreScene(const Story& story, const std::string& id) {
  SceneFacts facts;
  facts.id = id;
  const SceneFn scene = story.table.find(id);
  std::map<Variant, VariantRuns> runs;
  auto runsOf = [&](Variant v) -> const VariantRuns& {
    auto it = runs.find(v);
    if (it == runs.end()) it = runs.emplace(v, runVariant(story, id, scene, v)).first;
    return it->second;
  };
  std::vector<Variant> combos{0};  // every combination of the flags that matter
  // Found to matter already: the last combination holds every such flag.
  auto known = [&](Variant bit) { return (bit & combos.back()) != 0; };
  auto add = [&](Variant bit) {
    const std::size_t n = combos.size();
    for (std::size_t i = 0; i < n; ++i) combos.push_back(combos[i] | bit);
  };
  for (bool grew = true; grew;) {
    grew = false;
    // A flag that changes the scene alone, or on top of those found so far.
    for (int f = 0; f < kFlagCount && !grew; ++f) {
      const Variant bit = 1u << f;
      if (known(bit)) continue;
      grew = std::any_of(combos.begin(), combos.end(), [&](Variant c) { return !runsOf(c | bit).same(runsOf(c)); });
      if (grew) add(bit);
    }
    // Two flags that change it only together.
    for (int f = 0; f < kFlagCount && !grew; ++f) {
      for (int h = f + 1; h < kFlagCount && !grew; ++h) {
        const Variant both = (1u << f) | (1u << h);
        if (known(1u << f) || known(1u << h)) continue;
        grew = !runsOf(both).same(runsOf(0));
        if (grew) add(1u << f), add(1u << h);
      }
    }
    // Flags that change it only all together (three questions asked): all
    // the others at once, then as few of them as still make the change.
    Variant rest = 0;
    for (int f = 0; f < kFlagCount; ++f) rest |= known(1u << f) ? 0u : 1u << f;
    if (!grew && rest != 0 && !runsOf(rest).same(runsOf(0))) {
      Variant need = rest;
      for (int f = 0; f < kFlagCount; ++f) {
        const Variant bit = 1u << f;
        if ((need & bit) && !runsOf(need & ~bit).same(runsOf(0))) need &= ~bit;
      }
      for (int f = 0; f < kFlagCount; ++f) {
        if (need & (1u << f)) add(1u << f);
      }
      grew = true;
    }
  }
  for (const Variant v : combos) runsOf(v);
  for (const auto& [v, r] : runs) noteVariant(facts, r);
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
