#include "save/save_game.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include "console/save_file.h"
#include "console/test_backend.h"
#include "shell/commands.h"
#include "shell/scene_loop.h"
#include "story/scene_kit.h"
#include "tests/temp_folder.h"

namespace mk {
namespace {

std::string crlf(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

const std::string kHeaderLine =
    "\"Hier ist der Spielstand gespeichert; bei Manipulation gibt es eventuell Ungereimheiten im Spiel\"";

// A game saved at scene "27" with dice mode on, straight after start-up.
const std::vector<std::string> kScene27Lines = {
    kHeaderLine, "\"27\"", "0", "1", "\"\"", "\"\"",
    "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",  // lines 7 to 16
    "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",  // lines 17 to 26
    "0",                                               // line 27
    "0", "0", "0", "0", "0", "0", "0", "0",            // lines 28 to 35
};

// Test-only scenes: "12" leads to "13" and back.
Transfer scene12(Game& g) {
  g.state.currentScene = "12";
  text(g, "Szene zwölf.");
  ask(g);
  return choose(g, "12", {"13"});
}

Transfer scene13(Game& g) {
  g.state.currentScene = "13";
  text(g, "Szene dreizehn.");
  ask(g);
  return choose(g, "13", {"12"});
}

struct Play {
  explicit Play(std::filesystem::path folder) : t(25, std::move(folder)) {
    state.startUpReset();
    t.keys.setStep(1.1);  // every Enter of a pause comes after its gate
    table.add("12", scene12);
    table.add("13", scene13);
  }
  void run(std::string_view first = "12") { runTransfers(t.console, state, table, Transfer::enter(first)); }
  const std::string& out() const { return t.transcript(); }

  TestConsole t;
  GameState state;
  SceneTable table;
};

// Runs one command the way a scene hands it over, with enough keys for its pause.
Transfer command(TestConsole& t, GameState& s, const char* word) {
  t.keys.setStep(1.1);  // an Enter that always comes after the pause's gate
  t.keys.line("");
  s.inputLine = word;
  Game g{t.console, s};
  return runGlobalCommands(g);
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// --- Saving ---------------------------------------------------------------------

TEST(SaveGame, WritesTheThirtyFiveLinesByteForByte) {
  TempFolder folder;
  TestConsole t{25, folder.path()};
  GameState s;
  s.startUpReset();
  s.currentScene = s.nextScene = "27";
  s.diceMode = 1;
  // Not saved: none of these may show up in the file.
  s.secondPass = s.followedDoctor = s.askedQuestion1 = s.diceHintShown = 1;
  s.chanceValue = 99;
  EXPECT_EQ(command(t, s, "S").kind, Transfer::Kind::kDispatch);
  EXPECT_EQ(readBytes(folder / kSaveFileName), crlf(kScene27Lines));
  EXPECT_EQ(t.transcript(),
            "Dein Spielstand ist nun gespeichert. Wenn du das Spiel wieder spielst,\n"
            "gelangst du mit F zu der Stelle, wo du gespeichert hast!\n"
            "\n"
            "[EINGABETASTE...] \n");
  EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kSaveFileName});  // no temporary left
}

// Every saved field in its own line, read back into the same field; and what
// loading leaves alone.
TEST(SaveGame, SaveThenLoadRestoresExactlyTheSavedFields) {
  TempFolder folder;
  TestConsole t{25, folder.path()};
  GameState saved;
  saved.startUpReset();
  saved.currentScene = "36";
  saved.nextScene = "36";
  saved.chiefKnockedOut = 1;
  saved.diceMode = 1;
  saved.returnDecisionShown = 1;
  saved.reserved.text5 = "Text, mit Komma; und ä";
  saved.reserved.text6 = "  sechs  ";
  for (int line = 7; line <= 35; ++line) saved.reserved.integerAt[line] = line * 1000 - 20000;
  saved.reserved.integerAt[8] = INT32_MIN;
  saved.reserved.integerAt[35] = INT32_MAX;
  command(t, saved, "speichern");

  GameState s;
  s.startUpReset();
  s.currentScene = "12";
  s.nextScene = "12";
  s.secondPass = 1;
  s.followedDoctor = 1;
  s.askedQuestion1 = s.askedQuestion2 = s.askedQuestion3 = 1;
  s.diceHintShown = 1;
  s.chanceValue = 33;
  t.display.clearText();
  EXPECT_EQ(command(t, s, "laden").kind, Transfer::Kind::kDispatch);
  EXPECT_EQ(t.transcript(),
            "Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt.\n"
            "\n"
            "[EINGABETASTE...] \n");

  EXPECT_EQ(s.currentScene, "36");
  EXPECT_EQ(s.nextScene, "36");
  EXPECT_EQ(s.chiefKnockedOut, 1);
  EXPECT_EQ(s.diceMode, 1);
  EXPECT_EQ(s.returnDecisionShown, 1);
  EXPECT_EQ(s.reserved.text5, saved.reserved.text5);
  EXPECT_EQ(s.reserved.text6, saved.reserved.text6);
  for (int line = 7; line <= 35; ++line) {
    if (line == 27) continue;
    EXPECT_EQ(s.reserved.integerAt[line], saved.reserved.integerAt[line]) << "line " << line;
  }
  EXPECT_EQ(s.askedQuestion1 + s.askedQuestion2 + s.askedQuestion3, 0);
  // Kept from the running game.
  EXPECT_EQ(s.secondPass, 1);
  EXPECT_EQ(s.followedDoctor, 1);
  EXPECT_EQ(s.diceHintShown, 1);
  EXPECT_EQ(s.chanceValue, 33);
  // The load word is spent, so a pause scene resumed from the file cannot
  // hand it on and load once more.
  EXPECT_EQ(s.inputLine, "");
}

TEST(SaveGame, PlayedSaveResumesInALaterRun) {
  TempFolder folder;
  {
    Play first(folder.path());
    first.t.keys.line("1").line("S").line("").line("S").line("");
    first.run();
    // Saved twice at "13": one file, no temporaries.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kSaveFileName});
    const std::string saved =
        "Szene dreizehn.\n? S\n"
        "Dein Spielstand ist nun gespeichert. Wenn du das Spiel wieder spielst,\n"
        "gelangst du mit F zu der Stelle, wo du gespeichert hast!\n\n[EINGABETASTE...] \n";
    EXPECT_EQ(first.out(), "Szene zwölf.\n? 1\n" + saved + saved + "Szene dreizehn.\n? ");
  }
  Play second(folder.path());
  second.t.keys.line("F").line("");
  second.run();
  EXPECT_EQ(second.out(),
            "Szene zwölf.\n? F\n"
            "Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt.\n\n[EINGABETASTE...] \n"
            "Szene dreizehn.\n? ");
  EXPECT_EQ(second.state.currentScene, "13");
}

void expectFailureShown(const Play& p) {
  EXPECT_EQ(p.out(),
            "Szene zwölf.\n? S\n"
            "Dein Spielstand konnte LEIDER nicht gespeichert werden.\n\n[EINGABETASTE...] "
            "Szene zwölf.\n? ");
}

// A save that cannot be written tells the player so, and the file that was
// there stays exactly as it was.
TEST(SaveGame, FailedSaveKeepsTheOldFileAndTheGameGoesOn) {
  const std::string oldSave = crlf(kScene27Lines);

  {  // The save file's name is taken by a folder.
    TempFolder folder;
    std::filesystem::create_directory(folder / kSaveFileName);
    writeBytes(folder / kSaveFileName / "inside", "x");
    Play p(folder.path());
    p.t.keys.line("S").line("");
    p.run();
    expectFailureShown(p);
    EXPECT_EQ(readBytes(folder / kSaveFileName / "inside"), "x");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kSaveFileName});
  }
  {  // The game's folder lies under a regular file.
    TempFolder folder;
    writeBytes(folder / "plain", "x");
    Play p(folder / "plain" / "sub");
    p.t.keys.line("S").line("");
    p.run();
    expectFailureShown(p);
  }
  {  // The disk fills up: the file-size limit makes the write fail.
    TempFolder folder;
    writeBytes(folder / kSaveFileName, oldSave);
    Play p(folder.path());
    p.t.keys.line("S").line("");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 64;
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    p.run();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldHandler);
    expectFailureShown(p);
    EXPECT_EQ(readBytes(folder / kSaveFileName), oldSave);
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kSaveFileName});
  }
}

