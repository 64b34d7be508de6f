/*
 * Gives each ending a printable name and classifies the transfer a scene returns, using what the
 * display saw and the game state, into an ending for the story as a whole.
 */
#include "tools/probe.h"

#include "chance/chance.h"

namespace mk {

// kUnknown and any value outside the listed cases fall through to the same "unknown end" text.
std::string_view endingName(Ending ending) {
  switch (ending) {
    case Ending::kNone:
      return "none";
    case Ending::kNextMorning:
      return "next morning";
    case Ending::kFrozen:
      return "frozen";
    case Ending::kAwakening:
      return "awakening";
    case Ending::kFatal:
      return "fatal";
    case Ending::kSurvival:
      return "survival";
    case Ending::kUnknown:
      break;
  }
  return "unknown end";
}

Ending endingOf(const Transfer& next, const std::string& start, const WatchDisplay& seen, const GameState& state) {
  // The start-scene check comes before the kind check, so a return to the start is never taken for
  // a plain move to another scene.
  if (next.kind == Transfer::Kind::kEnter && next.scene == start) {
    return seen.sawEndMarker() ? Ending::kFrozen : Ending::kNextMorning;
  }
  if (next.kind != Transfer::Kind::kEnd) return Ending::kNone;
  // The winning line is tested before the chance menu, so a scene that showed both counts as the
  // awakening.
  if (seen.sawWinningLine()) return Ending::kAwakening;
  if (!seen.sawChanceMenu()) return Ending::kUnknown;
  // In dice mode the typed input line decides the check; otherwise the drawn chance value does.
  const Outcome outcome = state.diceMode != 0 ? judgeDie(kSelbstmordSite, state.inputLine)
                                              : judgeDraw(kSelbstmordSite, state.chanceValue);
  switch (outcome) {
    case Outcome::kSuccess:
      return Ending::kSurvival;
    case Outcome::kFailure:
      return Ending::kFatal;
    // An undecided check falls through to kUnknown, as does an end with neither the winning line
    // nor a chance menu.
    case Outcome::kUndecided:
      break;
  }
  return Ending::kUnknown;
}

}  // namespace mk
