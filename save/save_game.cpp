#include "save/save_game.h"

#include "shell/pause_and_return.h"

namespace mk {

namespace {

constexpr std::string_view kHeader =
    "Hier ist der Spielstand gespeichert; bei Manipulation gibt es eventuell Ungereimheiten im Spiel";

// Lines 7 to 35: the reserved integers, with returnDecisionShown on line 27.
std::int32_t& integerOnLine(GameState& s, int line) {
  return line == ReservedFields::kReturnDecisionLine ? s.returnDecisionShown : s.reserved.integerAt[line];
}

bool writeAllLines(Console& c, GameState& s) {
  bool ok = c.openForWriting(kSaveFileName);
  ok = ok && c.writeQuoted(kHeader);
  ok = ok && c.writeQuoted(s.currentScene);
  ok = ok && c.writeInteger(s.chiefKnockedOut);
  ok = ok && c.writeInteger(s.diceMode);
  ok = ok && c.writeQuoted(s.reserved.text5);
  ok = ok && c.writeQuoted(s.reserved.text6);
  for (int line = ReservedFields::kFirstLine; ok && line <= ReservedFields::kLastLine; ++line) {
    ok = c.writeInteger(integerOnLine(s, line));
  }
  // Closing makes the new file the save only if everything went well; a
  // failed save leaves the old file as it was.
  const bool closed = c.closeFile();
  return ok && closed;
}

Transfer noSaveFound(Game& g) {
  g.console.print("Ich habe LEIDER keinen vorherigen Spielstand gefunden.", true);
  return pauseAndReturn(g, false);
}

}  // namespace

Transfer saveGame(Game& g) {
  Console& c = g.console;
  if (!writeAllLines(c, g.state)) {
    c.print("Dein Spielstand konnte LEIDER nicht gespeichert werden.", true);
    return pauseAndReturn(g, false);
  }
  c.print("Dein Spielstand ist nun gespeichert. Wenn du das Spiel wieder spielst,", true);
  c.print("gelangst du mit F zu der Stelle, wo du gespeichert hast!", true);
  return pauseAndReturn(g, true);
}

Transfer loadGame(Game& g) {
  Console& c = g.console;
  GameState& s = g.state;
  if (!c.openForReading(kSaveFileName)) return noSaveFound(g);

  c.readText();  // the header is not checked
  const std::string scene = c.readText();
  s.chiefKnockedOut = c.readInteger();
  s.diceMode = c.readInteger();
  s.reserved.text5 = c.readText();
  s.reserved.text6 = c.readText();
  for (int line = ReservedFields::kFirstLine; line <= ReservedFields::kLastLine; ++line) {
    integerOnLine(s, line) = c.readInteger();
  }
  c.closeFile();

  // Without a scene to resume there is no save; what was read stays.
  if (scene.empty()) return noSaveFound(g);

  s.currentScene = scene;
  s.nextScene = scene;
  s.askedQuestion1 = 0;
  s.askedQuestion2 = 0;
  s.askedQuestion3 = 0;
  c.print("Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt.", true);
  return pauseAndReturn(g, true);
}

}  // namespace mk
