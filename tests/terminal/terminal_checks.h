// Checks that several real-terminal tests share: the terminal modes, and
// the terminal as the game leaves it.
#pragma once

#include <termios.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pty_terminal.h"

namespace mk {

// Every mode the game touches, and the rest of them too.
inline void expectSameModes(const termios& now, const termios& before) {
  EXPECT_EQ(now.c_iflag, before.c_iflag);
  EXPECT_EQ(now.c_oflag, before.c_oflag);
  EXPECT_EQ(now.c_cflag, before.c_cflag);
  EXPECT_EQ(now.c_lflag, before.c_lflag);
  EXPECT_EQ(0, std::memcmp(now.c_cc, before.c_cc, sizeof now.c_cc));
}

inline void expectGameModes(const termios& modes) {
  EXPECT_FALSE(modes.c_lflag & ECHO);
  EXPECT_FALSE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ISIG) << "Ctrl-C must still arrive as a signal";
}

// After the game the colours are the terminal's own again and the cursor
// stands at the start of a line: what the shell writes next shows plainly.
inline void expectGivenBack(PtyTerminal& t) {
  const auto [row, col] = t.screen().cursor();
  EXPECT_EQ(col, 1) << "the shell's prompt would start mid-line";
  t.scribble("$");
  EXPECT_EQ(t.screen().foreground(row, 1), -1) << "colours not reset";
  EXPECT_EQ(t.screen().background(row, 1), -1) << "colours not reset";
  const std::string& out = t.output();
  EXPECT_NE(out.find("\x1b[?25h", out.size() < 16 ? 0 : out.size() - 16), std::string::npos)
      << "the cursor is not shown at the end";
}

// Waits until the game wrote anything: its signal handlers are in place.
inline void waitForStart(PtyTerminal& t) {
  ASSERT_TRUE(t.waitUntil([&] { return !t.output().empty(); })) << "the game wrote nothing";
}

}  // namespace mk
