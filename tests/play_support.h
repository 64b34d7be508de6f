// What the play-through tests share: one game on the test back end with a
// recording display, helpers to find text on the screen and in the
// transcript, and two probes for the story tests:
//   - the scene-graph probe runs one scene with a given answer and given flags
//     and reports where it hands over to, without running that scene;
//   - the layout probe is the transcript line by line with its colour runs,
//     so a test can check a heading's colours, a speech's colour and the empty
//     lines before a list, a pause or the prompt.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/plain_display.h"
#include "console/test_backend.h"
#include "shell/game.h"
#include "story/state.h"
#include "tests/temp_folder.h"

namespace mk {

// A screen tall enough that a whole morning stays on it: nothing scrolls
// away, so every row can be inspected after the run.
inline constexpr int kTallRows = 400;

// One run of cells in the same colours.
struct ColourRun {
  std::string text;
  Colour fg;
  Colour bg;
  friend bool operator==(const ColourRun&, const ColourRun&) = default;
};

// One transcript line with its colours.
struct StyledLine {
  std::vector<Cell> cells;  // every cell printed on the line, blanks included

  // The text, trailing blanks dropped.
  std::string text() const;
  // The runs of equal colours over every printed cell (a bar's padding too).
  std::vector<ColourRun> runs() const;
  // The text with a colour mark before each run, e.g.
  // `{black/lightgrey}Zimmer` or `{lightgrey}"{lightgreen}Guten Morgen{lightgrey}"`;
  // "/bg" is left out on black, trailing blanks are dropped.
  std::string marked() const;
  // The cell where `piece` starts on the line, or nullptr.
  const Cell* cellOf(std::string_view piece) const;
  bool empty() const { return text().empty(); }
};

// "black", "lightgrey", "lightgreen", ... as used in StyledLine::marked.
std::string_view colourName(Colour c);

// The transcript display that also keeps every line with its colours, notes
// when each cell was printed and where each screen clear happened.
class RecordingDisplay : public PlainDisplay {
 public:
  explicit RecordingDisplay(VirtualClock& clock) : clock_(clock) {}

  struct Printed {
    char32_t ch;
    double at;
  };
  void putCell(int row, int col, const Cell& cell) override;
  void rowAdvanced() override;
  void cleared(Colour bg) override;

  // Every line so far, the open one last (when it holds anything).
  std::vector<StyledLine> lines() const;

  std::vector<Printed> printed;
  std::vector<std::size_t> clearsAt;      // transcript offsets of the clears
  std::vector<std::size_t> clearsAtLine;  // line numbers (into lines()) of the clears

 private:
  VirtualClock& clock_;
  std::vector<StyledLine> done_;
  StyledLine open_;
};

// How many times `what` occurs in `text` (overlaps counted).
int occurrences(std::string_view text, std::string_view what);

// One game on the test back end, in a temporary folder of its own, on the
// story catalogue (tests may add or replace scenes in `table`). Every key
// comes 1.6 s after the previous one unless timed, later than any standard
// gate, so an empty answer is an Enter a pause accepts.
struct Play {
  explicit Play(int rows = kTallRows);
  // Types each answer followed by Enter.
  explicit Play(std::vector<std::string> answers, int rows = kTallRows);

  // Start-up as the program does it: everything reset, scene "200".
  void start();
  // Runs transfers from a direct entry into `id`.
  void run(std::string_view id);

  // --- The transcript --------------------------------------------------------
  const std::string& transcript() const { return display.text(); }
  std::size_t at(std::string_view text) const { return transcript().find(text); }
  // How many transcript lines read exactly `line` (trailing blanks dropped).
  int lines(std::string_view line) const;

  // --- The layout probe ------------------------------------------------------
  std::vector<StyledLine> layout() const { return display.lines(); }
  // The first layout line from `from` on whose text starts with `prefix`; -1 if none.
  int lineStarting(std::string_view prefix, int from = 0) const;
  // How many empty lines stand right before layout line `index`.
  int emptyLinesBefore(int index) const;
  // The colours of the first cell of the first occurrence of `piece`.
  Cell cellOf(std::string_view piece) const;

  // --- The screen ------------------------------------------------------------
  const Screen& screen() const { return console.screen(); }
  std::string rowText(int r) const { return screen().rowText(r); }
  const Cell& cell(int r, int c) const { return screen().cell(r, c); }
  // The screen as text, one line per row, trailing blanks dropped.
  std::string screenText() const;
  // The first row from `from` on whose text begins with `prefix`; 0 if none.
  int row(std::string_view prefix, int from = 1) const;
  int rowContaining(std::string_view text) const;
  bool onScreen(std::string_view text) const { return rowContaining(text) > 0; }
  int rowsContaining(std::string_view text) const;
  // The rows that read exactly `text`.
  std::vector<int> rowsReading(std::string_view text) const;
  // The screen column (1-based) where `word` starts in a row; 0 if absent.
  int columnOf(int row, std::string_view word) const;

