// The layout elements every screen of the game is built from: heading bars,
// narration with inline colour marks, speech and emphasis, the timed Enter
// pause, choice lists, the two answer prompts and the end marker. One table of
// colour roles lives here.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"

namespace mk {

// --- Colour roles -------------------------------------------------------------
inline constexpr Colour kNarration = kLightGrey;   // narration, lists, messages
inline constexpr Colour kSpeech = kLightGreen;     // default speaker colour
inline constexpr Colour kEmphasis = kWhite;        // emphasis, [notices]
inline constexpr Colour kPromptColour = kLightGreen;  // the "? " prompt
inline constexpr Colour kPauseLabel = kDarkGrey;

struct BarColours {
  Colour fg, bg;
};
inline constexpr BarColours kValleyBar{kWhite, kBlue};
inline constexpr BarColours kForestBar{kWhite, kGreen};
inline constexpr BarColours kAlarmBar{kWhite, kRed};
inline constexpr BarColours kWardBar{kBlack, kLightGrey};

// Rounds to the nearest whole number, halves to even, clamped to 32 bits.
std::int32_t roundHalfEven(double value);

// The text padded with blanks to 80 columns, in the colours in force, without
// a line end: it fills its row, and the cursor goes on to the next one.
void printFullRow(Console& c, std::string_view text);

// The text in the bar colours, padded with blanks to 80 columns, no line end;
// then light grey on black. The cursor stands at the start of the next row.
void headingBar(Console& c, std::string_view text, BarColours colours);

// The multicoloured "Drachental" heading of the valley's first scene.
void rainbowHeading(Console& c);

// Prints one line of narration with inline colour marks, without a line end.
// The marks are how the game writes speech ("{g}words{/}" inside light-grey
// quotes, or another speaker's colour) and emphasis ("{w}word{/}"):
//   {g} light green (speech)   {y} yellow   {w} white   {/} light grey
//   {N} the classic colour number N (0-15)  {{ a literal brace
// Marks set only the foreground.
void printMarked(Console& c, std::string_view line);

// Prints a block of narration line by line ("\n" between lines), each line
// with printMarked and a line end. A line of exactly 80 characters fills its
// row and gets no line end; an empty line in the block is an empty row. With
// `openEnd` the last line gets no line end, so the next text continues on it.
// Lines wider than 80 columns are reported to the console's layout check.
void narrate(Console& c, std::string_view block, bool openEnd = false);

// Display width of a marked line: its characters without the marks.
std::size_t markedWidth(std::string_view line);


// --- The Enter pause ------------------------------------------------------------
enum class Gate {
  kStandard,           // Enter counts after round(clock) + 0.5
  kOneAfterRounding,   // after round(clock) + 1
  kOneBeforeRounding,  // after round(clock + 1)
  kThreeAfterRounding, // after round(clock) + 3
};

// "[EINGABETASTE...] " in dark grey with light-grey dots.
void pauseLabel(Console& c);
// Sets `pauseMark` as the gate says and waits for an Enter after the gate.
void awaitGate(Console& c, Gate gate, std::int32_t& pauseMark);
// The label and the wait. No line end of its own.
void enterPause(Console& c, Gate gate, std::int32_t& pauseMark);

// --- Choices and prompts --------------------------------------------------------
// Stands between two choices in a list as the line "oder".
inline constexpr std::string_view kOder = "\x01oder";

// One line per choice, "-> 1. label", numbered from 1 in light grey; a "\n" in
// a label continues it on the next line indented by six blanks. A label may
// colour a word with the narration marks (printMarked).
void choiceList(Console& c, std::initializer_list<std::string_view> labels);

enum class PromptStyle {
  kQuestion,  // "? " in light green, typing in light green
  kArrow,     // "> " in the colour in force
};
// Reads the answer; afterwards the foreground is light grey.
std::string answerPrompt(Console& c, PromptStyle style);

// "*** ENDE ***" in light grey with a line end.
void endMarker(Console& c);

}  // namespace mk
