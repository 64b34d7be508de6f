// How a command's message closes: an empty line, the Enter pause, a line end
// where the message has one, and back to the scene the player typed it at.
#pragma once

#include "console/presentation.h"
#include "shell/game.h"

namespace mk {

inline Transfer pauseAndReturn(Game& g, bool lineEndAfter) {
  g.console.printEmptyLine();
  enterPause(g.console, Gate::kStandard, g.state.pauseMark);
  if (lineEndAfter) g.console.printEmptyLine();
  return Transfer::dispatch();
}

}  // namespace mk
