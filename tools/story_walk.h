// Random playthroughs: a seeded player starts at the alarm clock and answers
// every prompt and pause, mostly with one of the choices on the screen,
// sometimes with a code, a die value, a stray word or a command word (dice
// mode, saving and loading among them), until the game ends, the story
// reaches a scene still to be written, or its input runs out.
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
  long maxTurns = 1000;  // typed lines per playthrough before the input runs out
  std::filesystem::path folder;  // where the save file goes; must exist
};

struct WalkReport {
  long playthroughs = 0;
  std::map<Ending, long> endings;  // how often each was reached, mornings included
  long frontierStops = 0;          // stopped at a scene still to be written
  std::set<std::string> frontierScenes;
  long outOfInput = 0;
  long withDiceMode = 0;           // playthroughs that turned dice mode on
  std::set<std::string> unvisited;
  long totalTurns = 0;
  long longestTurns = 0;
  // A missing scene, a crash, an end of the game outside an ending, a line
  // wider than 80 columns; each with its playthrough.
  std::vector<std::string> failures;
};

WalkReport walkStory(const Story& story, const WalkOptions& options);

}  // namespace mk
