/*
 * Builds a Story from its blocks. Every block adds its scenes to one shared dispatch table and
 * records the block index of each scene. Blocks with the same name share one index. sceneIdLess
 * orders ids, numbers first by value, then words.
 */
#include "tools/story.h"

#include <algorithm>

namespace mk {

Story makeStory(std::span<const StoryBlock> blocks, std::span<const std::string_view> writtenLater,
                std::span<const std::string_view> reachedOnlyFromLater) {
  Story story;
  for (const StoryBlock& block : blocks) {
    // Blocks of one name (one strand written in two files) share a cluster.
    const auto named = std::find(story.blockNames.begin(), story.blockNames.end(), block.name);
    // Taken before any insert: for a new name, named is end, so index equals the old size, which
    // is the new entry's position.
    const auto index = static_cast<std::size_t>(named - story.blockNames.begin());
    if (named == story.blockNames.end()) story.blockNames.emplace_back(block.name);
    SceneTable own;
    // Adding into a table of its own first shows which ids this block brings; the second call puts
    // them into the shared table.
    block.add(own);
    block.add(story.table);
    // emplace keeps the first block's index if two blocks bring the same id.
    for (const std::string& id : own.ids()) story.blockOf.emplace(id, index);
  }
  for (std::string_view id : writtenLater) story.writtenLater.emplace(id);
  for (std::string_view id : reachedOnlyFromLater) story.reachedOnlyFromLater.emplace(id);
  return story;
}

Story wholeStory() { return makeStory(storyBlocks(), scenesWrittenLater(), scenesReachedOnlyFromLater()); }

bool sceneIdLess(const std::string& a, const std::string& b) {
  auto isNumber = [](const std::string& s) {
    // At most nine digits, so stol never goes out of range.
    return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool na = isNumber(a), nb = isNumber(b);
  // Equal values fall back to string order: "007" and "7" both read 7, and "007" sorts first.
  if (na && nb) return std::stol(a) != std::stol(b) ? std::stol(a) < std::stol(b) : a < b;
  if (na != nb) return na;
  return a < b;
}

}  // namespace mk
