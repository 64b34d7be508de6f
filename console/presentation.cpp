/*
 * Builds the game's screen elements on the console's print and colour calls. Narration and choice
 * labels pass through scanMarks, which splits a line into text runs and colour marks; printMarked
 * prints them and markedWidth measures the same line, so the layout check and the output agree. A
 * line of exactly 80 columns gets no line end, because filling the row already moves the cursor
 * on.
 */
#include "console/presentation.h"

#include <climits>
#include <cmath>

#include "console/utf8.h"

namespace mk {

std::int32_t roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::rint(value);  // the default rounding mode: halves to even
  // Clamping before the cast keeps it defined, since converting an out-of-range double to int32 is
  // undefined. E.g. rint(2.5) is 2, rint(3.5) is 4.
  if (r >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (r <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<std::int32_t>(r);
}

void printFullRow(Console& c, std::string_view text) {
  std::string padded(text);
  const std::size_t width = displayWidth(text);
  // Pads by the width displayWidth reports, not by byte count; text at or past 80 columns is
  // printed unpadded.
  if (width < Screen::kColumns) padded.append(Screen::kColumns - width, ' ');
  c.print(padded);
}

void headingBar(Console& c, std::string_view text, BarColours colours) {
  c.setColour(colours.fg, colours.bg);
  printFullRow(c, text);
  c.setColour(kNarration, kBlack);
}

void rainbowHeading(Console& c) {
  static constexpr Colour kLetters[] = {kYellow, kLightMagenta, kLightCyan, kLightGreen, kYellow,
                                        kRed,    kLightRed,     kLightMagenta, kWhite,   kLightGreen};
  const std::string_view word = "Drachental";
  for (std::size_t i = 0; i < word.size(); ++i) {
    c.setColour(kLetters[i], kBlue);
    c.print(word.substr(i, 1));
  }
  c.setColour(kWhite, kBlue);
  // Ten letters, this 20-character suffix and 50 blanks make exactly 80 columns, so the bar fills
  // its row.
  c.print(" (Auf dem Festplatz)" + std::string(50, ' '));
  c.setColour(kNarration, kBlack);
}

namespace {

// Calls `text` for each run of plain text and `colour` for each mark. The runs
// are slices of the line ("{{" ends one with its first brace).
template <typename Text, typename Mark>
void scanMarks(std::string_view line, Text text, Mark colour) {
  std::size_t runStart = 0;
  auto flush = [&](std::size_t end) {
    if (end > runStart) text(line.substr(runStart, end - runStart));
  };
  for (std::size_t i = line.find('{'); i != std::string_view::npos; i = line.find('{', i)) {
    // "{{" ends the current run with its first brace and resumes after the second: "a{{b" prints
    // "a{" then "b".
    if (i + 1 < line.size() && line[i + 1] == '{') {
      flush(i + 1);
      runStart = i += 2;
      continue;
    }
    const std::size_t close = line.find('}', i);
    // Only marks of at most two characters between braces count; "{16}" or "{x}" is no mark, stays
    // in the text, and the scan moves one byte on.
    if (close != std::string_view::npos && close - i <= 3) {
      const std::string_view mark = line.substr(i + 1, close - i - 1);
      int number = -1;
      if (mark == "g") number = kSpeech;
      else if (mark == "y") number = kYellow;
      else if (mark == "w") number = kEmphasis;
      else if (mark == "/") number = kNarration;
      else if (!mark.empty() && mark.find_first_not_of("0123456789") == std::string_view::npos)
        number = std::stoi(std::string(mark));
      if (number >= 0 && number <= 15) {
        flush(i);
        colour(static_cast<Colour>(number));
        runStart = i = close + 1;
        continue;
      }
    }
    ++i;
  }
  flush(line.size());
}

}  // namespace

void printMarked(Console& c, std::string_view line) {
  scanMarks(
      line, [&](std::string_view run) { c.print(run); }, [&](Colour col) { c.setForeground(col); });
}

std::size_t markedWidth(std::string_view line) {
  std::size_t width = 0;
  scanMarks(
      line, [&](std::string_view run) { width += displayWidth(run); }, [](Colour) {});
  return width;
}

void narrate(Console& c, std::string_view block, bool openEnd) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = block.find('\n', start);
    const std::string_view line = block.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    const bool last = nl == std::string_view::npos;
    const std::size_t width = markedWidth(line);
    if (width > static_cast<std::size_t>(Screen::kColumns)) c.noteLayoutFault(std::string(line));
    printMarked(c, line);
    // An empty line measures 0, so it still gets its line end and becomes an empty row.
    if (!(last && openEnd) && width != static_cast<std::size_t>(Screen::kColumns)) c.printEmptyLine();
    if (last) break;
    start = nl + 1;
  }
}

void pauseLabel(Console& c) {
  c.setForeground(kPauseLabel);
  c.print("[EINGABETASTE");
  c.setForeground(kNarration);
  c.print("...");
  c.setForeground(kPauseLabel);
  c.print("] ");
  c.setForeground(kNarration);
}

void awaitGate(Console& c, Gate gate, std::int32_t& pauseMark) {
  const double now = c.clockSeconds();
  double gateAt = 0;
  // E.g. clock 12.7: kStandard sets pauseMark 13 and the gate 13.5, kOneAfterRounding 14,
  // kThreeAfterRounding 16; kOneBeforeRounding rounds 13.7 to 14.
  switch (gate) {
    case Gate::kStandard:
      pauseMark = roundHalfEven(now);
      gateAt = pauseMark + 0.5;
      break;
    case Gate::kOneAfterRounding:
      pauseMark = roundHalfEven(now);
      gateAt = pauseMark + 1.0;
      break;
    case Gate::kOneBeforeRounding:
      pauseMark = roundHalfEven(now + 1.0);
      gateAt = pauseMark;
      break;
    case Gate::kThreeAfterRounding:
      pauseMark = roundHalfEven(now);
      gateAt = pauseMark + 3.0;
      break;
  }
  c.awaitEnterAfter(gateAt);
}

void enterPause(Console& c, Gate gate, std::int32_t& pauseMark) {
  pauseLabel(c);
  awaitGate(c, gate, pauseMark);
}

void choiceList(Console& c, std::initializer_list<std::string_view> labels) {
  c.setForeground(kNarration);
  int number = 0;
  for (std::string_view label : labels) {
    // kOder prints the line "oder" and takes no number, so the choices after it keep counting on.
    if (label == kOder) {
      c.print("oder", true);
      continue;
    }
    std::string line = "-> " + std::to_string(++number) + ". ";
    std::size_t start = 0;
    for (;;) {
      const std::size_t nl = label.find('\n', start);
      line += label.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
      const std::size_t width = markedWidth(line);
      if (width > static_cast<std::size_t>(Screen::kColumns)) c.noteLayoutFault(line);
      printMarked(c, line);
      if (width != static_cast<std::size_t>(Screen::kColumns)) c.printEmptyLine();
      if (nl == std::string_view::npos) break;
      // Six blanks, the width of "-> 1. ", line the continuation up under the label.
      line = "      ";
      start = nl + 1;
    }
  }
}

std::string answerPrompt(Console& c, PromptStyle style) {
  std::string answer;
  if (style == PromptStyle::kQuestion) {
    c.setForeground(kPromptColour);
    // The colour is set before readLine so the typed answer shows in light green.
    answer = c.readLine("", true);
  } else {
    answer = c.readLine("> ", false);
  }
  c.setForeground(kNarration);
  return answer;
}

void endMarker(Console& c) {
  c.setForeground(kNarration);
  c.print("*** ENDE ***", true);
}

}  // namespace mk
