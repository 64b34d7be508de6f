// The built game on a real (pseudo-)terminal against what a terminal does to
// it from outside: the window changes size, the game is stopped and
// continued, signals come, the output stalls, a long text is pasted.

#include <signal.h>
#include <sys/resource.h>
#include <termios.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/colour.h"
#include "pty_terminal.h"
#include "terminal_emulator.h"
#include "story_steps.h"
#include "terminal_checks.h"

namespace mk {
namespace {

using Cursor = std::pair<int, int>;

std::vector<std::string> rowsOf(const PtyTerminal& t, int from, int to) {
  std::vector<std::string> rows;
  for (int r = from; r <= to; ++r) rows.push_back(t.screen().rowText(r));
  return rows;
}

// The game past its first two pauses: the prompt "> " on the bottom row.
void reachBottomPrompt(PtyTerminal& t) {
  ASSERT_TRUE(reachFirstPrompt(t));
  ASSERT_TRUE(t.waitUntil([&] { return t.screen().cursor() == Cursor(25, 3); })) << t.screen().text();
  ASSERT_EQ(t.screen().rowText(25), ">");
}

// The terminal lost what it showed, as many do on a resize; only the game's
// repaint can bring it back.
void wipe(PtyTerminal& t) { t.scribble("\x1b[0m\x1b[2J\x1b[H"); }

bool shows(PtyTerminal& t, const std::vector<std::string>& rows, Cursor cursor) {
  return t.waitUntil([&] { return rowsOf(t, 1, 25) == rows && t.screen().cursor() == cursor; }, 3.0);
}

TEST(WindowResize, AtThePromptTheKeptScreenIsRepaintedAtTheTopLeft) {
  PtyTerminal t(kGameBinary);
  reachBottomPrompt(t);
  t.send("abc");
  ASSERT_TRUE(t.waitUntil([&] { return t.screen().cursor() == Cursor(25, 6); }));
  const std::vector<std::string> typed = rowsOf(t, 1, 25);
  const int typedColour = t.screen().foreground(25, 4);

  // Larger: the 25 rows at the top left, the prompt and the typed text where
  // they were, nothing under them.
  t.resize(40, 100);
  wipe(t);
  ASSERT_TRUE(shows(t, typed, {25, 6})) << t.screen().text();
  EXPECT_EQ(t.screen().foreground(25, 4), typedColour);
  for (int row = 26; row <= 40; ++row) EXPECT_EQ(t.screen().rowText(row), "") << "row " << row;

  // The game goes on in those 25 rows: the scene shown again scrolls them,
  // and no line lands under them.
  t.send("\r");
  ASSERT_TRUE(t.waitUntil([&] {
    return t.screen().cursor() == Cursor(25, 3) && rowOf(t, "> abc") > 0 && rowOf(t, "> abc") < 23;
  })) << t.screen().text();
  EXPECT_EQ(t.screen().rowText(23), typed[22]);  // the last choice
  EXPECT_EQ(t.screen().rowText(24), "");
  EXPECT_EQ(t.screen().rowText(25), ">");
  for (int row = 26; row <= 40; ++row) EXPECT_EQ(t.screen().rowText(row), "") << "row " << row;
  std::vector<std::string> kept = rowsOf(t, 1, 25);

  // Too small, in either direction: the notice, and nothing else while the
  // player types on.
  for (const Cursor& small : {Cursor(24, 80), Cursor(30, 79)}) {
    t.resize(small.first, small.second);
    wipe(t);
    ASSERT_TRUE(t.waitForText("Das Fenster ist zu klein.")) << small.first << "x" << small.second;
    EXPECT_EQ(t.screen().rowText(1), "Das Fenster ist zu klein.");
    EXPECT_EQ(t.screen().rowText(2), "Das Spiel braucht 80 Spalten und 25 Zeilen.");
  }
  t.send("xy");
  t.settle(0.2);
  EXPECT_EQ(t.screen().text().find("xy"), std::string::npos) << t.screen().text();

  // Large enough again: the kept screen with what was typed meanwhile.
  t.resize(25, 80);
  wipe(t);
  kept[24] = "> xy";
  ASSERT_TRUE(shows(t, kept, {25, 5})) << t.screen().text();

  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
  expectSameModes(t.modes(), t.initialModes());
}

TEST(WindowResize, StartedInASmallWindowTheGameWaitsBehindTheNotice) {
  PtyTerminal t(kEmptyStoryBinary, 20, 80);
  ASSERT_TRUE(t.waitForText("Das Fenster ist zu klein.")) << t.screen().text();
  EXPECT_EQ(t.screen().text().find("Sorry."), std::string::npos);
  t.resize(25, 80);
  ASSERT_TRUE(t.waitForText("zu beenden.")) << t.screen().text();
  EXPECT_EQ(t.screen().rowText(3), "Sorry.");
  EXPECT_EQ(t.screen().text().find("Fenster"), std::string::npos);
  t.send("q");
  EXPECT_EQ(t.waitForExit(), 0);
  expectGivenBack(t);
}

// In a very small window the notice is broken at the blanks to the window's
// width and stands from the top row down: no word is split that fits a
// line, and its first line does not scroll away. What does not fit under it
// is left out.
TEST(WindowResize, InAVerySmallWindowTheNoticeIsBrokenAtTheBlanks) {
  struct Case {
    int rows, cols;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {5, 20, {"Das Fenster ist zu", "klein.", "Das Spiel braucht 80", "Spalten und 25", "Zeilen."}},
      {5, 10, {"Das", "Fenster", "ist zu", "klein.", "Das Spiel"}},
      {3, 5, {"Das", "Fenst", "er"}},  // a word wider than the window is cut at its edge
      {2, 79, {"Das Fenster ist zu klein.", "Das Spiel braucht 80 Spalten und 25 Zeilen."}},
  };
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.rows) + "x" + std::to_string(c.cols);
    {  // started in it
      PtyTerminal t(kEmptyStoryBinary, c.rows, c.cols);
      ASSERT_TRUE(t.waitUntil([&] { return rowsOf(t, 1, c.rows) == c.shown; })) << size << "\n" << t.screen().text();
      t.send("\x03");
      EXPECT_EQ(t.waitForExit(), 0) << size;
    }
    {  // made that small while the game runs
      PtyTerminal t(kEmptyStoryBinary);
      ASSERT_TRUE(t.waitForText("zu beenden."));
      t.resize(c.rows, c.cols);
      wipe(t);
      ASSERT_TRUE(t.waitUntil([&] { return rowsOf(t, 1, c.rows) == c.shown; })) << size << "\n" << t.screen().text();
      t.settle(0.1);
      EXPECT_EQ(rowsOf(t, 1, c.rows), c.shown) << size;
      t.send("\x03");
      EXPECT_EQ(t.waitForExit(), 0) << size;
      expectSameModes(t.modes(), t.initialModes());
    }
  }
}