TEST(SaveGame, FailedSaveIntoAReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder regardless";
  const std::string oldSave = crlf(kScene27Lines);
  TempFolder folder;
  writeBytes(folder / kSaveFileName, oldSave);
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Play p(folder.path());
  p.t.keys.line("S").line("");
  p.run();
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
  expectFailureShown(p);
  EXPECT_EQ(readBytes(folder / kSaveFileName), oldSave);
}

const std::string kSaved =
    "Dein Spielstand ist nun gespeichert. Wenn du das Spiel wieder spielst,\n"
    "gelangst du mit F zu der Stelle, wo du gespeichert hast!\n\n[EINGABETASTE...] \n";
const std::string kNotSaved = "Dein Spielstand konnte LEIDER nicht gespeichert werden.\n\n[EINGABETASTE...] ";

// The save keeps the permissions the player gave it; one he made read-only
// is not replaced. Decided by the mode bits, so it holds for root as well.
TEST(SaveGame, ExistingSaveKeepsItsModeAndAReadOnlyOneIsKept) {
  namespace fs = std::filesystem;
  struct Case {
    fs::perms mode;
    bool saved;
  };
  const Case cases[] = {
      {fs::perms::owner_read | fs::perms::owner_write, true},
      {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, true},
      {fs::perms::owner_all | fs::perms::group_all, true},
      {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, false},
      {fs::perms::owner_read, false},
      {fs::perms::owner_read | fs::perms::group_write | fs::perms::others_write, false},
  };
  const std::string oldSave = crlf(kScene27Lines);
  for (const Case& c : cases) {
    TempFolder folder;
    writeBytes(folder / kSaveFileName, oldSave);
    fs::permissions(folder / kSaveFileName, c.mode);
    TestConsole t{25, folder.path()};
    GameState s;
    s.startUpReset();
    s.currentScene = s.nextScene = "13";
    command(t, s, "S");
    const int octal = static_cast<int>(c.mode);
    EXPECT_EQ(t.transcript(), c.saved ? kSaved : kNotSaved) << std::oct << octal;
    EXPECT_EQ(fs::status(folder / kSaveFileName).permissions(), c.mode) << std::oct << octal;
    EXPECT_EQ(readBytes(folder / kSaveFileName).find("\"13\"") != std::string::npos, c.saved) << std::oct << octal;
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kSaveFileName}) << std::oct << octal;
    fs::permissions(folder / kSaveFileName, fs::perms::owner_all);
  }
}

