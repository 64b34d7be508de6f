/*
 * Carries out transfers one after another. Each scene, command run or stop returns the next
 * Transfer, and runTransfers acts on it until an end or closed input. A dispatch first copies
 * nextScene into currentScene; an enter starts the given id without touching either. The watch,
 * when given, sees each transfer before it runs.
 */
#include "shell/scene_loop.h"

#include "shell/commands.h"

namespace mk {

Transfer missingSceneStop(Game& g) {
  Console& c = g.console;
  c.print("Ich habe LEIDER die gesuchte Szene nicht gefunden.", true);
  c.print("Da ist irgendetwas schief gelaufen und jemand hat es verursacht.", true);
  c.print("Sorry.", true);
  c.print("Gib bitte eine beliebige Taste auf der Tastatur ein, um das Spiel", true);
  c.print("zu beenden.", true);
  c.waitForKey();
  return Transfer::end();
}

namespace {

// An unknown id ends the game through the missing-scene stop. enteredDirectly is set before the
// call, so the scene can read how it was started.
Transfer startScene(Game& g, const SceneTable& table, const std::string& id, bool direct) {
  const SceneFn scene = table.find(id);
  if (!scene) return missingSceneStop(g);
  g.enteredDirectly = direct;
  return scene(g);
}

}  // namespace

void runTransfers(Console& console, GameState& state, const SceneTable& table, Transfer next,
                  TransferWatch* watch) {
  // The table's address lets loadGame reject saved scene ids that name no scene.
  Game g{console, state, true, &table};
  try {
    for (;;) {
      if (watch) watch->carryingOut(next, state);
      switch (next.kind) {
        case Transfer::Kind::kEnter:
          next = startScene(g, table, next.scene, true);
          break;
        case Transfer::Kind::kDispatch:
          state.currentScene = state.nextScene;
          next = startScene(g, table, state.currentScene, false);
          break;
        case Transfer::Kind::kCommands:
          next = runGlobalCommands(g);
          break;
        case Transfer::Kind::kEnd:
          // Flushed before returning, so the last output is not left in the buffer.
          console.flush();
          return;
      }
    }
  } catch (const InputClosed&) {
    // The input ended or the player broke off: the game simply stops.
    console.flush();
  }
}

void startGame(Console& console, GameState& state, const SceneTable& table, TransferWatch* watch) {
  state.startUpReset();
  console.setForeground(kLightGrey);
  console.clearScreen();
  runTransfers(console, state, table, Transfer::enter("200"), watch);
}

}  // namespace mk
