#include "shell/commands.h"

#include <initializer_list>
#include <string_view>

#include "console/presentation.h"
#include "save/save_game.h"
#include "shell/info_screens.h"

namespace mk {

namespace {

// The confirmations accept exactly these as a yes; "Ja" is no yes.
bool isYes(const std::string& answer) {
  return answer == "J" || answer == "j" || answer == "JA" || answer == "ja";
}

// Asks the question until the answer is not empty; true on a yes. The answer
// is left in inputLine.
bool confirm(Game& g, std::string_view question) {
  Console& c = g.console;
  for (;;) {
    c.print(question, true);
    c.print("Gib J ein, falls du dies willst, oder gib etwas anderes ein, um doch das", true);
    c.print("jetzige Abenteuer fortzusetzen.", true);
    c.printEmptyLine();
    c.setForeground(kLightGreen);
    g.state.inputLine = c.readLine("", true);
    c.setForeground(kLightGrey);
    if (!g.state.inputLine.empty()) return isYes(g.state.inputLine);
  }
}

Transfer confirmQuit(Game& g) {
  if (!confirm(g, "Wirklich das Spiel beenden?")) return Transfer::dispatch();
  g.console.clearScreen();
  return Transfer::end();
}

// The story flags and most reserved fields go back to their start; dice mode,
// the dice hint and the scene ids stay. Scene "200" sets currentScene itself.
Transfer newGameReset(Game& g) {
  g.console.print("Ganz, wie du es willst!", true);
  g.state.newGameReset();
  return Transfer::enter("200");
}

Transfer confirmNewGame(Game& g) {
  if (!confirm(g, "Wirklich ein neues Spiel beginnen?")) return Transfer::dispatch();
  g.state.secondPass = 0;
  return newGameReset(g);
}

// Shows the scene id to whoever is testing the game, waits for a line, and
// lets the interpreter go on; the answer is thrown away.
void testerNote(Game& g) {
  Console& c = g.console;
  c.print("Lieber Tester, dies ist Szene ");
  c.print(g.state.currentScene);
  c.print(". Danke Dir auf jeden Hinweis!", true);
  c.print("Bitte Eingabetaste, um fortzufahren.", true);
  const std::string scratch = c.readLine("", true);
  static_cast<void>(scratch);
}

// Both notices leave the foreground white: the scene shown again prints in
// white until it sets a colour of its own.
Transfer toggleDiceMode(Game& g) {
  Console& c = g.console;
  c.setForeground(kWhite);
  if (g.state.diceMode == 0) {
    c.print("[Der Würfelmodus ist nun AN. Dafür benötigst du", true);
    c.print(" einen solchen.", true);
    c.print(" Der automatische Zufallsgenerator ist nun AUS.]", true);
    g.state.diceMode = 1;
  } else {
    c.print("[Der Würfelmodus ist nun AUS. Du spielst also ohne einen solchen.", true);
    c.print(" Stattdessen ist nun der automatische Zufallsgenerator AN.]", true);
    g.state.diceMode = 0;
  }
  return Transfer::dispatch();
}

Transfer clearAndContinue(Game& g) {
  g.console.clearScreen();
  return Transfer::dispatch();
}

Transfer testerAndContinue(Game& g) {
  testerNote(g);
  return Transfer::dispatch();
}

// One row of the command table. A continuing row acts and lets testing go on
// with the rows after it; since no word stands in two rows, that always ends
// in a dispatch.
struct CommandRow {
  std::initializer_list<std::string_view> words;
  Transfer (*act)(Game&);
  bool continuing;
};

const CommandRow kCommands[] = {
    {{"TESTER", "tester", "Tester"}, testerAndContinue, true},
    {{"F", "f", "FORTSETZEN", "fortfahren", "fortsetzen", "FORTFAHREN", "l", "L", "LADEN", "laden"}, loadGame, false},
    {{"S", "s", "SPEICHERN", "speichern"}, saveGame, false},
    {{"N", "n", "NEU", "neu"}, confirmNewGame, false},
    {{"ENDE", "ende", "Ende", "ESCAPE", "EXIT", "exit", "Exit", "beenden", "END", "end", "End", "BEENDEN", "e", "E"},
     confirmQuit, false},
    {{"IMPRESSUM", "impressum", "Impressum", "I", "i"}, showCredits, false},
    {{"ANLEITUNG", "anleitung", "Anleitung", "A", "a"}, showInstructions, false},
    {{"cls", "CLS", "Cls"}, clearAndContinue, true},
    {{"z", "Z", "ZUFALLSGENERATOR", "Zufallsgenerator", "zufallsgenerator"}, toggleDiceMode, false},
    {{"W", "w"}, toggleDiceMode, false},
};

}  // namespace

Transfer runGlobalCommands(Game& g) {
  Transfer next = Transfer::dispatch();
  for (const CommandRow& row : kCommands) {
    bool match = false;
    for (std::string_view word : row.words) match = match || g.state.inputLine == word;
    if (!match) continue;
    next = row.act(g);
    if (!row.continuing) return next;
  }
  return next;
}

}  // namespace mk
