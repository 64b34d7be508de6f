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
  if (!c.openForReading(kSaveFileName)) return noSaveFound(g);

  // The whole file is read into a copy and checked before the running game
  // changes at all: a file that cannot be resumed changes nothing.
  GameState loaded = g.state;
  c.readText();  // the header is not checked
  const std::string scene = c.readText();
  loaded.chiefKnockedOut = c.readInteger();
  loaded.diceMode = c.readInteger();
  loaded.reserved.text5 = c.readText();
  loaded.reserved.text6 = c.readText();
  for (int line = ReservedFields::kFirstLine; line <= ReservedFields::kLastLine; ++line) {
    integerOnLine(loaded, line) = c.readInteger();
  }
  c.closeFile();

  // A scene id that names no scene would end the game at the dispatcher; a
  // bad file must not cost the player the game he is playing.
  if (scene.empty() || (g.scenes && !g.scenes->find(scene))) return noSaveFound(g);

  loaded.currentScene = scene;
  loaded.nextScene = scene;
  loaded.askedQuestion1 = 0;
  loaded.askedQuestion2 = 0;
  loaded.askedQuestion3 = 0;
  // The load word is spent: a pause scene resumed from the file hands its
  // answer on to the command words, and must not load the file once more.
  loaded.inputLine.clear();
  g.state = std::move(loaded);
  c.print("Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt.", true);
  return pauseAndReturn(g, true);
}

}  // namespace mk
