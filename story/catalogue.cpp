#include "story/catalogue.h"

namespace mk {

std::span<const StoryBlock> storyBlocks() {
  static constexpr StoryBlock kBlocks[] = {
      {"morning", addMorningScenes},
      {"escape", addEscapeScenes},
      {"flight", addFlightScenes},
  };
  return kBlocks;
}

std::span<const std::string_view> scenesWrittenLater() {
  static constexpr std::string_view kIds[] = {"1"};
  return kIds;
}

SceneTable storyCatalogue() {
  SceneTable table;
  for (const StoryBlock& block : storyBlocks()) block.add(table);
  return table;
}

}  // namespace mk
