// A scene catalogue as the story tools see it: the dispatch table, the block
// each scene belongs to, where the story starts, and the ids it may lead to
// that are still to be written.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/game.h"
#include "story/catalogue.h"

namespace mk {

struct Story {
  SceneTable table;
  std::vector<std::string> blockNames;  // in reading order
  std::map<std::string, std::size_t> blockOf;  // scene id -> index into blockNames
  std::set<std::string, std::less<>> writtenLater;
  std::set<std::string, std::less<>> reachedOnlyFromLater;
  std::string start = "200";

  bool isWrittenLater(const std::string& id) const { return !table.find(id) && writtenLater.count(id) > 0; }
};

Story makeStory(std::span<const StoryBlock> blocks, std::span<const std::string_view> writtenLater,
                std::span<const std::string_view> reachedOnlyFromLater = {});

// The game's own story, as far as it is written.
Story wholeStory();

// Scene ids in story order: numbers by value, then words.
bool sceneIdLess(const std::string& a, const std::string& b);

}  // namespace mk