  TempFolder folder;
  VirtualClock clock;
  RecordingDisplay display{clock};
  ScriptedKeyboard keys{clock};
  Console console;
  GameState state;
  SceneTable table;
};

// Plays from a direct entry into `from`, typing one answer each time a line
// is asked for (at a prompt or a pause), and returns the scene that asked
// each time, in order; the last one asked when the answers had run out.
std::vector<std::string> walk(Play& p, std::string_view from, std::vector<std::string> answers);

// --- Known draws ---------------------------------------------------------------

// Clock seconds whose automatic draw is known, worked out on paper from the
// game's generator rather than by calling it: x := x * 1103515245 + 12345
// (mod 2^32), each draw (x / 65536) mod 32768; seeded with the whole second,
// one draw thrown away; the value is draw * 100 / 32768, remainder dropped.
struct KnownDraw {
  int second;
  int draw;
  int value;
};
inline constexpr KnownDraw kDraw0{1134, 36, 0};
inline constexpr KnownDraw kDraw3{1063, 1291, 3};
inline constexpr KnownDraw kDraw24{1000, 7943, 24};
inline constexpr KnownDraw kDraw50{1037, 16519, 50};
inline constexpr KnownDraw kDraw51{1062, 17000, 51};
inline constexpr KnownDraw kDraw52{1135, 17094, 52};
inline constexpr KnownDraw kDraw64{1068, 21048, 64};
inline constexpr KnownDraw kDraw65{1020, 21435, 65};
inline constexpr KnownDraw kDraw70{1047, 23265, 70};
inline constexpr KnownDraw kDraw71{1120, 23359, 71};
inline constexpr KnownDraw kDraw76{1001, 25001, 76};
// The largest draw there is: 32767 * 100 / 32768 is still 99.
inline constexpr KnownDraw kDrawLargest{5287, 32767, 99};
// The smallest: a draw of 0.
inline constexpr KnownDraw kDrawSmallest{50242, 0, 0};

// --- The scene-graph probe ------------------------------------------------------

// The flags a scene chooses its variant and its targets by, and the clock
// reading it starts at (the automatic draw takes its second).
struct Flags {
  std::int32_t secondPass = 0;
  std::int32_t followedDoctor = 0;
  std::int32_t chiefKnockedOut = 0;
  std::int32_t returnDecisionShown = 0;
  std::int32_t askedQuestion1 = 0;
  std::int32_t askedQuestion2 = 0;
  std::int32_t askedQuestion3 = 0;
  std::int32_t diceMode = 0;
  std::int32_t diceHintShown = 0;
  double clock = 1000.25;
  // When set, the Enter of the first answer comes at this clock reading (its
  // characters just before), so that a draw after it falls in a known second.
  double answerAt = 0;
};

// Where one run of a scene leads.
struct Hop {
  // The scene entered directly, or for a hand-over the nextScene it leaves;
  // "(end)" when the program ends, "(waits)" when the scene wanted more input
  // than the answers gave.
  std::string target;
  Transfer::Kind kind = Transfer::Kind::kEnd;
  bool direct() const { return kind == Transfer::Kind::kEnter; }
  std::string transcript;
  std::vector<StyledLine> layout;  // what the scene printed, with its colours
};

// Runs scene `id` of the story catalogue once, entered directly, with every
// pause and prompt answered by `answers` in turn (the last one again when they
// run out, at most 20 lines in all), and reports where it leads.
Hop hop(std::string_view id, std::vector<std::string> answers, const Flags& flags = {});

// One edge of a story block's scene graph: run `scene` with `answers` and
// `flags`, and it enters `target` directly.
struct GraphEdge {
  std::string_view scene;
  std::vector<std::string> answers;
  Flags flags;
  std::string_view target;
};

// Runs every edge through hop() and checks where each leads.
void expectGraph(const std::vector<GraphEdge>& edges);

// --- Scene layouts ----------------------------------------------------------------

// What a scene shows up to its first wait (its prompt or its pause) or up to
// the scene it enters, run alone on a fresh screen. A count of -1 is not
// checked; 0 means the element follows right under what came before.
struct LayoutCase {
  enum class Speech { kAny, kSome, kNone };

  std::string_view scene;
  Flags flags{};
  int opening = -1;              // empty lines before the first line (or bar)
  std::string_view heading{};    // the bar's text; empty: no bar
  Colour headingFg = kBlack;
  Colour headingBg = kLightGrey;
  int underHeading = 1;          // empty lines between the bar and the text
  int beforeList = -1;           // before the first "-> " line
  int beforePrompt = -1;         // before the prompt the scene stops at
  Colour promptColour = kLightGrey;
  int beforePause = -1;          // before the pause the scene stops at
  Speech speech = Speech::kAny;  // speech in double quotes, light green
  // Colours the text may show besides light grey, white and the speech.
  std::vector<Colour> otherColours{};
  std::vector<Colour> speechColours{kLightGreen};
};

// Runs the scene as hop() does, without answers, and checks its layout.
void expectLayout(const LayoutCase& want);

}  // namespace mk
