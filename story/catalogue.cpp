#include "story/catalogue.h"

namespace mk {

std::span<const StoryBlock> storyBlocks() {
  static constexpr StoryBlock kBlocks[] = {
      {"morning", addMorningScenes},
      {"escape", addEscapeScenes},
      {"flight", addFlightScenes},
      {"valley", addValleyFestivalScenes},
  };
  return kBlocks;
}

std::span<const std::string_view> scenesWrittenLater() {
  static constexpr std::string_view kIds[] = {"30", "31", "32", "33", "34"};
  return kIds;
}

std::span<const std::string_view> scenesReachedOnlyFromLater() {
  // After the pauses of "30" to "32" the dispatcher shows "28", and only "28"
  // leads to "29".
  static constexpr std::string_view kIds[] = {"28", "29"};
  return kIds;
}

SceneTable storyCatalogue() {
  SceneTable table;
  for (const StoryBlock& block : storyBlocks()) block.add(table);
  return table;
}

}  // namespace mk
