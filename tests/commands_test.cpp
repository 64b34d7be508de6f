/*
 * Tests the interpreter of global commands: which typed words run which command, and what each
 * command does to the screen, the save folder, the dice mode and the next scene. CommandPlay runs
 * a scripted game on three test-only scenes, and its tests compare the transcript and screen
 * afterwards. Other tests build a Game over a TestConsole and a GameState, put the word in
 * state.inputLine, call runGlobalCommands once and check the returned Transfer and the state. The
 * later groups cover the yes/no confirmations, what a confirmed new game resets, and the
 * information screens with their Enter pause.
 */
#include "shell/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/test_backend.h"
#include "save/save_game.h"
#include "shell/scene_loop.h"
#include "story/scene_kit.h"
#include "tests/play_support.h"
#include "tests/temp_folder.h"

namespace mk {
namespace {

// Test-only scenes: "12" and "13" lead to each other, "200" back to "12".
// "12" sets no colour before its first line, so text after a command shows
// in the colour the command left.
Transfer scene12(Game& g) {
  // Set before any text, so the tester command can name this scene.
  g.state.currentScene = "12";
  text(g, "Szene zwölf.");
  choices(g, {"Weiter"});
  ask(g);
  // One target per choice line: "1" leads to "13".
  return choose(g, "12", {"13"});
}

Transfer scene13(Game& g) {
  g.state.currentScene = "13";
  text(g, "Szene dreizehn.");
  choices(g, {"Zurück"});
  ask(g);
  return choose(g, "13", {"12"});
}

// The scene a confirmed new game enters.
Transfer scene200(Game& g) {
  g.state.currentScene = "200";
  text(g, "Szene zweihundert.");
  choices(g, {"Weiter"});
  ask(g);
  return choose(g, "200", {"12"});
}

// A game on the test-only scenes, started at "12".
struct CommandPlay : Play {
  CommandPlay() : Play(25) {
    keys.setStep(0.7);
    // The table is replaced, so only these three test scenes can be entered.
    table = SceneTable{};
    table.add("12", scene12);
    table.add("13", scene13);
    table.add("200", scene200);
  }
  void run(std::string_view first = "12") { Play::run(first); }
};

// Every spelling of every command, and near misses that are none. Each runs
// through the interpreter on its own with the same few keys at hand (enough
// for a pause, a confirmation or the tester's line); what it printed first
// shows which command ran.
TEST(GlobalCommands, EverySpellingRunsItsCommandAndNothingElseMatches) {
  // One group of spellings that must all print the same first line.
  struct Row {
    std::vector<const char*> words;
    const char* firstLine;  // nullptr: nothing is printed
  };
  // The last row holds near misses: other letter cases, blanks, a comma, an empty line and other
  // words; none of them is a command.
  const Row rows[] = {
      {{"TESTER", "tester", "Tester"}, "Lieber Tester, dies ist Szene 12. Danke Dir auf jeden Hinweis!"},
      {{"F", "f", "FORTSETZEN", "fortfahren", "fortsetzen", "FORTFAHREN", "l", "L", "LADEN", "laden"},
       "Ich habe LEIDER keinen vorherigen Spielstand gefunden."},
      {{"S", "s", "SPEICHERN", "speichern"},
       "Dein Spielstand ist nun gespeichert. Wenn du das Spiel wieder spielst,"},
      {{"N", "n", "NEU", "neu"}, "Wirklich ein neues Spiel beginnen?"},
      {{"ENDE", "ende", "Ende", "ESCAPE", "EXIT", "exit", "Exit", "beenden", "END", "end", "End", "BEENDEN", "e",
        "E"},
       "Wirklich das Spiel beenden?"},
      {{"IMPRESSUM", "impressum", "Impressum", "I", "i"}, "Mondkieselruf\n\nVersion vom 09.03.2010"},
      {{"ANLEITUNG", "anleitung", "Anleitung", "A", "a"}, "Mondkieselruf\nAnleitung"},
      {{"z", "Z", "ZUFALLSGENERATOR", "Zufallsgenerator", "zufallsgenerator", "W", "w"},
       "[Der Würfelmodus ist nun AN. Dafür benötigst du"},
      {{"cls", "CLS", "Cls"}, nullptr},
      {{"cLS", "clS", "Ja", " S", "S ", "s,", "", "1", "tEster", "TESTER ", "Speichern", "SAVE", "Laden", "neU",
        "ENde", "q", "WW", "x"},
       nullptr},
  };
  for (const Row& row : rows) {
    for (const char* word : row.words) {
      // A fresh folder, console and state for each word, so a save or a dice toggle from one
      // spelling cannot leak into the next.
      TempFolder folder;
      TestConsole t{25, folder.path()};
      t.console.print("alter Text", true);
      // "nein" refuses any confirmation, so ending and new game come back without effect; it also
      // answers a pause or the tester's line.
      t.keys.line("nein");
      GameState state;
      state.startUpReset();
      state.currentScene = state.nextScene = "12";
      // The command is taken from state.inputLine, not read from the keys.
      state.inputLine = word;
      Game g{t.console, state};
      const Transfer next = runGlobalCommands(g);

      // Every word, command or not, hands back a dispatch, so the loop goes on with the same
      // scene.
      EXPECT_EQ(next.kind, Transfer::Kind::kDispatch) << word;
      // Drop the line printed beforehand, so that only the command's own output is left.
      const std::string after = t.transcript().substr(std::string("alter Text\n").size());
      if (row.firstLine) {
        EXPECT_EQ(after.rfind(row.firstLine, 0), 0u) << "'" << word << "' printed: " << after;
      } else {
        EXPECT_EQ(after, "") << "'" << word << "'";
        // Five keys pending means "nein" (4 characters) plus its Enter are all unread, so nothing
        // was taken from the input.
        EXPECT_EQ(t.keys.pending(), 5u) << "'" << word << "' read keys";
      }
      const bool isCls = std::string_view(word) == "cls" || std::string_view(word) == "CLS" ||
                         std::string_view(word) == "Cls";
      // Only the cls spellings clear row 1.
      EXPECT_EQ(t.console.screen().rowText(1), isCls ? "" : "alter Text") << word;
      // Only the save row (rows[2]) writes the save file; rows are told apart by their firstLine
      // pointer.
      EXPECT_EQ(std::filesystem::exists(folder / kSaveFileName), row.firstLine == rows[2].firstLine) << word;
      // Only the dice row (rows[7]) switches the mode from its start value 0 to 1.
      EXPECT_EQ(state.diceMode, row.firstLine == rows[7].firstLine ? 1 : 0) << word;
      // Even a refused new game or ending leaves nextScene as it was.
      EXPECT_EQ(state.nextScene, "12") << word;
    }
  }
}

TEST(GlobalCommands, TesterShowsTheSceneIdReadsALineAndShowsTheSceneAgain) {
  CommandPlay p;
  p.keys.line("tester").line("egal, was");
  p.run();
  EXPECT_EQ(p.transcript(),
            "Szene zwölf.\n"
            "-> 1. Weiter\n"
            "? tester\n"
            "Lieber Tester, dies ist Szene 12. Danke Dir auf jeden Hinweis!\n"
            "Bitte Eingabetaste, um fortzufahren.\n"
            "? egal, was\n"
            "Szene zwölf.\n"
            "-> 1. Weiter\n"
            "? ");
  // The line read after the tester message is not kept in inputLine.
  EXPECT_EQ(p.state.inputLine, "tester");  // the tester's line is thrown away
}

// A scene that does not set currentScene: the tester is shown the scene
// before it, the one the player is still looking at.
TEST(GlobalCommands, TesterNamesCurrentSceneNotNextScene) {
  TestConsole t;
  t.keys.line("");
  GameState state;
  // Two different scene ids, so the message shows which of the two it uses.
  state.currentScene = "230";
  state.nextScene = "231";
  state.inputLine = "Tester";
  Game g{t.console, state};
  runGlobalCommands(g);
  EXPECT_EQ(t.transcript().rfind("Lieber Tester, dies ist Szene 230. Danke", 0), 0u);
}

TEST(GlobalCommands, ClsShowsTheSceneAgainAtTheTopOfAnEmptyScreen) {
  CommandPlay p;
  p.keys.line("Cls").line("cLS");
  p.run();
  const Screen& s = p.console.screen();
  EXPECT_EQ(s.rowText(1), "Szene zwölf.");
  // After cls, the scene starts again on row 1 and "cLS" is typed on row 3.
  EXPECT_EQ(s.rowText(3), "? cLS");
  EXPECT_EQ(s.rowText(4), "Szene zwölf.");  // not a command: simply below
}

TEST(GlobalCommands, DiceToggleTwiceGivesBothNoticesAndLeavesWhite) {
  CommandPlay p;
  p.keys.line("w").line("Z");
  p.run();
  EXPECT_EQ(p.transcript(),
            "Szene zwölf.\n-> 1. Weiter\n? w\n"
            "[Der Würfelmodus ist nun AN. Dafür benötigst du\n"
            " einen solchen.\n"
            " Der automatische Zufallsgenerator ist nun AUS.]\n"
            "Szene zwölf.\n-> 1. Weiter\n? Z\n"
            "[Der Würfelmodus ist nun AUS. Du spielst also ohne einen solchen.\n"
            " Stattdessen ist nun der automatische Zufallsgenerator AN.]\n"
            "Szene zwölf.\n-> 1. Weiter\n? ");
  // Two toggles starting from 0 end at 0 again.
  EXPECT_EQ(p.state.diceMode, 0);
  // The notice and the scene's first line after it are white.
  const Screen& s = p.console.screen();
  // Rows 4 to 7 are the first notice and the scene line after it; rows 10 to 12 are the second
  // notice and its scene line.
  for (int row : {4, 5, 6, 7, 10, 11, 12}) {
    EXPECT_EQ(s.cell(row, 2).fg, kWhite) << "row " << row << ": " << s.rowText(row);
  }
  // Row 8 is the choice line, which sets light grey itself.
  EXPECT_EQ(s.cell(8, 1).fg, kLightGrey);  // the choice list sets its colour
}

TEST(GlobalCommands, ToggleFromAnOddDiceModeSwitchesItOff) {
  TestConsole t;
  GameState state;
  // Neither 0 nor 1, yet the toggle treats it as on and switches to 0.
  state.diceMode = 2;
  state.inputLine = "W";
  Game g{t.console, state};
  runGlobalCommands(g);
  EXPECT_EQ(state.diceMode, 0);
  EXPECT_EQ(t.transcript().rfind("[Der Würfelmodus ist nun AUS.", 0), 0u);
}

// --- The confirmations ----------------------------------------------------------

TEST(Confirmations, EmptyAnswerAsksAgainAndOnlyFourAnswersAreAYes) {
  const char* const kQuestion =
      "Wirklich das Spiel beenden?\n"
      "Gib J ein, falls du dies willst, oder gib etwas anderes ein, um doch das\n"
      "jetzige Abenteuer fortzusetzen.\n\n";
  // Not yes: mixed case, a trailing blank, doubled letters and other words.
  for (const char* no : {"Ja", "JA ", "nein", "jj", "y", "1"}) {
    CommandPlay p;
    p.keys.line("e").line("").line("").line(no);
    p.run();
    // Each empty answer repeats the whole question; the final refusal shows scene twelve again.
    const std::string asked = std::string("? e\n") + kQuestion + "? \n" + kQuestion + "? \n" + kQuestion + "? " +
                              no + "\nSzene zwölf.\n";
    EXPECT_NE(p.transcript().find(asked), std::string::npos) << no << "\n" << p.transcript();
    EXPECT_EQ(p.state.inputLine, no);
  }
  for (const char* yes : {"J", "j", "JA", "ja"}) {
    CommandPlay p;
    p.keys.line("Ende").line(yes).line("never read");
    p.run();
    // "never read" plus its Enter, 11 keys, are still pending: the game ended without reading
    // more.
    EXPECT_EQ(p.keys.pending(), std::string("never read").size() + 1) << yes;
    // All 25 rows are empty after the confirmed end.
    EXPECT_EQ(p.screenText(), std::string(25, '\n')) << yes;  // cleared before the end
    EXPECT_FALSE(std::filesystem::exists(p.folder / kSaveFileName));
  }
}

TEST(Confirmations, NewGameAsksUntilAnsweredAndStartsSceneTwoHundred) {
  CommandPlay p;
  // The empty line asks again; "j" confirms.
  p.keys.line("N").line("").line("j");
  p.run();
  EXPECT_NE(p.transcript().find("? N\nWirklich ein neues Spiel beginnen?\n"
                         "Gib J ein, falls du dies willst, oder gib etwas anderes ein, um doch das\n"
                         "jetzige Abenteuer fortzusetzen.\n\n? \n"
                         "Wirklich ein neues Spiel beginnen?\n"),
            std::string::npos);
  EXPECT_NE(p.transcript().find("? j\nGanz, wie du es willst!\nSzene zweihundert.\n"), std::string::npos) << p.transcript();
  EXPECT_EQ(p.state.currentScene, "200");

  CommandPlay q;
  // "Ja" is not a yes, so scene twelve shows twice and there is no confirmation message.
  q.keys.line("neu").line("Ja");
  q.run();
  EXPECT_EQ(occurrences(q.transcript(), "Szene zwölf."), 2);
  EXPECT_EQ(q.transcript().find("Ganz, wie"), std::string::npos);
}

// What a confirmed new game puts back, and what it leaves alone.
TEST(Confirmations, NewGameResetsTheStoryFlagsAndKeepsTheRest) {
  TestConsole t;
  t.keys.line("ja");
  GameState s;
  s.currentScene = "240";
  s.nextScene = "240";
  s.inputLine = "n";
  // Every field is given a non-default value, so each reset or kept value can be seen.
  s.pauseMark = 77;
  s.diceMode = 1;
  s.diceHintShown = 1;
  s.chanceValue = 42;
  s.secondPass = 1;
  s.chiefKnockedOut = 1;
  s.returnDecisionShown = 1;
  s.followedDoctor = 1;
  s.askedQuestion1 = s.askedQuestion2 = s.askedQuestion3 = 1;
  s.reserved.text5 = "fünf";
  s.reserved.text6 = "sechs";
  // Each reserved integer gets 100 plus its index, so a reset to 0 cannot be mistaken for a kept
  // value.
  for (int line = 0; line <= ReservedFields::kLastLine; ++line) s.reserved.integerAt[line] = 100 + line;

  Game g{t.console, s};
  const Transfer next = runGlobalCommands(g);
  EXPECT_EQ(next.kind, Transfer::Kind::kEnter);
  EXPECT_EQ(next.scene, "200");

  EXPECT_EQ(s.secondPass, 0);
  EXPECT_EQ(s.chiefKnockedOut, 0);
  EXPECT_EQ(s.returnDecisionShown, 0);
  EXPECT_EQ(s.followedDoctor, 0);
  EXPECT_EQ(s.askedQuestion1 + s.askedQuestion2 + s.askedQuestion3, 0);
  EXPECT_EQ(s.reserved.text5, "");
  for (int line = 7; line <= 35; ++line) {
    if (line == 27) continue;
    const bool kept = line == 8 || line == 10 || line == 11;
    EXPECT_EQ(s.reserved.integerAt[line], kept ? 100 + line : 0) << "line " << line;
  }

  EXPECT_EQ(s.currentScene, "240");
  EXPECT_EQ(s.nextScene, "240");
  // inputLine now holds the confirming answer.
  EXPECT_EQ(s.inputLine, "ja");
  EXPECT_EQ(s.pauseMark, 77);
  EXPECT_EQ(s.diceMode, 1);
  EXPECT_EQ(s.diceHintShown, 1);
  EXPECT_EQ(s.chanceValue, 42);
  EXPECT_EQ(s.reserved.text6, "sechs");
}

// --- The information screens ----------------------------------------------------

TEST(InfoScreens, PrintBelowTheScenePauseAndShowTheSceneAgain) {
  struct Case {
    const char* word;
    const char* screen;
  };
  const Case cases[] = {
      {"A",
       "Mondkieselruf\n"
       "Anleitung\n"
       "\n"
       "Dies ist ein Spiel.\n"
       "Man verständigt sich per Text auf einem Computer- oder Laptopbildschirm.\n"
       "\n"
       "Eine Anleitung hast du nicht.\n"
       "\n"
       "\n"
       "[EINGABETASTE...] \n"},
      {"I",
       "Mondkieselruf\n"
       "\n"
       "Version vom 09.03.2010\n"
       "\n"
       "Impressum\n"
       "\n"
       "Lena Brückner, Beta-Tester\n"
       "\n"
       "Jonas Falkenried, Beta-Tester | www.example.org\n"
       "\n"
       "Mirko Tannhäuser, Programmierer | www.example.com\n"
       "\n"
       "Kurz angespielt haben außerdem Pia Sommerfeld, Tobias Krähenbühl,\n"
       "Ida Wendelin, Rasmus Ohlendorf und Carla Meisenbach.\n"
       "\n\n\n\n"
       "[EINGABETASTE...] \n"},
  };
  for (const Case& c : cases) {
    CommandPlay p;
    // The pause starts just after 500.7 and rounds to the mark 501. Its gate is mark plus 0.5,
    // which is 501.5, so the Enter at 501.2 is swallowed and the one at 501.6 ends the pause.
    p.clock.set(500.7);  // the gate is at 501.5: an Enter before it is swallowed
    p.keys.setStep(0.01);
    p.keys.line(c.word).enterAt(501.2).enterAt(501.6);
    p.run();
    EXPECT_EQ(p.transcript(), "Szene zwölf.\n-> 1. Weiter\n? " + std::string(c.word) + "\n" + c.screen +
                           "Szene zwölf.\n-> 1. Weiter\n? ")
        << c.word;
    EXPECT_EQ(p.state.pauseMark, 501);
    // The title is white, the rest light grey.
    const Screen& s = p.console.screen();
    // Row 4, under the prompt row, is the screen's title line.
    EXPECT_EQ(s.cell(4, 1).fg, kWhite);
    EXPECT_EQ(s.cell(6, 1).fg, kLightGrey);
  }
}

}  // namespace
}  // namespace mk
