// Steps the story's real-terminal tests share: getting past a pause, finding
// a row, and starting from a saved game.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "pty_terminal.h"

namespace mk {

// Presses Enter until `next` appears; a pause swallows an Enter that comes
// before its gate.
inline bool passPause(PtyTerminal& t, std::string_view next) {
  for (int i = 0; i < 20; ++i) {
    t.send("\r");
    if (t.waitForText(next, 0.3)) return true;
  }
  return false;
}

// The first row holding `text`; 0 if none.
inline int rowOf(const PtyTerminal& t, std::string_view text) {
  for (int r = 1; r <= t.screen().rows(); ++r) {
    if (t.screen().rowText(r).find(text) != std::string::npos) return r;
  }
  return 0;
}

// The first row reading exactly `text`; 0 if none.
inline int rowReading(const PtyTerminal& t, std::string_view text) {
  for (int r = 1; r <= t.screen().rows(); ++r) {
    if (t.screen().rowText(r) == text) return r;
  }
  return 0;
}

// A save file in `folder` that resumes the game at scene `id`, every flag 0.
inline void writeSaveAt(const std::filesystem::path& folder, std::string_view id) {
  std::ofstream f(folder / "glimwach.sav", std::ios::binary);
  f << "\"Hier ist der Spielstand gespeichert; bei Manipulation gibt es eventuell Ungereimheiten im Spiel\"\r\n"
    << '"' << id << "\"\r\n";
  for (int line = 3; line <= 35; ++line) f << (line == 5 || line == 6 ? "\"\"" : "0") << "\r\n";
}

// From the start of the game to the first prompt, where a saved game can be
// loaded with "F".
inline bool reachFirstPrompt(PtyTerminal& t) {
  return t.waitForText("Zimmer (im Bett)") && passPause(t, "M O N D") && passPause(t, "-> 2.");
}

}  // namespace mk
