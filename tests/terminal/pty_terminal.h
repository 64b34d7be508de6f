// A pseudo-terminal for the real-terminal tests. It starts a program in an
// 80x25 pty the way an interactive shell would (in a process group of its
// own, in the foreground), feeds everything the program writes into a real
// terminal emulator, and lets a test type keys, read cells and colours, and
// look at the terminal modes.
//
//   PtyTerminal t(kGameBinary);
//   ASSERT_TRUE(t.waitForText("Mondkieselruf"));
//   EXPECT_EQ(t.screen().foreground(1, 1), kWhite);
//   t.send("1\r");
//   EXPECT_EQ(t.waitForExit(), 0);
//   EXPECT_TRUE(t.modes().c_lflag & ECHO);
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "terminal_emulator.h"

namespace mk {

// The binaries under test, from the build.
inline constexpr const char* kGameBinary = MK_GAME_BINARY;
inline constexpr const char* kEmptyStoryBinary = MK_EMPTY_STORY_BINARY;

class PtyTerminal {
 public:
  // Runs `program` without arguments, in a fresh empty working folder.
  // `beforeStart` runs in the program's process just before it starts (a
  // limit to set, a signal to ignore), after the shell's own set-up.
  explicit PtyTerminal(const std::string& program, int rows = 25, int cols = 80,
                       const std::function<void()>& beforeStart = {});
  // Kills the program if it still runs and removes the folder.
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Reads output until `text` stands somewhere on the screen; false when
  // `timeout` seconds passed first.
  bool waitForText(std::string_view text, double timeout = 5.0);
  // Reads output until `done()` holds; false on timeout.
  bool waitUntil(const std::function<bool()>& done, double timeout = 5.0);
  // Reads whatever output comes for `seconds`.
  void settle(double seconds);

  // What the terminal shows.
  const TerminalEmulator& screen() const { return screen_; }
  // Draws over the screen as if another program (the shell) had written it.
  void scribble(std::string_view bytes) { screen_.feed(bytes); }

  // Types bytes on the keyboard ("\x03" is Ctrl-C, "\r" is Enter).
  void send(std::string_view bytes);
  // Types a long text as a paste comes, reading the program's output
  // meanwhile so that neither side waits for the other.
  void paste(std::string_view bytes);
  // Closes the terminal's master side: the program's terminal hangs up.
  void hangUp();
  // Gives the window a new size, as a terminal window does when the player
  // drags it: the program gets SIGWINCH.
  void resize(int rows, int cols);
  // Stops (false) or restarts (true) the program's output, as flow control
  // or a stalled line would: its writes block.
  void setOutputFlowing(bool on);

  // Waits for the program to end, reading its output meanwhile. Its exit
  // status, 128 + n when signal n ended it, nullopt on timeout.
  std::optional<int> waitForExit(double timeout = 5.0);
  // The pty's modes as they stand now (not after hangUp()), and as they
  // were before the program started.
  termios modes() const;
  // Sets the pty's modes, as a shell or another program would.
  void setModes(const termios& modes);
  const termios& initialModes() const { return initialModes_; }

  // The program's process id, and its state letter as ps shows it ('S' asleep,
  // 'R' running, 'T' stopped; '?' once it is gone).
  pid_t pid() const { return program_; }
  char processState() const;
  // Everything the program wrote, byte for byte.
  const std::string& output() const { return output_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  // Reads output for at most `timeoutMs`; false once nothing more can come.
  bool pump(int timeoutMs);

  TerminalEmulator screen_;
  int master_ = -1;
  pid_t leader_ = -1;   // stands in for the shell: session leader, waits for the program
  pid_t program_ = -1;  // the program, in its own foreground process group
  std::optional<int> status_;
  termios initialModes_{};
  std::string output_;
  std::filesystem::path folder_;
};

}  // namespace mk
