// The built game on a real (pseudo-)terminal: what the player sees, and that
// the terminal is given back as it was found on every way out.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "pty_terminal.h"
#include "terminal_checks.h"

namespace mk {
namespace {

const char* const kMissingScene[] = {
    "Ich habe LEIDER die gesuchte Szene nicht gefunden.",
    "Da ist irgendetwas schief gelaufen und jemand hat es verursacht.",
    "Sorry.",
    "Gib bitte eine beliebige Taste auf der Tastatur ein, um das Spiel",
    "zu beenden.",
};

void expectMissingSceneStop(const PtyTerminal& t) {
  for (int row = 1; row <= 5; ++row) {
    const std::string line = kMissingScene[row - 1];
    EXPECT_EQ(t.screen().rowText(row), line) << "row " << row;
    for (int col = 1; col <= 80; ++col) {
      EXPECT_EQ(t.screen().background(row, col), 0) << "row " << row << " col " << col;
      if (t.screen().cellText(row, col) != " ") {
        EXPECT_EQ(t.screen().foreground(row, col), 7) << "row " << row << " col " << col;
      }
    }
  }
  EXPECT_EQ(t.screen().rowText(6), "");
  EXPECT_EQ(t.screen().cursor(), std::make_pair(6, 1));
}

// The game without any scene stops at once with the missing-scene message.
TEST(RealTerminal, MissingSceneStopShowsInLightGreyAndAKeyEndsTheGame) {
  PtyTerminal t(kEmptyStoryBinary);
  ASSERT_TRUE(t.waitForText("zu beenden.")) << t.screen().text();
  expectMissingSceneStop(t);
  expectGameModes(t.modes());
  EXPECT_TRUE(t.waitUntil([&] { return t.processState() == 'S'; }, 1.0))
      << "waiting for the key must not keep the CPU busy";

  t.send("q");
  EXPECT_EQ(t.waitForExit(), 0);
  expectSameModes(t.modes(), t.initialModes());
  expectGivenBack(t);
  EXPECT_EQ(t.screen().cursor().first, 6) << "the cursor stood on an empty row: no line end needed";
}

TEST(RealTerminal, CtrlCEndsTheGameAtOnceAndGivesTheTerminalBack) {
  PtyTerminal t(kGameBinary);
  waitForStart(t);
  t.settle(0.2);
  t.send("\x03");
  EXPECT_EQ(t.waitForExit(2.0), 0);
  expectSameModes(t.modes(), t.initialModes());
  expectGivenBack(t);
}

TEST(RealTerminal, HangingUpEndsTheGameAtOnce) {
  PtyTerminal t(kGameBinary);
  waitForStart(t);
  t.settle(0.2);
  t.hangUp();
  EXPECT_EQ(t.waitForExit(2.0), 0);
}

// Ctrl-Z gives the terminal back while the game is stopped; continued, the
// game takes it over again and draws its screen anew over whatever the shell
// wrote meanwhile.
TEST(RealTerminal, CtrlZStopsTheGameAndContinuingRepaintsTheScreen) {
  PtyTerminal t(kEmptyStoryBinary);
  ASSERT_TRUE(t.waitForText("zu beenden."));
  t.send("\x1a");
  ASSERT_TRUE(t.waitUntil([&] { return t.processState() == 'T'; }, 2.0)) << "the game did not stop";
  t.settle(0.1);
  expectSameModes(t.modes(), t.initialModes());

  t.scribble("\x1b[0m\x1b[2J\x1b[H$ fg\r\n");
  ASSERT_EQ(kill(t.pid(), SIGCONT), 0);
  ASSERT_TRUE(t.waitForText("Ich habe LEIDER")) << t.screen().text();
  t.settle(0.1);
  expectMissingSceneStop(t);
  expectGameModes(t.modes());

  t.send("\r");
  EXPECT_EQ(t.waitForExit(), 0);
  expectSameModes(t.modes(), t.initialModes());
}

// --- Standard input and output not a terminal ---------------------------------

struct PipedRun {
  int status = -1;
  std::string output;
  double seconds = 0;
};

// Runs `program` with `input` on a pipe as its standard input and a pipe as
// its standard output.
PipedRun runPiped(const char* program, const std::string& input) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    setsid();  // no controlling terminal, as under a scheduler or CI
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) ADD_FAILURE() << "write";
  close(in[1]);
  PipedRun run;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

TEST(PipedGame, EmptyInputEndsTheGameAtOnceWithPlainText) {
  const PipedRun game = runPiped(kGameBinary, "");
  EXPECT_EQ(game.status, 0);
  EXPECT_LT(game.seconds, 2.0);
  EXPECT_EQ(game.output.find('\x1b'), std::string::npos) << "escape sequences in plain output";

  const PipedRun empty = runPiped(kEmptyStoryBinary, "");
  EXPECT_EQ(empty.status, 0);
  std::string expected;
  for (const char* line : kMissingScene) expected += std::string(line) + "\n";
  EXPECT_EQ(empty.output, expected);
}

}  // namespace
}  // namespace mk
