// The instructions and credits screens; both print below what is on the
// screen, wait for Enter and return to the scene they were asked for at.
#pragma once

#include "shell/game.h"

namespace mk {

Transfer showInstructions(Game& g);
Transfer showCredits(Game& g);

}  // namespace mk
