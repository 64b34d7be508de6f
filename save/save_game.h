// Saved games: the 35-line file glimwach.sav, written and read back.
#pragma once

#include "shell/game.h"

namespace mk {

inline constexpr const char* kSaveFileName = "glimwach.sav";

// Writes the file, tells the player, and dispatches nextScene again.
Transfer saveGame(Game& g);
// Reads the file, restores what it holds, tells the player, and dispatches.
Transfer loadGame(Game& g);

}  // namespace mk
