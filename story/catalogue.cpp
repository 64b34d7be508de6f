/*
 * Builds the whole dispatch table from the story blocks in reading order. Neither list of
 * unfinished scenes holds an id.
 */
#include "story/catalogue.h"

namespace mk {

std::span<const StoryBlock> storyBlocks() {
  static constexpr StoryBlock kBlocks[] = {
      {"morning", addMorningScenes},
      {"escape", addEscapeScenes},
      {"flight", addFlightScenes},
      {"valley", addValleyFestivalScenes},
      {"valley", addValleyMeetingScenes},
      {"forest edge", addForestEdgeScenes},
  };
  return kBlocks;
}

std::span<const std::string_view> scenesWrittenLater() { return {}; }

std::span<const std::string_view> scenesReachedOnlyFromLater() { return {}; }

SceneTable storyCatalogue() {
  SceneTable table;
  // Blocks add in list order; add overwrites, so a duplicated id keeps the later block's scene.
  for (const StoryBlock& block : storyBlocks()) block.add(table);
  return table;
}

}  // namespace mk