// Keys typed while the notice shows wait, and take effect in order once the
// window is large enough: the player never answers a screen he cannot see.
// Ctrl-C still ends the game at once.
TEST(WindowResize, KeysTypedBehindTheNoticeWaitUntilTheWindowIsLargeEnough) {
  {  // "E", Enter, "j", Enter at a prompt: the game quits only once it shows again.
    PtyTerminal t(kGameBinary);
    reachBottomPrompt(t);
    t.resize(5, 20);
    ASSERT_TRUE(t.waitForText("Das Fenster ist zu"));
    t.send("E\r");
    t.settle(0.2);
    t.send("j\r");
    EXPECT_FALSE(t.waitForExit(0.5)) << "the game quit behind the notice";
    EXPECT_EQ(t.screen().rowText(1), "Das Fenster ist zu");
    expectGameModes(t.modes());
    t.resize(25, 80);
    EXPECT_EQ(t.waitForExit(), 0) << t.screen().text();
    expectSameModes(t.modes(), t.initialModes());
  }
  {  // Enter at a pause, long after its gate: the pause ends only after the
     // window came back, so the screen that comes back is the pause's.
    PtyTerminal t(kGameBinary);
    ASSERT_TRUE(t.waitForText("[EINGABETASTE...]"));
    t.settle(1.6);  // past the pause's gate: an Enter now would end it
    t.resize(5, 20);
    ASSERT_TRUE(t.waitForText("Das Fenster ist zu"));
    t.send("\r");
    t.settle(0.5);
    const std::size_t mark = t.output().size();
    t.resize(25, 80);
    ASSERT_TRUE(t.waitForText("M O N D")) << t.screen().text();
    TerminalEmulator replay(25, 80);
    bool pauseShown = false;
    const std::string after = t.output().substr(mark);
    for (std::size_t at = 0; at < after.size() && !pauseShown; at += 16) {
      replay.feed(std::string_view(after).substr(at, 16));
      pauseShown = replay.text().find("Oh doch. Du verstehst.") != std::string::npos;
    }
    EXPECT_TRUE(pauseShown) << "the pause had ended behind the notice";
    t.send("\x03");
    EXPECT_EQ(t.waitForExit(), 0);
  }
  {  // Ctrl-C behind the notice, with keys waiting: the game ends at once.
    PtyTerminal t(kGameBinary);
    ASSERT_TRUE(t.waitForText("[EINGABETASTE...]"));
    t.resize(10, 10);
    ASSERT_TRUE(t.waitForText("Das"));
    t.send("\rE\r");
    t.send("\x03");
    EXPECT_EQ(t.waitForExit(1.0), 0);
    expectSameModes(t.modes(), t.initialModes());
  }
}

