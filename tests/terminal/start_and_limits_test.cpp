// The built game started the way a careless launcher or a hostile shell
// starts it: standard streams closed, a file-size limit, signals ignored.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "story_steps.h"
#include "terminal_checks.h"

namespace mk {
namespace {

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// --- A file-size limit ----------------------------------------------------------

// A save over the file-size limit (ulimit -f) is a failed save like any
// other, however SIGXFSZ came to the game: the notice, the old save as it
// was, no temporary file, and the game plays on in its own modes.
TEST(FileSizeLimit, ASaveOverTheLimitFailsAndTheGamePlaysOn) {
  struct Case {
    const char* name;
    rlim_t limit;  // bytes
    bool ignored;  // SIGXFSZ comes ignored, as some launchers start programs
  };
  const Case cases[] = {
      {"limit 0", 0, false},
      {"limit 0, SIGXFSZ ignored", 0, true},
      {"limit 64 bytes, half the save", 64, false},
  };
  for (const Case& c : cases) {
    PtyTerminal t(kGameBinary, 25, 80, [c] {
      const rlimit limit{c.limit, c.limit};
      setrlimit(RLIMIT_FSIZE, &limit);
      if (c.ignored) signal(SIGXFSZ, SIG_IGN);
    });
    ASSERT_TRUE(reachFirstPrompt(t)) << c.name << "\n" << t.screen().text();
    writeSaveAt(t.folder(), "201");  // written by the test, under no limit
    const std::string oldSave = readFile(t.folder() / "glimwach.sav");

    t.send("S\r");
    ASSERT_TRUE(t.waitForText("Dein Spielstand konnte LEIDER nicht gespeichert werden.")) << c.name << "\n"
                                                                                            << t.screen().text();
    EXPECT_FALSE(t.waitForExit(0.3)) << c.name << ": the game ended";
    expectGameModes(t.modes());
    EXPECT_EQ(readFile(t.folder() / "glimwach.sav"), oldSave) << c.name;
    EXPECT_EQ(filesIn(t.folder()), std::vector<std::string>{"glimwach.sav"}) << c.name;

    // The pause, then the scene again at its prompt, with keys read as ever.
    ASSERT_TRUE(t.waitForText("[EINGABETASTE...]"));
    ASSERT_TRUE(t.waitUntil([&] {
      t.send("\r");
      t.settle(0.2);
      return t.screen().rowText(25) == ">" && rowOf(t, "[EINGABETASTE...]") < 20;
    })) << c.name << "\n" << t.screen().text();
    expectGameModes(t.modes());
    t.send("xyz");
    ASSERT_TRUE(t.waitUntil([&] { return t.screen().rowText(25) == "> xyz"; })) << c.name;

    t.send("\x03");
    EXPECT_EQ(t.waitForExit(), 0) << c.name;
    expectSameModes(t.modes(), t.initialModes());
  }
}

// A crash signal the game was started to ignore, sent by someone else,
// changes nothing: the game keeps the terminal in its modes and plays on.
// SIGXFSZ the game ignores whatever way it came.
TEST(IgnoredSignals, ASentSignalThatWasIgnoredLeavesTheTerminalToTheGame) {
  struct Case {
    int sig;
    bool ignoredAtStart;
  };
  const Case cases[] = {{SIGXFSZ, false}, {SIGXFSZ, true}, {SIGXCPU, true}, {SIGTRAP, true}, {SIGABRT, true}};
  for (const Case& c : cases) {
    PtyTerminal t(kEmptyStoryBinary, 25, 80, [c] {
      if (c.ignoredAtStart) signal(c.sig, SIG_IGN);
    });
    ASSERT_TRUE(t.waitForText("zu beenden.")) << strsignal(c.sig);
    t.settle(0.1);
    ASSERT_EQ(kill(t.pid(), c.sig), 0);
    EXPECT_FALSE(t.waitForExit(0.3)) << strsignal(c.sig) << ": the game ended";
    expectGameModes(t.modes());
    t.send("q");
    EXPECT_EQ(t.waitForExit(), 0) << strsignal(c.sig);
    expectSameModes(t.modes(), t.initialModes());
    expectGivenBack(t);
  }
}

// --- Closed standard streams ----------------------------------------------------

// Runs the game with the descriptors in `closed` closed, standard input
// otherwise on /dev/null and standard output on a pipe; returns its exit
// status (nullopt: still running after five seconds, then killed) and
// what it wrote.
std::optional<int> runWithClosed(const std::vector<int>& closed, std::string& written) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  for (int fd : out) fcntl(fd, F_SETFD, FD_CLOEXEC);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    for (int fd : closed) close(fd);
    execl(kGameBinary, kGameBinary, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::optional<int> status;
  while (!status && std::chrono::steady_clock::now() < end) {
    pollfd p{out[0], POLLIN, 0};
    poll(&p, 1, 20);
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) written.append(buffer, static_cast<std::size_t>(n));
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  if (!status) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(out[0]);
  return status;
}

// Started with a standard stream closed (mondkieselruf <&-), the game takes
// /dev/null for it, so standard input is at its end at once: the game shows
// its first scene and ends, as it does at the end of input, with status 0.
TEST(ClosedStreams, AClosedStandardStreamIsTakenAsDevNull) {
  struct Case {
    const char* name;
    std::vector<int> closed;
    bool firstSceneShown;
  };
  const Case cases[] = {
      {"standard input closed", {0}, true},
      {"standard input and error closed", {0, 2}, true},
      {"all three closed", {0, 1, 2}, false},
      {"standard output and error closed", {1, 2}, false},
  };
  for (const Case& c : cases) {
    std::string written;
    EXPECT_EQ(runWithClosed(c.closed, written), 0) << c.name;
    EXPECT_EQ(written.find("Zimmer (im Bett)") != std::string::npos, c.firstSceneShown) << c.name << "\n" << written;
  }
}

}  // namespace
}  // namespace mk
