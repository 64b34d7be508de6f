// The global command interpreter: the words that work at every prompt.
#pragma once

#include "shell/game.h"

namespace mk {

// Looks at inputLine; runs the command it names, or none, and ends with the
// transfer that follows (as a rule a dispatch of nextScene).
Transfer runGlobalCommands(Game& g);

}  // namespace mk
