#include "story/state.h"

namespace mk {

void GameState::startUpReset() {
  *this = GameState{};
  currentScene = "200";
  nextScene = "200";
}

void GameState::newGameReset() {
  secondPass = 0;
  askedQuestion1 = 0;
  askedQuestion2 = 0;
  askedQuestion3 = 0;
  chiefKnockedOut = 0;
  followedDoctor = 0;
  returnDecisionShown = 0;
  reserved.text5.clear();
  for (int line = ReservedFields::kFirstLine; line <= ReservedFields::kLastLine; ++line) {
    if (line == 8 || line == 10 || line == 11) continue;
    reserved.integerAt[line] = 0;
  }
}

}  // namespace mk
