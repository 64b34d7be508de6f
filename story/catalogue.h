// The scene catalogue: every block of scenes adds its ids to the table.
#pragma once

#include <span>
#include <string_view>

#include "shell/game.h"

namespace mk {

// One block of scenes, one source file: its name and what it adds.
struct StoryBlock {
  std::string_view name;
  void (*add)(SceneTable& table);
};

// The blocks of the story, in reading order. A new block goes here; the scene
// map draws one cluster per block.
std::span<const StoryBlock> storyBlocks();

// Scene ids the story already leads to whose block is still to be written.
// The story check and the random walks treat them as the known edge of the
// story, not as faults. Remove an id here once its scene exists.
std::span<const std::string_view> scenesWrittenLater();
// Written scenes that only scenes still to be written lead to, so that no
// path reaches them yet. Remove an id here once a path does.
std::span<const std::string_view> scenesReachedOnlyFromLater();

// The whole story's dispatch table: every block's scenes.
SceneTable storyCatalogue();

}  // namespace mk

namespace mk {

// The blocks, one source file each.
void addValleyMeetingScenes(SceneTable& table);  // "30" to "57"
void addMorningScenes(SceneTable& table);  // "200" to "224"
void addEscapeScenes(SceneTable& table);   // "225" to "244"
void addFlightScenes(SceneTable& table);   // "260" to "312"
void addValleyFestivalScenes(SceneTable& table);  // "1" to "29"
void addForestEdgeScenes(SceneTable& table);  // "1200" to "1211", "SELBSTMORD"

}  // namespace mk
