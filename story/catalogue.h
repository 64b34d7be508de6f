// The scene catalogue: every block of scenes adds its ids to the table.
#pragma once

#include "shell/game.h"

namespace mk {

// The whole story's dispatch table.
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
