// The terminal display against a real terminal emulator: whatever the screen
// model holds, the emulator must show after a flush, cell by cell, colours
// and cursor included.

#include "console/terminal_display.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/screen.h"
#include "console/utf8.h"
#include "terminal_emulator.h"

namespace mk {
namespace {

// A screen model drawn through a TerminalDisplay into a file, and the file's
// bytes fed to an emulator of the window's size (the model's unless told).
struct Rig {
  explicit Rig(int rows = 25, int windowRows = 0)
      : file(std::tmpfile()), display(fileno(file), rows), screen(rows, &display), emu(windowRows > 0 ? windowRows : rows, 80) {
    if (windowRows > 0) display.setWindow(windowRows, 80);
  }
  ~Rig() { std::fclose(file); }

  // Flushes and hands the new bytes to the emulator; returns them.
  std::string flush() {
    screen.flush();
    return take();
  }
  std::string take() {
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = pread(fileno(file), buffer, sizeof buffer, static_cast<off_t>(read))) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      read += n;
    }
    emu.feed(bytes);
    all += bytes;
    return bytes;
  }

  std::FILE* file;
  long read = 0;
  TerminalDisplay display;
  Screen screen;
  TerminalEmulator emu;
  std::string all;
};

// Blank cells show no foreground, so only their background is compared.
void expectShowsModel(const Rig& r, const char* when) {
  int faults = 0;
  for (int row = 1; row <= r.screen.rows() && faults < 5; ++row) {
    for (int col = 1; col <= 80 && faults < 5; ++col) {
      const Cell& want = r.screen.cell(row, col);
      std::string ch;
      appendUtf8(ch, want.ch);
      const bool same = r.emu.cellText(row, col) == ch && r.emu.background(row, col) == want.bg &&
                        (want.ch == U' ' || r.emu.foreground(row, col) == want.fg);
      if (!same) {
        ++faults;
        ADD_FAILURE() << when << ": cell " << row << "," << col << " shows '" << r.emu.cellText(row, col) << "' "
                      << r.emu.foreground(row, col) << " on " << r.emu.background(row, col) << ", model has '" << ch
                      << "' " << int(want.fg) << " on " << int(want.bg);
      }
    }
  }
  const std::pair<int, int> cursor =
      r.screen.scrollPending() ? std::make_pair(r.screen.rows(), 80) : std::make_pair(r.screen.cursorRow(), r.screen.cursorColumn());
  EXPECT_EQ(r.emu.cursor(), cursor) << when;
}

TEST(TerminalDisplay, TheEmulatorShowsWhatTheModelHolds) {
  Rig r;
  r.screen.setColour(kLightGrey, kBlack);
  r.screen.clear();
  r.screen.setColour(kWhite, kBlue);
  r.screen.print("Im Lift" + std::string(73, ' '));
  r.screen.setColour(kLightGrey, kBlack);
  r.screen.print("Grüße aus dem Drachental: äöü ÄÖÜ ß – „so“ €", true);
  r.screen.setForeground(kLightGreen);
  r.screen.print(std::string(130, 'a'));
  r.screen.setForeground(kYellow);
  r.screen.print(std::string(110, 'b'), true);
  r.screen.setColour(kLightGrey, kBlack);
  r.screen.print("bell \a, escape \x1b[31m, delete \x7f: shown, never sent", true);
  r.flush();
  expectShowsModel(r, "text, wrap and colours");

  // Past the bottom: scrolling, with a new row in another background.
  for (int i = 0; i < 30; ++i) {
    r.screen.setColour(i % 2 ? kYellow : kLightGrey, kBlack);
    r.screen.print("Zeile " + std::to_string(i), true);
  }
  r.screen.setColour(kWhite, kRed);
  r.screen.lineEnd();
  r.screen.print("Alarm");
  r.screen.setColour(kLightGrey, kBlack);
  r.flush();
  expectShowsModel(r, "scrolling");

  // A full bottom row holds its scroll back while the game waits.
  r.screen.print(std::string(80, '='));
  r.flush();
  expectShowsModel(r, "held-back scroll");
  r.screen.print("weiter");
  r.flush();
  expectShowsModel(r, "scroll carried out");

  // Writing over earlier rows, as the line editor does.
  r.screen.moveCursor(3, 78);
  r.screen.setForeground(kLightMagenta);
  r.screen.print("XYZW");
  r.screen.moveCursor(10, 1);
  r.flush();
  expectShowsModel(r, "overwriting");

  for (unsigned char b : r.all) {
    EXPECT_TRUE(b >= 0x20 || b == 0x1b || b == '\n') << "raw control byte " << int(b);
  }
}

