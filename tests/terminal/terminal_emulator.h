// A real terminal emulator (libvterm) in memory, for tests that check what a
// player would see: feed it the bytes a program wrote, then read cells,
// colours and the cursor. Rows and columns count from 1.
#pragma once

#include <string>
#include <string_view>
#include <utility>

struct VTerm;
struct VTermScreen;

namespace mk {

class TerminalEmulator {
 public:
  TerminalEmulator(int rows = 25, int cols = 80);
  ~TerminalEmulator();
  TerminalEmulator(const TerminalEmulator&) = delete;
  TerminalEmulator& operator=(const TerminalEmulator&) = delete;

  void feed(std::string_view bytes);
  // A new window size; what stands in the kept cells stays.
  void resize(int rows, int cols);

  std::string rowText(int row) const;  // trailing blanks dropped
  std::string text() const;            // all rows, each ended by '\n'
  std::string cellText(int row, int col) const;
  // Classic colour numbers (0-15); -1 for the terminal's default colour, -2
  // for anything else (a 256-colour or RGB value).
  int foreground(int row, int col) const;
  int background(int row, int col) const;
  std::pair<int, int> cursor() const;  // (row, col)
  int rows() const { return rows_; }
  int cols() const { return cols_; }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, cols_;
};

}  // namespace mk
