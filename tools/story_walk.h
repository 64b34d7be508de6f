// Random playthroughs. A playthrough is one day of the story: it starts at
// the alarm clock (every other one on a later morning, the story's second
// pass) and lasts until the game ends, the story comes back to the alarm
// clock, it reaches a scene still to be written, or its input runs out. A
// seeded player answers every prompt and pause, mostly with one of the
// choices on the screen, sometimes with a code, a die value, a stray word or
// a command word (dice mode, saving and loading among them).
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/probe.h"
#include "tools/story.h"

namespace mk {

struct WalkOptions {
  long playthroughs = 1000;
  unsigned long seed = 1;
  long maxTurns = 1000;          // typed lines per playthrough before the input runs out
  std::filesystem::path folder;  // where the save file goes; must exist
};

struct WalkReport {
  long playthroughs = 0;
  std::map<Ending, long> endings;  // how many playthroughs ended in each
  long frontierStops = 0;          // stopped at a scene still to be written
  std::set<std::string> frontierScenes;
  long outOfInput = 0;
  long withDiceMode = 0;  // playthroughs that played with dice mode on
  std::set<std::string> unvisited;
  long totalTurns = 0;  // typed lines, pauses included
  long longestTurns = 0;
  // A missing scene, a crash, an end of the game outside an ending, a line
  // wider than 80 columns; each with its playthrough.
  std::vector<std::string> failures;
};

WalkReport walkStory(const Story& story, const WalkOptions& options);

}  // namespace mk
