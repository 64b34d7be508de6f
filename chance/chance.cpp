#include "chance/chance.h"

#include <cmath>

#include "console/presentation.h"

namespace mk {

// --- Judging ----------------------------------------------------------------------

Outcome judgeDie(const ChanceSite& site, std::string_view answer) {
  if (answer.size() != 1 || answer[0] < '1' || answer[0] > '6') return Outcome::kUndecided;
  if (site.successDie.find(answer[0]) != std::string_view::npos) return Outcome::kSuccess;
  if (site.failureDie.find(answer[0]) != std::string_view::npos) return Outcome::kFailure;
  return Outcome::kUndecided;
}

Outcome judgeDraw(const ChanceSite& site, int value) {
  if (value > site.failAbove) return Outcome::kFailure;
  if (value < site.successBelow) return Outcome::kSuccess;
  return Outcome::kUndecided;
}

// --- The chance menu ----------------------------------------------------------------

const std::string& showChanceMenu(Game& g, bool withHint, bool greenPrompt) {
  Console& c = g.console;
  GameState& s = g.state;

  if (withHint) {
    if (s.diceHintShown == 0) {
      c.setColour(kWhite, kBlue);
      printFullRow(c, " [Hinweis: Ab jetzt kannst Du das Spiel auch mit Würfeln spielen.");
      printFullRow(c, "  Wenn Du Würfel parat hast, dann gib bitte W ein.");
      printFullRow(c, "  Ansonsten entscheidet der automatische Zufallsgenerator.]");
      s.diceHintShown = 1;
    }
    c.printEmptyLine();
    // The mode line takes the colours in force: white on blue right under
    // the hint, light grey otherwise. Values other than 0 and 1 get no line.
    if (s.diceMode == 1) {
      c.print("Im Moment ist der W-Modus an.");
    } else if (s.diceMode == 0) {
      c.print("Im Moment ist der W-Modus aus.");
    }
    c.setColour(kLightGrey, kBlack);
    c.printEmptyLine();
    c.printEmptyLine();
  }

  c.setForeground(kLightGrey);
  c.print("-> W. Würfeleinstellungen", true);
  c.print("-> 1. Spiel fortsetzen", true);
  if (greenPrompt) {
    c.printEmptyLine();
    c.setForeground(kLightGreen);
  }
  s.inputLine = c.readLine("> ", false);
  c.setForeground(kLightGrey);
  return s.inputLine;
}

const std::string& askDieRoll(Game& g) {
  Console& c = g.console;
  c.setColour(kLightGrey, kBlack);
  c.printEmptyLine();
  c.print("Würfele einmal. Welche Zahl hast Du gewürfelt?", true);
  g.state.inputLine = c.readLine("> ", false);
  c.setForeground(kLightGrey);
  return g.state.inputLine;
}

// --- The automatic draw ---------------------------------------------------------------

namespace {

// Seeds from the whole clock second and turns one 15-bit draw into 0 to 99.
std::int32_t drawFromClock(Game& g) {
  Console& c = g.console;
  c.seedRandom(c.clockSeconds());
  const int k = c.randomDraw();
  g.state.chanceValue = static_cast<std::int32_t>(k * 100 / 32768);
  return g.state.chanceValue;
}

}  // namespace

std::int32_t drawChanceValue(Game& g, bool gated) {
  Console& c = g.console;
  if (gated) {
    // The draw waits a moment past the nearest whole second, so that the
    // value does not follow the key press too closely. It sleeps, it does
    // not spin.
    g.state.pauseMark = roundHalfEven(c.clockSeconds());
    c.sleepUntil(g.state.pauseMark + 0.1);
  }
  return drawFromClock(g);
}

Outcome runChanceCheck(Game& g, const ChanceSite& site, bool gated) {
  if (g.state.diceMode != 0) {
    for (;;) {
      const Outcome outcome = judgeDie(site, askDieRoll(g));
      if (outcome != Outcome::kUndecided) return outcome;
      g.console.printEmptyLine();
    }
  }

  Outcome outcome = judgeDraw(site, drawChanceValue(g, gated));
  while (outcome == Outcome::kUndecided) {
    // Every draw within one clock second gives the same value, so an
    // undecided value can only change with the next second: sleep until it
    // begins instead of drawing again and again.
    g.console.sleepUntil(std::floor(g.console.clockSeconds()) + 1.0);
    outcome = judgeDraw(site, drawFromClock(g));
  }
  return outcome;
}

}  // namespace mk
