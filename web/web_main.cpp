// Mondkieselruf in the browser: the same game on the page's terminal.

#include <emscripten.h>

#include "shell/scene_loop.h"
#include "story/catalogue.h"
#include "web/web_console.h"

// The program has ended (an ending, or quitting confirmed): the page says so
// and offers a new game.
EM_JS(void, mk_page_game_over, (), { Module.page.gameOver(); });

int main() {
  {
    mk::WebConsole web;
    mk::GameState state;
    const mk::SceneTable table = mk::storyCatalogue();
    mk::startGame(web.console(), state, table);
  }
  mk_page_game_over();
  return 0;
}
