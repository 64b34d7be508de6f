// What the story tools run scenes on: the test back end's scripted keyboard
// and virtual clock, with a display that keeps no text; and what a scene's
// transfer means for the story as a whole.
#pragma once

#include <filesystem>
#include <string_view>

#include "console/console.h"
#include "console/test_backend.h"
#include "shell/game.h"
#include "tools/watch_display.h"

namespace mk {

struct ProbeConsole {
  explicit ProbeConsole(std::filesystem::path folder = ".")
      : keys(clock), console(display, keys, clock, 25, std::move(folder)) {}
  VirtualClock clock;
  WatchDisplay display;
  ScriptedKeyboard keys;
  Console console;
};

// Where a scene's transfer leads, seen from the story: on to another scene,
// back to the next morning's alarm clock, or one of the endings.
enum class Ending {
  kNone,         // on to another scene, or to the global commands
  kNextMorning,  // a failed day: the alarm clock again
  kFrozen,       // frozen in ice, then the alarm clock again
  kAwakening,    // the hero wakes as a young dragon; the game ends
  kFatal,        // the car; the game ends
  kSurvival,     // the car, survived; the game ends
  kUnknown,      // the game ended some other way
};

inline constexpr Ending kAllEndings[] = {Ending::kNextMorning, Ending::kFrozen,   Ending::kAwakening,
                                         Ending::kFatal,       Ending::kSurvival, Ending::kUnknown};

std::string_view endingName(Ending ending);

// What `next`, returned by a scene, means: a direct entry into the start
// scene is a return to the next morning (the frozen ending, when the scene
// closed with "*** ENDE ***"); the end of the program after the winning line
// is the awakening, and after a chance menu the outcome of the chance check in
// front of the car (the success of the check being the survival).
Ending endingOf(const Transfer& next, const std::string& start, const WatchDisplay& seen, const GameState& state);

}  // namespace mk
