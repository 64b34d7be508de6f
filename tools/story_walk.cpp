/*
 * Plays the story many times with a seeded random player and tallies how each playthrough stops.
 * walkStory gives each playthrough its own generator, a fresh probe console and a Playthrough
 * watch that sees every transfer before it is carried out. The watch marks each entered scene in a
 * visited list shared by all playthroughs. It throws DayOver to end a playthrough at an ending, a
 * scene still to be written, a missing scene or a quit. walkStory catches it and turns the
 * recorded stop into counts or failure lines, and scenes never marked go to the report's unvisited
 * set.
 */
#include "tools/story_walk.h"

#include <cstdint>
#include <exception>
#include <random>

#include "shell/scene_loop.h"

namespace mk {
namespace {

// Answers besides the offered choices: give-ups, codes, die values, nothing,
// a stray word, and the command words, quitting left out.
const char* const kOtherAnswers[] = {"0", "6325", "1989", "1", "2", "3", "4", "5",   "6", "",  "x",
                                     "W", "S",    "F",    "A", "I", "TESTER", "cls", "N", "J", "j"};
// Out of 100 draws, 95 pick one of the offered keys when the screen offered any; otherwise an
// entry of kOtherAnswers is typed.
constexpr unsigned kChoicePercent = 95;

// kNone means the watch never stopped the playthrough: its input ran out or the game loop returned
// on its own.
enum class Stop { kNone, kEnding, kFrontier, kMissing, kQuit };

// Thrown by the watch to end a playthrough at once.
struct DayOver {};

// One playthrough: marks the scenes it starts and notes how it stops.
class Playthrough : public TransferWatch {
 public:
  Playthrough(const Story& story, WatchDisplay& seen, std::vector<bool>& visited,
              const std::map<std::string, std::size_t>& index)
      : story_(story), seen_(seen), visited_(visited), index_(index) {}

  // Runs before each transfer; fromScene_ says the previous transfer entered a scene, so this one
  // is what that scene handed back and may be an ending.
  void carryingOut(const Transfer& next, const GameState& state) override {
    if (state.diceMode != 0) usedDice_ = true;
    if (fromScene_) {
      ending_ = endingOf(next, story_.start, seen_, state);
      // kUnknown counts as a quit; stopWith throws, so at most one stop is recorded per
      // playthrough.
      if (ending_ == Ending::kUnknown) stopWith(Stop::kQuit, state);
      if (ending_ != Ending::kNone) stopWith(Stop::kEnding, state);
    } else if (next.kind == Transfer::Kind::kEnd) {
      stopWith(Stop::kQuit, state);  // the player quit: the walk never does
    }
    fromScene_ = false;
    // Only a direct entry or a dispatch starts a scene; for a dispatch the scene comes from
    // state.nextScene.
    if (next.kind != Transfer::Kind::kEnter && next.kind != Transfer::Kind::kDispatch) return;
    const std::string& id = next.kind == Transfer::Kind::kEnter ? next.scene : state.nextScene;
    const auto it = index_.find(id);
    if (it == index_.end()) {
      missing_ = id;
      // A missing id listed as written later is a frontier stop, not a failure; either way
      // stopWith throws before visited_ is indexed.
      stopWith(story_.writtenLater.count(id) ? Stop::kFrontier : Stop::kMissing, state);
    }
    visited_[it->second] = true;
    fromScene_ = true;
    // Clears the heading and end markers so the markers endingOf later reads come from the scene
    // now entered.
    seen_.forget();
  }

  Stop stop() const { return stop_; }
  Ending ending() const { return ending_; }
  bool usedDice() const { return usedDice_; }
  const std::string& missing() const { return missing_; }
  const std::string& at() const { return at_; }

 private:
  // Records the scene the state is at and throws, unwinding out of the game loop to the catch in
  // walkStory.
  [[noreturn]] void stopWith(Stop stop, const GameState& state) {
    stop_ = stop;
    at_ = state.currentScene;
    throw DayOver{};
  }

