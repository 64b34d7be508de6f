// The scene loop: a trampoline that carries out one transfer after another,
// so stack and memory stay flat however long a game runs.
#pragma once

#include "shell/game.h"

namespace mk {

// Looks on while the loop runs: told of every transfer just before it is
// carried out. The story tools' random walks count scenes and endings with it.
class TransferWatch {
 public:
  virtual ~TransferWatch() = default;
  virtual void carryingOut(const Transfer& next, const GameState& state) = 0;
};

// Runs transfers from `first` until one ends the program or the input ends.
void runTransfers(Console& console, GameState& state, const SceneTable& table, Transfer first,
                  TransferWatch* watch = nullptr);

// Start-up: every variable to its start value, light grey, a cleared screen,
// and scene "200" entered directly.
void startGame(Console& console, GameState& state, const SceneTable& table, TransferWatch* watch = nullptr);

// The five-line stop for a scene id the table does not hold; waits for any
// key and ends the program.
Transfer missingSceneStop(Game& g);

}  // namespace mk
