// The game-state record: every variable the game keeps, in one place, with
// the points where they are reset.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mk {

// The fields of the save file that the game keeps but never reads: two texts
// (file lines 5 and 6) and 28 integers (file lines 7 to 35 except 27).
struct ReservedFields {
  static constexpr int kFirstLine = 7;
  static constexpr int kLastLine = 35;
  static constexpr int kReturnDecisionLine = 27;  // not reserved: returnDecisionShown

  std::string text5;
  std::string text6;
  // Indexed by file line, kFirstLine to kLastLine; the slot of line 27 is unused.
  std::array<std::int32_t, kLastLine + 1> integerAt{};

  static bool isReservedIntegerLine(int line) {
    return line >= kFirstLine && line <= kLastLine && line != kReturnDecisionLine;
  }
};

struct GameState {
  // Scene protocol.
  std::string currentScene;
  std::string nextScene;
  std::string inputLine;

  // Pauses and chance.
  std::int32_t pauseMark = 0;
  std::int32_t diceMode = 0;
  std::int32_t diceHintShown = 0;
  std::int32_t chanceValue = 0;

  // Story flags.
  std::int32_t secondPass = 0;
  std::int32_t chiefKnockedOut = 0;
  std::int32_t returnDecisionShown = 0;
  std::int32_t followedDoctor = 0;
  std::int32_t askedQuestion1 = 0;
  std::int32_t askedQuestion2 = 0;
  std::int32_t askedQuestion3 = 0;

  ReservedFields reserved;

  // Start-up: everything 0 or empty, then both scene ids "200".
  void startUpReset();
  // A confirmed new game: the story flags and most reserved fields go back to
  // 0; dice mode, the dice hint, the chance value, the pause mark, the scene
  // ids and reserved text 2 and integers 8, 10 and 11 stay.
  void newGameReset();
};

}  // namespace mk
