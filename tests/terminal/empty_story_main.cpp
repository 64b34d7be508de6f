// The game on the real console with no scene at all: start-up runs straight
// into the missing-scene stop. The real-terminal tests use it for a first
// screen that stays the same however the story grows.

#include "console/system.h"
#include "shell/scene_loop.h"

int main() {
  mk::SystemConsole system;
  mk::GameState state;
  const mk::SceneTable noScenes;
  mk::startGame(system.console(), state, noScenes);
  return 0;
}