TEST(WindowResize, AtAPauseTheLabelIsRepaintedAndEnterStillEndsThePause) {
  PtyTerminal t(kGameBinary);
  ASSERT_TRUE(t.waitForText("[EINGABETASTE...]"));
  t.settle(0.1);
  const std::vector<std::string> before = rowsOf(t, 1, 25);
  const Cursor cursor = t.screen().cursor();
  const int label = rowOf(t, "[EINGABETASTE...]");

  for (const Cursor& size : {Cursor(30, 90), Cursor(25, 80)}) {
    t.resize(size.first, size.second);
    wipe(t);
    ASSERT_TRUE(shows(t, before, cursor)) << size.first << "x" << size.second << "\n" << t.screen().text();
    EXPECT_EQ(t.screen().foreground(label, 2), kDarkGrey);
    EXPECT_EQ(t.screen().foreground(label, 14), kLightGrey);
  }
  ASSERT_TRUE(passPause(t, "M O N D"));

  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
}

// Stopped by anyone (SIGSTOP cannot be caught, so the game gets no say while
// it stands), and continued: the game's modes are back, whatever the shell
// left, and so is its screen.
TEST(StopAndContinue, EveryContinueRestoresTheModesAndRepaints) {
  for (const bool leftRaw : {false, true}) {
    PtyTerminal t(kEmptyStoryBinary);
    ASSERT_TRUE(t.waitForText("zu beenden."));
    t.settle(0.1);
    const termios game = t.modes();
    const std::string screen = t.screen().text();
    const Cursor cursor = t.screen().cursor();

    ASSERT_EQ(kill(t.pid(), SIGSTOP), 0);
    ASSERT_TRUE(t.waitUntil([&] { return t.processState() == 'T'; }, 2.0));
    termios shell = t.initialModes();  // cooked, with echo
    if (leftRaw) cfmakeraw(&shell);
    t.setModes(shell);
    t.scribble("\x1b[0m\x1b[2J\x1b[H$ fg\r\n");

    ASSERT_EQ(kill(t.pid(), SIGCONT), 0);
    ASSERT_TRUE(t.waitUntil([&] { return t.screen().text() == screen && t.screen().cursor() == cursor; }))
        << (leftRaw ? "raw: " : "cooked: ") << t.screen().text();
    expectSameModes(t.modes(), game);

    t.send("q");
    EXPECT_EQ(t.waitForExit(), 0);
    expectSameModes(t.modes(), t.initialModes());
  }
}