  const Story& story_;
  WatchDisplay& seen_;
  // Shared by every playthrough of one walk and indexed through index_.
  std::vector<bool>& visited_;
  const std::map<std::string, std::size_t>& index_;
  bool fromScene_ = false;
  bool usedDice_ = false;
  Stop stop_ = Stop::kNone;
  Ending ending_ = Ending::kNone;
  std::string missing_, at_;
};

// Each playthrough's own seed, mixed from the walk's seed and its number, so a
// playthrough plays the same whatever ran before it.
std::uint32_t playthroughSeed(unsigned long seed, long n) {
  // Seed and number are combined, then spread by multiply and xor-shift rounds, so neighbouring
  // playthroughs of one seed do not get neighbouring generator seeds.
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(n);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

}  // namespace

WalkReport walkStory(const Story& story, const WalkOptions& options) {
  WalkReport report;
  std::map<std::string, std::size_t> index;
  const std::vector<std::string> ids = story.table.ids();
  // Each scene id gets its position in visited, in the order the table lists them.
  for (std::size_t i = 0; i < ids.size(); ++i) index[ids[i]] = i;
  std::vector<bool> visited(ids.size(), false);
  const std::filesystem::path save = options.folder / "glimwach.sav";

  for (long n = 0; n < options.playthroughs; ++n) {
    std::mt19937 rng(playthroughSeed(options.seed, n));
    std::error_code ec;
    // Removes any save a previous playthrough left; the error_code form reports a missing file
    // instead of throwing.
    std::filesystem::remove(save, ec);

    ProbeConsole p(options.folder);
    // The clock starts somewhere within the next 100000 seconds, drawn per playthrough, so the
    // chance checks differ between playthroughs.
    p.clock.set(1000.25 + static_cast<double>(rng() % 100000));
    p.keys.setStep(0.9);
    Playthrough walk(story, p.display, visited, index);
    long turns = 0;
    p.keys.setRefill([&](ScriptedKeyboard& k) {
      // Returning false ends the input once maxTurns lines are typed; the kNone case below tells
      // this apart by the turn count.
      if (turns >= options.maxTurns) return false;
      ++turns;
      // takeChoices empties the noted keys, so only choices listed since the last typed line are
      // offered.
      const std::string offered = p.display.takeChoices();
      if (!offered.empty() && rng() % 100 < kChoicePercent) {
        k.line(std::string(1, offered[rng() % offered.size()]));
      } else {
        const char* answer = kOtherAnswers[rng() % std::size(kOtherAnswers)];
        // The empty entry is typed as a lone carriage return.
        k.line(*answer ? answer : "\r");
      }
      return true;
    });

    const std::string which = "playthrough " + std::to_string(n) + " (seed " + std::to_string(options.seed) + ")";
    GameState state;
    try {
      // Even-numbered playthroughs start the game as usual; odd ones enter the start scene
      // directly on a later morning.
      if (n % 2 == 0) {
        startGame(p.console, state, story.table, &walk);
      } else {
        // A later morning: start-up as usual, but with the flag that every
        // return to the alarm clock leaves set.
        state.startUpReset();
        state.secondPass = 1;
        p.console.clearScreen();
        runTransfers(p.console, state, story.table, Transfer::enter(story.start), &walk);
      }
    } catch (const DayOver&) {
    } catch (const std::exception& e) {
      // DayOver is the watch's normal stop; any other exception counts as a crash at the scene the
      // state last recorded.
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
        ++report.endings[walk.ending()];
        break;
      case Stop::kFrontier:
        ++report.frontierStops;
        report.frontierScenes.insert(walk.missing());
        break;
      case Stop::kMissing:
        report.failures.push_back(which + ": " + walk.at() + " leads to \"" + walk.missing() + "\", which is no scene");
        break;
      case Stop::kQuit:
        report.failures.push_back(which + ": the game ended at " + walk.at() + " without an ending");
        break;
      case Stop::kNone:
        // With no stop noted, a used-up turn budget means the input ran out; otherwise the game
        // returned before reaching an ending.
        if (turns >= options.maxTurns) {
          ++report.outOfInput;
        } else {
          report.failures.push_back(which + ": stopped at " + state.currentScene + " without an ending");
        }
        break;
    }
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // visited collects over all playthroughs, so only scenes no playthrough entered are listed.
    if (!visited[i]) report.unvisited.insert(ids[i]);
  }
  return report;
}

}  // namespace mk