// --- Failing system calls --------------------------------------------------------

// The n-th call (from 1) of the system call a case replaces fails with the
// case's error; every other call does what it always does.
int gCalls = 0;
int gFailAt = 0;
int gError = 0;
bool failsNow() {
  if (++gCalls != gFailAt) return false;
  errno = gError;
  return true;
}

// Puts the save's real system calls back however the test ends.
class InjectedFailure {
 public:
  InjectedFailure(void (*replace)(SaveSystemCalls&), int failAt, int error) : real_(saveSystemCalls()) {
    gCalls = 0;
    gFailAt = failAt;
    gError = error;
    replace(saveSystemCalls());
  }
  ~InjectedFailure() { saveSystemCalls() = real_; }
  InjectedFailure(const InjectedFailure&) = delete;
  InjectedFailure& operator=(const InjectedFailure&) = delete;

 private:
  SaveSystemCalls real_;
};

// Every open fails, with or without a name.
void failEveryOpen(SaveSystemCalls& c) {
  c.open = [](const char*, int, mode_t) {
    errno = gError;
    return -1;
  };
}
void failWrite(SaveSystemCalls& c) {
  c.write = [](int fd, const void* bytes, std::size_t n) -> ssize_t { return failsNow() ? -1 : ::write(fd, bytes, n); };
}
void failFchmod(SaveSystemCalls& c) {
  c.fchmod = [](int fd, mode_t mode) { return failsNow() ? -1 : ::fchmod(fd, mode); };
}
void failFsync(SaveSystemCalls& c) {
  c.fsync = [](int fd) { return failsNow() ? -1 : ::fsync(fd); };
}
// A close that reports a failure has closed the file all the same.
void failClose(SaveSystemCalls& c) {
  c.close = [](int fd) {
    const int closed = ::close(fd);
    return failsNow() ? -1 : closed;
  };
}
// No /proc to give the unnamed file its name through.
void noProc(SaveSystemCalls& c) {
  c.linkat = [](int, const char*, int, const char*, int) {
    errno = ENOENT;
    return -1;
  };
}
void noProcAndFailWrite(SaveSystemCalls& c) {
  noProc(c);
  failWrite(c);
}
void noProcAndFailClose(SaveSystemCalls& c) {
  noProc(c);
  failClose(c);
}
void failRename(SaveSystemCalls& c) {
  c.rename = [](const char* from, const char* to) { return failsNow() ? -1 : ::rename(from, to); };
}
// Opening a file without a name is refused, as on a file system that does
// not know it; the n-th open after that fails with the case's error.
void failOpenAfterNoUnnamedFile(SaveSystemCalls& c) {
  c.open = [](const char* path, int flags, mode_t mode) {
#ifdef O_TMPFILE
    if ((flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
#endif
    return failsNow() ? -1 : ::open(path, flags, mode);
  };
}
void noUnnamedFileAndFailClose(SaveSystemCalls& c) {
  failOpenAfterNoUnnamedFile(c);
  failClose(c);
}

// Whichever system call of a save fails, and wherever in it: the failure
// notice, the old save as it was, and nothing else left in the folder. A
// system without /proc to name the new file by is no failure: the save
// takes a named file instead.
TEST(SaveGame, AFailedSystemCallLeavesTheOldSaveAndNoTemporary) {
  struct Case {
    const char* name;
    void (*replace)(SaveSystemCalls&);
    int failAt;
    int error;
    bool saved;
  };
  const Case cases[] = {
      {"the file cannot be made", failEveryOpen, 0, EACCES, false},
      {"the disk is full", failWrite, 1, ENOSPC, false},
      {"the mode cannot be kept", failFchmod, 1, EPERM, false},
      {"fsync fails", failFsync, 1, EIO, false},
      {"close fails after the file was named", failClose, 1, EIO, false},
      {"rename fails", failRename, 1, EIO, false},
      {"no /proc to name the file by", noProc, 0, 0, true},
      // The unnamed file takes the first write and close, the named one the second.
      {"no /proc, then the disk is full", noProcAndFailWrite, 2, ENOSPC, false},
      {"no /proc, then close fails", noProcAndFailClose, 2, EIO, false},
      {"no unnamed files", failOpenAfterNoUnnamedFile, 0, 0, true},
      {"no unnamed files, the named one cannot be made", failOpenAfterNoUnnamedFile, 1, EACCES, false},
      {"no unnamed files, close fails", noUnnamedFileAndFailClose, 1, EIO, false},
  };
  const std::string oldSave = crlf(kScene27Lines);
  for (const Case& c : cases) {
    TempFolder folder;
    writeBytes(folder / kSaveFileName, oldSave);
    std::filesystem::permissions(folder / kSaveFileName, std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
    TestConsole t{25, folder.path()};
    GameState s;
    s.startUpReset();
    s.currentScene = s.nextScene = "13";
    {
      InjectedFailure failure(c.replace, c.failAt, c.error);
      command(t, s, "S");
    }
    EXPECT_EQ(t.transcript(), c.saved ? kSaved : kNotSaved) << c.name;
    EXPECT_EQ(readBytes(folder / kSaveFileName).find("\"13\"") != std::string::npos, c.saved) << c.name;
    if (!c.saved) {
      EXPECT_EQ(readBytes(folder / kSaveFileName), oldSave) << c.name;
    }
    EXPECT_EQ(std::filesystem::status(folder / kSaveFileName).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read)
        << c.name;
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kSaveFileName}) << c.name;
  }
}

// A save file the player may not write, because it belongs to another user
// and is not writable for others, is kept with the failure notice, as a
// read-only one is; it neither changes nor changes hands. One the player may
// write is replaced as ever. Run as an unprivileged user in a child process.
TEST(SaveGame, AnotherUsersSaveThePlayerMayNotWriteIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file that belongs to another user";
  constexpr uid_t kPlayer = 65534;  // nobody
  struct Case {
    const char* name;
    uid_t owner;
    std::filesystem::perms mode;
    bool saved;
  };
  namespace fs = std::filesystem;
  const fs::perms rwr = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
  const Case cases[] = {
      {"another user's, read-only for the player", 0, rwr, false},
      {"another user's, writable for everyone", 0, rwr | fs::perms::group_write | fs::perms::others_write, true},
      {"the player's own", kPlayer, rwr, true},
  };
  const std::string oldSave = crlf(kScene27Lines);
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_EQ(::chown(folder.path().c_str(), kPlayer, kPlayer), 0);
    writeBytes(folder / kSaveFileName, oldSave);
    ASSERT_EQ(::chown((folder / kSaveFileName).c_str(), c.owner, c.owner), 0);
    fs::permissions(folder / kSaveFileName, c.mode);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(kPlayer) != 0 || ::setuid(kPlayer) != 0) ::_exit(2);
      TestConsole t{25, folder.path()};
      GameState s;
      s.startUpReset();
      s.currentScene = s.nextScene = "13";
      command(t, s, "S");
      ::_exit(t.transcript() == (c.saved ? kSaved : kNotSaved) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": wrong notice, status " << status;

    struct stat after {};
    ASSERT_EQ(::stat((folder / kSaveFileName).c_str(), &after), 0);
    EXPECT_EQ(readBytes(folder / kSaveFileName).find("\"13\"") != std::string::npos, c.saved) << c.name;
    EXPECT_EQ(after.st_uid, c.saved ? kPlayer : c.owner) << c.name;
    EXPECT_EQ(fs::status(folder / kSaveFileName).permissions(), c.mode) << c.name;
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{kSaveFileName}) << c.name;
  }
}

