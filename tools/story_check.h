// The story check: every scene of a catalogue run once for every answer it
// may meet and every flag it chooses its variants by. From these runs come
// the faults (a target that is no scene, a scene no path reaches, a line
// wider than 80 columns, a scene that reads on past its prompt) and the scene
// map.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/probe.h"
#include "tools/story.h"

namespace mk {

// One way out of a scene, over all its runs.
struct SceneExit {
  std::set<std::string> answers;  // the answers that took it (none: a pause or no prompt)
  bool byChance = false;          // the clock's draw decided it
  bool continuation = true;       // taken whatever the answer
};

struct SceneFacts {
  std::string id;
  std::string heading;     // the first heading bar it shows, "" if none
  bool hasPrompt = false;  // some answer changes where it goes
  // Keyed by where it leads: an ending, or (kNone) a scene id.
  std::map<std::pair<Ending, std::string>, SceneExit> exits;
  std::set<std::string> wideLines;
  std::set<std::string> stuckAnswers;  // answers on which it read past its prompt
};

struct StoryFacts {
  std::vector<SceneFacts> scenes;  // in story order
  std::set<std::string> reachable;
};

StoryFacts exploreStory(const Story& story);

// Every fault, one line each, starting with the scene id.
std::vector<std::string> storyFaults(const Story& story, const StoryFacts& facts);

// The scenes still to be written that the story leads to, each with the
// scenes that lead there.
std::map<std::string, std::set<std::string>> unwrittenTargets(const Story& story, const StoryFacts& facts);

}  // namespace mk
