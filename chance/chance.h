// Chance checks: the dice hint and chance menu before a check, the die
// question, the automatic draw, and the sites that sort results into their
// two outcomes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/game.h"

namespace mk {

enum class Outcome { kSuccess, kFailure, kUndecided };

// One place in the story where chance decides.
struct ChanceSite {
  std::string_view successDie;  // die answers ("1" to "6") that succeed
  std::string_view failureDie;  // die answers that fail
  int failAbove;                // a drawn value greater than this fails
  int successBelow;             // a drawn value less than this succeeds
};

inline constexpr ChanceSite kAttackSite{"245", "136", 64, 65};       // the chief physician
inline constexpr ChanceSite kClimbSite{"3456", "12", 70, 71};        // over the gate on foot
inline constexpr ChanceSite kCarGateSite{"3456", "12", 70, 71};      // through the gate by car
inline constexpr ChanceSite kSelbstmordSite{"246", "135", 51, 51};   // the forest edge; 51 draws again

// A die answer is exactly one of the one-character strings "1" to "6";
// anything else is undecided.
Outcome judgeDie(const ChanceSite& site, std::string_view answer);
// A drawn value above failAbove fails, below successBelow succeeds, and
// anything between (51 at the forest edge) is undecided.
Outcome judgeDraw(const ChanceSite& site, int value);

// The dice hint (once per run, when `withHint`), the dice mode line and the
// chance menu; reads the answer with "> " (light green with `greenPrompt`, on
// a line of its own after an empty one) into inputLine and returns it.
const std::string& showChanceMenu(Game& g, bool withHint, bool greenPrompt);

// "Würfele einmal. Welche Zahl hast Du gewürfelt?" and the answer into
// inputLine.
const std::string& askDieRoll(Game& g);

// The automatic draw: with `gated` it first waits until the clock passes
// round(clock) + 0.1 (mark in pauseMark); then re-seeds from the whole clock
// second and stores and returns chanceValue = k * 100 / 32768.
std::int32_t drawChanceValue(Game& g, bool gated);

// After the answer "1" at a chance menu whose site decides at once (the attack
// and the forest edge): in dice mode (diceMode not 0) the die question until a
// valid answer comes, each new question after one line break; otherwise the
// automatic draw, drawn again on the next clock second while undecided.
Outcome runChanceCheck(Game& g, const ChanceSite& site, bool gated);

}  // namespace mk