// A save that was killed after creating its temporary file leaves it behind;
// the next save clears it away. Temporaries of a game still running, and
// files that only look alike, stay.
TEST(SaveGame, NextSaveClearsTemporariesOfAKilledSave) {
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string gone = std::to_string(dead);
  const std::string living = std::to_string(::getppid());

  TempFolder folder;
  const std::vector<std::string> stale = {std::string(kSaveFileName) + ".tmp" + gone + "-0",
                                          std::string(kSaveFileName) + ".tmp" + gone + "-17"};
  const std::vector<std::string> kept = {std::string(kSaveFileName) + ".tmp" + living + "-0",
                                         std::string(kSaveFileName) + ".tmp" + gone,
                                         std::string(kSaveFileName) + ".tmpx-1", "notiz.txt"};
  for (const std::string& name : stale) writeBytes(folder / name, "halb");
  for (const std::string& name : kept) writeBytes(folder / name, "fremd");
  TestConsole t{25, folder.path()};
  GameState s;
  s.startUpReset();
  command(t, s, "S");
  EXPECT_EQ(t.transcript(), kSaved);
  std::vector<std::string> expected = kept;
  expected.push_back(kSaveFileName);
  std::vector<std::string> left = filesIn(folder.path());
  std::sort(left.begin(), left.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
}

// --- Loading --------------------------------------------------------------------

// Small bad files, and what loading makes of each. Before every load the
// game has the scene "12" and flags that a load would change.
TEST(LoadGame, BadFilesReadIntoDefinedValues) {
  const std::string found = "Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt.\n\n[EINGABETASTE...] \n";
  const std::string noSave = "Ich habe LEIDER keinen vorherigen Spielstand gefunden.\n\n[EINGABETASTE...] ";
  std::vector<std::string> lines27 = kScene27Lines;
  lines27[2] = "1";   // chiefKnockedOut
  lines27[3] = "0";   // dice mode off
  lines27[26] = "1";  // returnDecisionShown
  lines27[34] = "35";
  std::vector<std::string> emptyScene = lines27;
  emptyScene[1] = "\"\"";
  const std::string nulScene = kHeaderLine + "\r\n\"2" + std::string(2, '\0') + "7\"\r\n";
  std::vector<std::string> huge = {kHeaderLine, "\"5\"", "99999999999", "-99999999999", "\"\"", "\"\""};
  huge.resize(26, "0");  // lines 7 to 26
  huge.push_back("1e300");  // line 27

  struct Case {
    const char* name;
    std::string bytes;  // "-" : no file at all
    const std::string& shown;
    std::string scene;
    int chief, dice, returnDecision, line35;
  };
  const Case cases[] = {
      {"no file", "-", noSave, "12", 7, 7, 7, 7},
      {"empty file", "", noSave, "12", 7, 7, 7, 7},
      {"header only", kHeaderLine + "\r\n", noSave, "12", 7, 7, 7, 7},
      {"empty scene changes nothing", crlf(emptyScene), noSave, "12", 7, 7, 7, 7},
      {"CR LF", crlf(lines27), found, "27", 1, 0, 1, 35},
      {"LF only", crlf(lines27, "\n"), found, "27", 1, 0, 1, 35},
      {"CR only", crlf(lines27, "\r"), found, "27", 1, 0, 1, 35},
      {"no line end at the end", crlf(lines27).substr(0, crlf(lines27).size() - 2), found, "27", 1, 0, 1, 35},
      {"four lines", crlf({kHeaderLine, "\"13\"", "1", "1"}), found, "13", 1, 1, 0, 0},
      {"lines to spare", crlf(lines27) + crlf({"\"mehr\"", "99", "x"}), found, "27", 1, 0, 1, 35},
      {"unquoted scene", crlf({kHeaderLine, "27", "1", "2"}), found, "27", 1, 2, 0, 0},
      {"numbers that are none", crlf({kHeaderLine, "\"5\"", "eins", "2.5", "\"\"", "\"\""}), found, "5", 0, 2, 0, 0},
      {"numbers past 32 bits", crlf(huge), found, "5", INT32_MAX, INT32_MIN, INT32_MAX, 0},
      {"NUL bytes in the scene id", nulScene, found, std::string("2\0\0" "7", 4), 0, 0, 0, 0},
      {"over-long scene id", crlf({kHeaderLine, "\"" + std::string(100000, '9') + "\"", "1"}), found,
       std::string(4096, '9'), 1, 0, 0, 0},
      {"binary junk", std::string("\xff\xfe\x00\x01\"\r\r\n,,,\"\x80", 13), noSave, "12", 7, 7, 7, 7},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    if (c.bytes != "-") writeBytes(folder / kSaveFileName, c.bytes);
    TestConsole t{25, folder.path()};
    GameState s;
    s.startUpReset();
    s.currentScene = s.nextScene = "12";
    s.chiefKnockedOut = s.diceMode = s.returnDecisionShown = s.reserved.integerAt[35] = 7;
    s.askedQuestion2 = 1;
    EXPECT_EQ(command(t, s, "F").kind, Transfer::Kind::kDispatch) << c.name;
    EXPECT_EQ(t.transcript(), c.shown) << c.name;
    EXPECT_EQ(s.currentScene, c.scene) << c.name;
    EXPECT_EQ(s.nextScene, c.scene) << c.name;
    EXPECT_EQ(s.chiefKnockedOut, c.chief) << c.name;
    EXPECT_EQ(s.diceMode, c.dice) << c.name;
    EXPECT_EQ(s.returnDecisionShown, c.returnDecision) << c.name;
    EXPECT_EQ(s.reserved.integerAt[35], c.line35) << c.name;
    EXPECT_EQ(s.askedQuestion2, &c.shown == &found ? 0 : 1) << c.name;
  }
}

// Neither a folder nor a named pipe in the file's place is a save, and the
// pipe, which no one writes, does not hold the game up.
TEST(LoadGame, AFolderOrAPipeInPlaceOfTheFileIsNoSave) {
  for (const bool pipe : {false, true}) {
    TempFolder folder;
    if (pipe) {
      ASSERT_EQ(::mkfifo((folder / kSaveFileName).c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(folder / kSaveFileName);
    }
    TestConsole t{25, folder.path()};
    GameState s;
    s.startUpReset();
    command(t, s, "L");
    EXPECT_EQ(t.transcript(), "Ich habe LEIDER keinen vorherigen Spielstand gefunden.\n\n[EINGABETASTE...] ")
        << (pipe ? "pipe" : "folder");
  }
}

// A file naming no scene of the game is no save: the player keeps the game he
// is playing, and nothing of the file is applied.
TEST(LoadGame, SceneIdThatNamesNoSceneIsNoSaveAndChangesNothing) {
  const char* const ids[] = {"", "219", "12 ", "\"12\"", "SZENE"};
  for (const char* id : ids) {
    TempFolder folder;
    std::vector<std::string> lines = kScene27Lines;
    lines[1] = std::string("\"") + id + "\"";
    lines[2] = "1";   // chiefKnockedOut
    lines[26] = "1";  // returnDecisionShown
    lines[34] = "35";
    writeBytes(folder / kSaveFileName, crlf(lines));
    Play p(folder.path());
    p.state.askedQuestion1 = 1;
    p.t.keys.line("F").line("");
    p.run();
    EXPECT_EQ(p.out(),
              "Szene zwölf.\n? F\n"
              "Ich habe LEIDER keinen vorherigen Spielstand gefunden.\n\n[EINGABETASTE...] "
              "Szene zwölf.\n? ")
        << id;
    EXPECT_EQ(p.state.currentScene, "12") << id;
    EXPECT_EQ(p.state.diceMode, 0) << id;
    EXPECT_EQ(p.state.chiefKnockedOut, 0) << id;
    EXPECT_EQ(p.state.returnDecisionShown, 0) << id;
    EXPECT_EQ(p.state.reserved.integerAt[35], 0) << id;
    EXPECT_EQ(p.state.askedQuestion1, 1) << id;

    // A save straight after writes the running game, not the bad file.
    p.t.display.clearText();
    p.t.keys.line("S").line("");
    p.run();
    std::vector<std::string> expected = kScene27Lines;
    expected[1] = "\"12\"";
    expected[3] = "0";
    EXPECT_EQ(readBytes(folder / kSaveFileName), crlf(expected)) << id;
  }
}

// --- The reader on its own ------------------------------------------------------

TEST(SaveReader, ReadsIntegersAsTheGameWroteThemAndAnythingElseDefinedly) {
  struct Case {
    std::string bytes;
    std::int32_t first, second;
  };
  const Case cases[] = {
      {"-3\r\n", -3, 0},
      {"\r\n", 0, 0},
      {"", 0, 0},
      {"  42  \r\n7\r\n", 42, 7},
      {"+7\r\n", 7, 0},
      {"12abc\r\n5", 12, 5},
      {"abc\r\n5", 0, 5},
      {"-\r\n5", 0, 5},
      {"2.5\r\n3.5", 2, 4},  // real numbers round to nearest, halves to even
      {"-2.7\r\n1e3", -3, 1000},
      {"2147483647\r\n2147483648", INT32_MAX, INT32_MAX},
      {"-2147483648\r\n-2147483649", INT32_MIN, INT32_MIN},
      {"1e400\r\n-1e400", INT32_MAX, INT32_MIN},
      {std::string(5000, '9') + "\r\n8", INT32_MAX, 8},
      {"0x1A\r\n.\r\n", 0, 0},
      {"nan\r\ninf", 0, 0},
      {"\"5\"\r\n6", 0, 6},
      {"1,2\r\n", 1, 2},
      {"1 2\r\n", 1, 2},  // a blank ends a number too
      {"4\n5\n", 4, 5},
      {"4\r5\r", 4, 5},
      {std::string("4\0\r\n5", 5), 4, 5},
  };
  for (const Case& c : cases) {
    SaveReader r(c.bytes);
    EXPECT_EQ(r.readInteger(), c.first) << c.bytes;
    EXPECT_EQ(r.readInteger(), c.second) << c.bytes;
  }
}

TEST(SaveReader, ReadsTextsWithTheLineInputRules) {
  struct Case {
    std::string bytes;
    std::string first, second;
  };
  const Case cases[] = {
      {"\"a, b\" rest\r\nx\r\n", "a, b", "x"},  // after the closing quote the line is dropped
      {"a,b\r\n", "a", "b"},
      {"  x  \r\ny", "x  ", "y"},
      {"\"offen, bis zum Ende\r\nz", "offen, bis zum Ende", "z"},
      {"ab\"c\r\n", "ab\"c", ""},
      {"\"\"\r\n\"\"\r\n", "", ""},
      {"", "", ""},
      {"\"ä\"\n\"ö\"\r\"ü\"", "ä", "ö"},
      {std::string("\"1\0" "2\"\r\n", 6), std::string("1\0" "2", 3), ""},
  };
  for (const Case& c : cases) {
    SaveReader r(c.bytes);
    EXPECT_EQ(r.readText(), c.first) << c.bytes;
    EXPECT_EQ(r.readText(), c.second) << c.bytes;
  }

  // Items stop at 4096 characters, not bytes, and never inside an "ä".
  std::string longLine = "\"x";
  for (int i = 0; i < 5000; ++i) longLine += "ä";
  SaveReader r(longLine + "\"\r\n\"weiter\"\r\n");
  const std::string item = r.readText();
  EXPECT_EQ(item.size(), 1u + 4095u * 2u);
  EXPECT_EQ(r.readText(), "weiter");

  // Stray bytes that are no whole character each count as one.
  SaveReader stray("\"" + std::string(5000, '\x80') + "\"\r\n" + std::string(5000, '\xc3') + "\r\n");
  EXPECT_EQ(stray.readText(), std::string(4096, '\x80'));
  EXPECT_EQ(stray.readText(), std::string(4096, '\xc3'));
}

}  // namespace
}  // namespace mk
