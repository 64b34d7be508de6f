// What a scene is written with. A scene is a small function over the game
// that reads top to bottom like the story: narration with inline colour marks,
// bars, pauses, a choice list and a prompt, and the transfer that follows.
//
//   Transfer scene202(Game& g) {
//     g.state.currentScene = "202";
//     emptyLine(g, 2);
//     text(g, R"(Eine Stimme sagt: "{g}Verstehen Sie mich nicht falsch.{/}"
//   Du drehst dich um.)");
//     emptyLine(g);
//     choices(g, {"Aus dem Zimmer gehen", "Abwarten"});
//     emptyLine(g);
//     prompt(g);
//     return choose(g, "202", {"208", "203"}, kEmptyLineFirst);
//   }
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/presentation.h"
#include "shell/game.h"

namespace mk {

// --- Narration ----------------------------------------------------------------
// A block of lines, each printed with a line end (see narrate): marks {g} light
// green, {y} yellow, {w} white, {/} back to light grey, {N} colour number N.
inline void text(Game& g, std::string_view block) { narrate(g.console, block); }
// The same, but the last line stays open: the next output continues on it.
inline void textOpen(Game& g, std::string_view block) { narrate(g.console, block, true); }
// n line ends: after a finished line each one shows as an empty row.
inline void emptyLine(Game& g, int n = 1) {
  for (int i = 0; i < n; ++i) g.console.printEmptyLine();
}
// A line break is the same operation; the name reads better after open text.
inline void lineBreak(Game& g, int n = 1) { emptyLine(g, n); }

inline void foreground(Game& g, Colour fg) { g.console.setForeground(fg); }
inline void colours(Game& g, Colour fg, Colour bg) { g.console.setColour(fg, bg); }
inline void clearScreen(Game& g) { g.console.clearScreen(); }

inline void bar(Game& g, std::string_view heading, BarColours scheme) { headingBar(g.console, heading, scheme); }

// --- Pauses ---------------------------------------------------------------------
inline void pause(Game& g, Gate gate = Gate::kStandard) { enterPause(g.console, gate, g.state.pauseMark); }

// The timed hold: no key is read; it ends once the clock passes the whole
// second nearest to now + seconds (its mark is kept in chanceValue).
inline void hold(Game& g, double seconds) {
  g.state.chanceValue = roundHalfEven(g.console.clockSeconds() + seconds);
  g.console.sleepUntil(g.state.chanceValue);
}

// A day on the ward that went wrong ends alike: `emptyLines` empty lines, the
// Enter pause, a cleared screen, and the alarm clock of the next morning.
inline Transfer nextMorning(Game& g, int emptyLines) {
  emptyLine(g, emptyLines);
  pause(g);
  clearScreen(g);
  return Transfer::enter("200");
}

// --- Choices ----------------------------------------------------------------------
inline void choices(Game& g, std::initializer_list<std::string_view> labels) { choiceList(g.console, labels); }

// The arrow prompt "> " in the colour in force; the answer is in inputLine.
inline const std::string& prompt(Game& g) {
  g.state.inputLine = answerPrompt(g.console, PromptStyle::kArrow);
  return g.state.inputLine;
}
// The question prompt "? " in light green.
inline const std::string& ask(Game& g) {
  g.state.inputLine = answerPrompt(g.console, PromptStyle::kQuestion);
  return g.state.inputLine;
}

// 1 to count when inputLine is exactly that number, else 0.
inline int chosen(const Game& g, int count) {
  const std::string& a = g.state.inputLine;
  if (a.size() != 1 || a[0] < '1' || a[0] > '9') return 0;
  const int n = a[0] - '0';
  return n <= count ? n : 0;
}

// --- Transfers ----------------------------------------------------------------------
// Direct entry into another scene.
inline Transfer go(std::string_view id) { return Transfer::enter(id); }

// An answer that is no choice: nextScene := the scene's own id, and the global
// command interpreter takes over.
inline Transfer handOver(Game& g, std::string_view ownId) {
  g.state.nextScene = std::string(ownId);
  return Transfer::commands();
}

inline constexpr bool kEmptyLineFirst = true;

// The usual end of a scene with choices: choice n enters targets[n-1], any
// other answer is handed over (after an empty line, where the scene has one).
inline Transfer choose(Game& g, std::string_view ownId, std::initializer_list<std::string_view> targets,
                       bool emptyLineFirst = false) {
  const int n = chosen(g, static_cast<int>(targets.size()));
  if (n > 0) return go(*(targets.begin() + (n - 1)));
  if (emptyLineFirst) emptyLine(g);
  return handOver(g, ownId);
}

}  // namespace mk