TEST(TerminalDisplay, RepaintRestoresAScreenTheTerminalLost) {
  Rig r;
  r.screen.setColour(kLightGrey, kBlack);
  r.screen.clear();
  r.screen.setColour(kBlack, kLightGrey);
  r.screen.print("Station" + std::string(73, ' '));
  r.screen.setColour(kLightGrey, kBlack);
  for (int i = 0; i < 40; ++i) r.screen.print("Der Drache schläft. " + std::to_string(i), true);
  r.screen.print("> ");
  r.flush();

  r.emu.feed("\x1b[0m\x1b[2J\x1b[H$ fg\r\n");  // the shell while the game was stopped
  r.display.repaint(r.screen);
  r.take();
  expectShowsModel(r, "after the repaint");
}

// In a window taller than the model the model stands at the top and scrolls
// there; the rows under it stay blank.
TEST(TerminalDisplay, InATallerWindowOnlyTheModelsRowsScroll) {
  Rig r(25, 40);
  r.screen.setColour(kLightGrey, kBlack);
  r.screen.clear();
  for (int i = 0; i < 60; ++i) {
    r.screen.setColour(i % 3 ? kLightGrey : kYellow, i % 2 ? kBlack : kBlue);
    r.screen.print("Zeile " + std::to_string(i), true);
  }
  r.screen.setColour(kWhite, kRed);
  r.screen.lineEnd();
  r.screen.print(std::string(80, '#'));  // a held-back scroll at the end
  r.flush();
  expectShowsModel(r, "after scrolling");
  for (int row = 26; row <= 40; ++row) {
    EXPECT_EQ(r.emu.rowText(row), "") << "row " << row;
    EXPECT_EQ(r.emu.background(row, 1), kBlack) << "row " << row;
  }
}

// One write per update, and only what changes: a colour that stays is not
// sent again, and the cursor is placed only where it is not already.
TEST(TerminalDisplay, SendsOnlyTheColourChangesAndMovesNeeded) {
  Rig r;
  r.screen.setColour(kLightGrey, kBlack);
  r.screen.clear();
  r.screen.print(std::string(200, 'x'));
  const std::string run = r.flush();
  auto count = [](const std::string& s, const std::string& what) {
    int n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(run, "m"), 1) << "one colour setting for one colour";
  EXPECT_EQ(count(run, "H"), 3) << "home, then one move after each full row";

  r.screen.setForeground(kLightGreen);
  r.screen.print("ab");
  EXPECT_EQ(r.flush(), "\x1b[92mab");
  r.screen.setColour(kLightGreen, kBlue);
  r.screen.print("c");
  EXPECT_EQ(r.flush(), "\x1b[44mc");
}

TEST(TerminalDisplay, KnowsWhetherTheCursorStandsOnAnEmptyRow) {
  Rig r;
  r.screen.clear();
  r.screen.print("Ende", true);
  r.flush();
  EXPECT_TRUE(TerminalDisplay::cursorOnEmptyRow(r.screen));
  r.screen.print("> ");
  r.flush();
  EXPECT_FALSE(TerminalDisplay::cursorOnEmptyRow(r.screen));
  r.screen.moveCursor(1, 1);
  r.flush();
  EXPECT_FALSE(TerminalDisplay::cursorOnEmptyRow(r.screen)) << "column 1, but the row holds text";
}

}  // namespace
}  // namespace mk
