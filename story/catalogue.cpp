#include "story/catalogue.h"

namespace mk {

std::span<const StoryBlock> storyBlocks() {
  static constexpr StoryBlock kBlocks[] = {
      {"morning", addMorningScenes},
      {"escape", addEscapeScenes},
      {"flight", addFlightScenes},
      {"valley", addValleyFestivalScenes},
      {"valley", addValleyMeetingScenes},
  };
  return kBlocks;
}

std::span<const std::string_view> scenesWrittenLater() {
  static constexpr std::string_view kIds[] = {"1200"};
  return kIds;
}

std::span<const std::string_view> scenesReachedOnlyFromLater() { return {}; }

SceneTable storyCatalogue() {
  SceneTable table;
  for (const StoryBlock& block : storyBlocks()) block.add(table);
  return table;
}

}  // namespace mk