// Every signal whose default ends the process gives the terminal back first.
// Those that only terminate end the game as SIGTERM does, with status 0; those
// that dump core (a crash) end it by the signal itself. SIGXFSZ the game
// ignores (start_and_limits_test.cpp).
TEST(Signals, EveryEndingSignalGivesTheTerminalBack) {
  rlimit noCore{0, 0};
  ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);  // no core files from the crash signals
  struct Case {
    int sig;
    int status;
  };
  const Case cases[] = {
      {SIGTERM, 0},
      {SIGINT, 0},
      {SIGHUP, 0},
      {SIGQUIT, 0},
      {SIGUSR1, 0},
      {SIGUSR2, 0},
      {SIGALRM, 0},
      {SIGVTALRM, 0},
      {SIGPROF, 0},
      {SIGRTMIN + 3, 0},
      {SIGILL, 128 + SIGILL},
      {SIGTRAP, 128 + SIGTRAP},
      {SIGSYS, 128 + SIGSYS},
      {SIGXCPU, 128 + SIGXCPU},
      {SIGSEGV, 128 + SIGSEGV},
  };
  for (const Case& c : cases) {
    PtyTerminal t(kEmptyStoryBinary);
    ASSERT_TRUE(t.waitForText("zu beenden.")) << strsignal(c.sig);
    ASSERT_EQ(kill(t.pid(), c.sig), 0);
    EXPECT_EQ(t.waitForExit(2.0), c.status) << strsignal(c.sig);
    expectSameModes(t.modes(), t.initialModes());
    expectGivenBack(t);
  }
}

// The terminal takes no output (flow control, a stalled line) while the game
// writes: a stop still ends the game at once and gives the modes back.
TEST(Signals, StopEndsTheGameWhileTheOutputIsBlocked) {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    PtyTerminal t(kEmptyStoryBinary);
    ASSERT_TRUE(t.waitForText("zu beenden.")) << strsignal(sig);
    t.setOutputFlowing(false);
    t.resize(30, 90);  // the game repaints, and its write blocks
    const std::size_t written = t.output().size();
    t.settle(0.3);
    ASSERT_EQ(t.output().size(), written) << "the output was not blocked";

    ASSERT_EQ(kill(t.pid(), sig), 0);
    EXPECT_EQ(t.waitForExit(2.0), 0) << strsignal(sig);
    expectSameModes(t.modes(), t.initialModes());
  }
}

// --- Typing ---------------------------------------------------------------------

// Typed text obeys the wrap rule of printed text: a character in column 80
// of the bottom row holds the scroll back until the next one.
TEST(Typing, FillingTheBottomRowHoldsTheScrollBack) {
  PtyTerminal t(kGameBinary);
  reachBottomPrompt(t);
  const std::vector<std::string> before = rowsOf(t, 1, 25);
  const std::string full = "> " + std::string(78, 'q');

  t.send(std::string(78, 'q'));
  ASSERT_TRUE(t.waitUntil([&] { return t.screen().rowText(25) == full; }));
  t.settle(0.1);
  std::vector<std::string> held = before;
  held[24] = full;
  EXPECT_EQ(rowsOf(t, 1, 25), held) << "the screen scrolled before the next character";

  t.send("r");
  ASSERT_TRUE(t.waitUntil([&] { return t.screen().rowText(25) == "r"; })) << t.screen().text();
  EXPECT_EQ(t.screen().rowText(24), full);
  EXPECT_EQ(t.screen().rowText(1), before[1]);
  EXPECT_EQ(t.screen().cursor(), Cursor(25, 2));

  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
}

// A long paste costs output in proportion to its length, not to its square,
// and ends up on the screen as typed.
TEST(Typing, ALongPasteIsEchoedInLinearOutput) {
  PtyTerminal t(kGameBinary);
  reachBottomPrompt(t);
  std::string paste;
  for (int i = 0; i < 8000; ++i) paste += static_cast<char>('a' + i % 26);

  const std::size_t before = t.output().size();
  t.paste(paste);
  // The prompt's two cells and the 8000 characters end in column 2 of the
  // 100th row below the prompt's: the cursor in column 3 of the bottom row.
  ASSERT_TRUE(t.waitUntil([&] { return t.screen().rowText(25) == paste.substr(7998); }, 5.0))
      << t.screen().rowText(25);
  t.settle(0.1);
  EXPECT_EQ(t.screen().rowText(24), paste.substr(7918, 80));
  EXPECT_EQ(t.screen().cursor(), Cursor(25, 3));
  const std::size_t echoed = t.output().size() - before;
  EXPECT_LT(echoed, 2 * paste.size()) << "bytes written for a paste of " << paste.size();

  t.send("\r");  // no command: the scene is shown again
  ASSERT_TRUE(t.waitUntil([&] { return t.screen().cursor() == Cursor(25, 3) && rowOf(t, "-> 2.") == 23; }));
  t.send("\x03");
  EXPECT_EQ(t.waitForExit(), 0);
}

}  // namespace
}  // namespace mk
