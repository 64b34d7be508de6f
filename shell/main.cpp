// Mondkieselruf: a German text adventure for the 80-column colour terminal.

#include "console/system.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"

int main() {
  mk::SystemConsole system;
  mk::GameState state;
  const mk::SceneTable table = mk::storyCatalogue();
  mk::startGame(system.console(), state, table);
  return 0;
}
