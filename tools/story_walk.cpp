#include "tools/story_walk.h"

#include <exception>
#include <random>

#include "shell/scene_loop.h"

namespace mk {
namespace {

// Answers besides the offered choices: give-ups, codes, die values, nothing,
// a stray word, and the command words, quitting left out.
const char* const kOtherAnswers[] = {"0", "6325", "1989", "1", "2", "3", "4", "5", "6", "",  "x",
                                     "W", "S", "F", "A", "I", "TESTER", "cls", "N", "J", "j"};
constexpr unsigned kChoicePercent = 95;

enum class Stop { kNone, kEnding, kFrontier, kMissing, kQuit };

// One playthrough: counts the scenes it starts, and notes how it stops.
class Playthrough : public TransferWatch {
 public:
  Playthrough(const Story& story, ProbeConsole& p, WalkReport& report, std::vector<bool>& visited,
              const std::map<std::string, std::size_t>& index)
      : story_(story), p_(p), report_(report), visited_(visited), index_(index) {}

  void carryingOut(const Transfer& next, const GameState& state) override {
    if (fromScene_) {
      const Ending ending = endingOf(next, story_.start, p_.display, state);
      if (ending != Ending::kNone) ++report_.endings[ending];
      if (next.kind == Transfer::Kind::kEnd) stop_ = ending == Ending::kUnknown ? Stop::kQuit : Stop::kEnding;
    } else if (next.kind == Transfer::Kind::kEnd && stop_ == Stop::kNone) {
      stop_ = Stop::kQuit;
    }
    if (state.diceMode != 0) usedDice_ = true;
    fromScene_ = false;
    if (next.kind != Transfer::Kind::kEnter && next.kind != Transfer::Kind::kDispatch) return;
    const std::string& id = next.kind == Transfer::Kind::kEnter ? next.scene : state.nextScene;
    const auto it = index_.find(id);
    if (it != index_.end()) {
      visited_[it->second] = true;
      fromScene_ = true;
      p_.display.forget();
    } else {
      stop_ = story_.writtenLater.count(id) ? Stop::kFrontier : Stop::kMissing;
      missing_ = id;
      from_ = state.currentScene;
    }
  }

  Stop stop() const { return stop_; }
  bool usedDice() const { return usedDice_; }
  const std::string& missing() const { return missing_; }
  const std::string& from() const { return from_; }

 private:
  const Story& story_;
  ProbeConsole& p_;
  WalkReport& report_;
  std::vector<bool>& visited_;
  const std::map<std::string, std::size_t>& index_;
  bool fromScene_ = false;
  bool usedDice_ = false;
  Stop stop_ = Stop::kNone;
  std::string missing_, from_;
};

}  // namespace

WalkReport walkStory(const Story& story, const WalkOptions& options) {
  WalkReport report;
  std::map<std::string, std::size_t> index;
  const std::vector<std::string> ids = story.table.ids();
  for (std::size_t i = 0; i < ids.size(); ++i) index[ids[i]] = i;
  std::vector<bool> visited(ids.size(), false);
  const std::filesystem::path save = options.folder / "glimwach.sav";

  for (long n = 0; n < options.playthroughs; ++n) {
    std::seed_seq seeds{static_cast<unsigned long>(options.seed), static_cast<unsigned long>(n)};
    std::mt19937 rng(seeds);
    std::error_code ec;
    std::filesystem::remove(save, ec);

    ProbeConsole p(options.folder);
    p.clock.set(1000.25 + static_cast<double>(rng() % 100000));
    p.keys.setStep(0.9);
    GameState state;
    Playthrough walk(story, p, report, visited, index);
    long turns = 0;
    p.keys.setRefill([&](ScriptedKeyboard& k) {
      if (walk.stop() != Stop::kNone || turns >= options.maxTurns) return false;
      ++turns;
      const std::string offered = p.display.takeChoices();
      std::string answer;
      if (!offered.empty() && rng() % 100 < kChoicePercent) {
        answer = std::string(1, offered[rng() % offered.size()]);
      } else {
        answer = kOtherAnswers[rng() % std::size(kOtherAnswers)];
      }
      k.line(answer.empty() ? "\r" : answer);
      return true;
    });

    const std::string which = "playthrough " + std::to_string(n) + " (seed " + std::to_string(options.seed) + ")";
    try {
      startGame(p.console, state, story.table, &walk);
    } catch (const std::exception& e) {
      report.failures.push_back(which + ": crashed at " + state.currentScene + ": " + e.what());
    }
    ++report.playthroughs;
    report.totalTurns += turns;
    report.longestTurns = std::max(report.longestTurns, turns);
    if (walk.usedDice()) ++report.withDiceMode;
    for (const std::string& line : p.console.layoutFaults()) {
      report.failures.push_back(which + ": line wider than 80 columns at " + state.currentScene + ": " + line);
    }
    switch (walk.stop()) {
      case Stop::kEnding:
        break;
      case Stop::kFrontier:
        ++report.frontierStops;
        report.frontierScenes.insert(walk.missing());
        break;
      case Stop::kMissing:
        report.failures.push_back(which + ": " + walk.from() + " leads to \"" + walk.missing() + "\", which is no scene");
        break;
      case Stop::kQuit:
        report.failures.push_back(which + ": the game ended at " + state.currentScene + " without an ending");
        break;
      case Stop::kNone:
        if (turns >= options.maxTurns) {
          ++report.outOfInput;
        } else {
          report.failures.push_back(which + ": stopped at " + state.currentScene + " without an ending");
        }
        break;
    }
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!visited[i]) report.unvisited.insert(ids[i]);
  }
  return report;
}

}  // namespace mk
