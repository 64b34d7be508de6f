/*
 * Gives the play-through tests a recorded game and ways to query it. RecordingDisplay keeps every
 * printed cell and its colours as lines. Play builds one game around that display, a scripted
 * keyboard and a virtual clock, and answers text and colour questions from the transcript, the
 * layout or the screen. hop() runs a single scene with preset flags and scripted answers, then
 * reports its hand-over along with what it printed. expectGraph and expectLayout turn those hop
 * results into test expectations.
 */
#include "tests/play_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "console/utf8.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"

namespace mk {

std::string_view colourName(Colour c) {
  static constexpr std::string_view kNames[] = {
      "black",    "blue",      "green",     "cyan",     "red",          "magenta", "brown", "lightgrey",
      "darkgrey", "lightblue", "lightgreen", "lightcyan", "lightred", "lightmagenta", "yellow", "white",
  };
  // Any value from 16 up reads "?", so an unexpected colour still prints in a failure message.
  return c < 16 ? kNames[c] : "?";
}

std::string StyledLine::text() const {
  // Only trailing blanks are trimmed: cells "ab  " give "ab", while leading and inner blanks stay.
  std::size_t end = cells.size();
  while (end > 0 && cells[end - 1].ch == U' ') --end;
  std::string out;
  for (std::size_t i = 0; i < end; ++i) appendUtf8(out, cells[i].ch);
  return out;
}

std::vector<ColourRun> StyledLine::runs() const {
  std::vector<ColourRun> out;
  for (const Cell& c : cells) {
    // A new run starts whenever either colour changes. Blank cells are kept, so a bar's padding
    // forms part of its run.
    if (out.empty() || out.back().fg != c.fg || out.back().bg != c.bg) out.push_back({{}, c.fg, c.bg});
    appendUtf8(out.back().text, c.ch);
  }
  return out;
}

std::string StyledLine::marked() const {
  std::string out;
  for (const ColourRun& r : runs()) {
    out += '{';
    out += colourName(r.fg);
    // Black backgrounds are left unmarked, so plain text shows only its foreground, as in
    // {lightgrey}.
    if (r.bg != kBlack) {
      out += '/';
      out += colourName(r.bg);
    }
    out += '}';
    out += r.text;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // A mark left with nothing after it (a run of blanks) goes too.
  if (!out.empty() && out.back() == '}') out.erase(out.rfind('{'));
  return out;
}

const Cell* StyledLine::cellOf(std::string_view piece) const {
  // The piece is decoded to code points so that one multi-byte character matches one cell. An
  // empty piece, or one longer than the line, finds nothing.
  const std::u32string want = decodeUtf8(piece);
  if (want.empty() || want.size() > cells.size()) return nullptr;
  for (std::size_t i = 0; i + want.size() <= cells.size(); ++i) {
    std::size_t k = 0;
    while (k < want.size() && cells[i + k].ch == want[k]) ++k;
    if (k == want.size()) return &cells[i];
  }
  return nullptr;
}

void RecordingDisplay::putCell(int row, int col, const Cell& cell) {
  // The base display keeps the plain transcript; this adds the character with its clock time and
  // the cell in its colours.
  PlainDisplay::putCell(row, col, cell);
  printed.push_back({cell.ch, clock_.now()});
  // Columns are 1-based. Writing column 5 on an empty line resizes it to five cells, and the first
  // four stay default cells.
  const auto index = static_cast<std::size_t>(col - 1);
  if (open_.cells.size() <= index) open_.cells.resize(index + 1);
  open_.cells[index] = cell;
}

void RecordingDisplay::rowAdvanced() {
  PlainDisplay::rowAdvanced();
  // The finished line moves into done_, and open_ is reset so the next row starts empty.
  done_.push_back(std::move(open_));
  open_ = {};
}

void RecordingDisplay::cleared(Colour bg) {
  PlainDisplay::cleared(bg);  // finishes an open line through rowAdvanced
  // Both are recorded after the base call. clearsAtLine is therefore the index in lines() of the
  // first line printed after the clear.
  clearsAt.push_back(text().size());
  clearsAtLine.push_back(done_.size());
}

std::vector<StyledLine> RecordingDisplay::lines() const {
  std::vector<StyledLine> out = done_;
  // The open line is added if it has any cells, even if they are all blanks.
  if (!open_.cells.empty()) out.push_back(open_);
  return out;
}

int occurrences(std::string_view text, std::string_view what) {
  int n = 0;
  // Each search resumes one past the last match, so overlaps count: "aa" occurs three times in
  // "aaaa". An empty `what` matches at every offset, giving text.size() + 1.
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The console takes references to display, keys and clock. It also takes the folder path. This
// works because those members are declared before console and so are built first.
Play::Play(int rows) : console(display, keys, clock, rows, folder.path()), table(storyCatalogue()) {
  state.startUpReset();
  keys.setStep(1.6);
}

// Delegates to the main constructor, then queues each answer as a typed line ending in Enter.
Play::Play(std::vector<std::string> answers, int rows) : Play(rows) {
  for (const std::string& a : answers) keys.line(a);
}

void Play::start() { startGame(console, state, table); }

// Unlike hop(), this follows every transfer, so the run continues through the scenes that come
// after `id`.
void Play::run(std::string_view id) { runTransfers(console, state, table, Transfer::enter(id)); }

int Play::lines(std::string_view line) const {
  int n = 0;
  std::size_t start = 0;
  const std::string& t = transcript();
  // A final line without a newline is still compared. The empty piece after a trailing newline is
  // not, because start then equals the size.
  while (start < t.size()) {
    std::size_t end = t.find('\n', start);
    if (end == std::string::npos) end = t.size();
    std::string_view l(t.data() + start, end - start);
    while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
    if (l == line) ++n;
    start = end + 1;
  }
  return n;
}

int Play::lineStarting(std::string_view prefix, int from) const {
  // Each call copies the whole layout, and a negative `from` is treated as 0.
  const std::vector<StyledLine> all = layout();
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(all.size()); ++i) {
    if (all[static_cast<std::size_t>(i)].text().starts_with(prefix)) return i;
  }
  return -1;
}

int Play::emptyLinesBefore(int index) const {
  const std::vector<StyledLine> all = layout();
  int n = 0;
  // Counting stops at the first non-empty line or at the top. An index past the end gives 0.
  for (int i = index - 1; i >= 0 && i < static_cast<int>(all.size()) && all[static_cast<std::size_t>(i)].empty(); --i) {
    ++n;
  }
  return n;
}

Cell Play::cellOf(std::string_view piece) const {
  for (const StyledLine& l : layout()) {
    if (const Cell* c = l.cellOf(piece)) return *c;
  }
  // The failure does not stop the test. A default Cell is returned so the caller can go on.
  ADD_FAILURE() << "not printed: " << piece;
  return {};
}

std::string Play::screenText() const {
  std::string out;
  for (int r = 1; r <= screen().rows(); ++r) out += screen().rowText(r) + '\n';
  return out;
}

// Rows are 1-based, so 0 can mean "not found".
int Play::row(std::string_view prefix, int from) const {
  for (int r = from; r <= screen().rows(); ++r) {
    if (screen().rowText(r).starts_with(prefix)) return r;
  }
  return 0;
}

int Play::rowContaining(std::string_view text) const {
  for (int r = 1; r <= screen().rows(); ++r) {
    if (screen().rowText(r).find(text) != std::string::npos) return r;
  }
  return 0;
}

int Play::rowsContaining(std::string_view text) const {
  int n = 0;
  // The bool from each row's test adds 0 or 1.
  for (int r = 1; r <= screen().rows(); ++r) n += screen().rowText(r).find(text) != std::string::npos;
  return n;
}

std::vector<int> Play::rowsReading(std::string_view text) const {
  std::vector<int> rows;
  for (int r = 1; r <= screen().rows(); ++r) {
    if (screen().rowText(r) == text) rows.push_back(r);
  }
  return rows;
}

int Play::columnOf(int row, std::string_view word) const {
  const std::u32string line = decodeUtf8(screen().rowText(row));
  const std::size_t at = line.find(decodeUtf8(word));
  // The position counts code points, not bytes, so a umlaut earlier in the row shifts the column
  // by one.
  return at == std::u32string::npos ? 0 : static_cast<int>(at) + 1;
}

std::vector<std::string> walk(Play& p, std::string_view from, std::vector<std::string> answers) {
  std::vector<std::string> asking;
  std::size_t next = 0;
  // The refill runs each time the keyboard is out of keys. It records the asking scene before
  // checking for answers, so the last entry is the scene that asked once they ran out.
  p.keys.setRefill([&](ScriptedKeyboard& k) {
    asking.push_back(p.state.currentScene);
    if (next >= answers.size()) return false;
    k.line(answers[next++]);
    return true;
  });
  p.run(from);
  // The lambda captures locals by reference, so it must be removed before they go out of scope.
  p.keys.setRefill(nullptr);
  return asking;
}

Hop hop(std::string_view id, std::vector<std::string> answers, const Flags& flags) {
  Play p(25);
  p.clock.set(flags.clock);
  std::size_t next = 0;
  // An example of the timing: answer "ja" with answerAt 1063.5 types 'j' at 1063.498, 'a' at
  // 1063.499 and Enter at 1063.5. The refill then begins at the second answer.
  if (flags.answerAt > 0 && !answers.empty()) {
    const std::u32string typed = decodeUtf8(answers.front());
    for (std::size_t i = 0; i < typed.size(); ++i) {
      p.keys.key(Key{Key::kChar, typed[i]}, flags.answerAt - 0.001 * static_cast<double>(typed.size() - i));
    }
    p.keys.enterAt(flags.answerAt);
    next = 1;
  }
  p.keys.setRefill([&](ScriptedKeyboard& k) {
    // next counts every answer supplied, including a pre-timed one, so at most 20 lines are typed.
    // Past the list, the last answer repeats.
    if (next >= 20 || answers.empty()) return false;
    k.line(answers[std::min(next, answers.size() - 1)]);
    ++next;
    return true;
  });
  GameState& s = p.state;
  // Both are set so the scene runs as if entered directly into `id`.
  s.currentScene = s.nextScene = std::string(id);
  s.secondPass = flags.secondPass;
  s.followedDoctor = flags.followedDoctor;
  s.chiefKnockedOut = flags.chiefKnockedOut;
  s.returnDecisionShown = flags.returnDecisionShown;
  s.askedQuestion1 = flags.askedQuestion1;
  s.askedQuestion2 = flags.askedQuestion2;
  s.askedQuestion3 = flags.askedQuestion3;
  s.diceMode = flags.diceMode;
  s.diceHintShown = flags.diceHintShown;

  Hop out;
  const SceneFn scene = p.table.find(std::string(id));
  if (!scene) {
    ADD_FAILURE() << "no scene " << id;
    out.target = "(no scene)";
    return out;
  }
  Game g{p.console, p.state};
  try {
    // Only this one scene function is called, never runTransfers, so the target is reported
    // without being run.
    const Transfer t = scene(g);
    out.kind = t.kind;
    switch (t.kind) {
      case Transfer::Kind::kEnter:
        out.target = t.scene;
        break;
      case Transfer::Kind::kDispatch:
      case Transfer::Kind::kCommands:
        // For a dispatch or a command list, the target is the nextScene the scene left behind.
        out.target = p.state.nextScene;
        break;
      case Transfer::Kind::kEnd:
        out.target = "(end)";
        break;
    }
  } catch (const InputClosed&) {
    out.target = "(waits)";
  }
  out.transcript = p.transcript();
  out.layout = p.layout();
  return out;
}

void expectGraph(const std::vector<GraphEdge>& edges) {
  for (const GraphEdge& e : edges) {
    const Hop h = hop(e.scene, e.answers, e.flags);
    // The message lists the flags, which tells apart edges that share a scene and answers.
    EXPECT_EQ(h.target, e.target) << e.scene << " <- " << ::testing::PrintToString(e.answers) << " pass "
                                  << e.flags.secondPass << " followed " << e.flags.followedDoctor << " chief "
                                  << e.flags.chiefKnockedOut << " dice " << e.flags.diceMode << " clock "
                                  << e.flags.clock;
    // Each edge must also be a direct entry, not a hand-over that happens to leave the right
    // nextScene.
    EXPECT_TRUE(h.direct()) << e.scene << " enters its target directly";
  }
}

namespace {

bool hasColouredBackground(const StyledLine& l) {
  for (const Cell& c : l.cells) {
    if (c.bg != kBlack) return true;
  }
  return false;
}

bool contains(const std::vector<Colour>& colours, Colour c) {
  return std::find(colours.begin(), colours.end(), c) != colours.end();
}

int emptyRun(const std::vector<StyledLine>& lines, int index, int step) {
  int n = 0;
  for (int i = index + step; i >= 0 && i < static_cast<int>(lines.size()) && lines[static_cast<std::size_t>(i)].empty();
       i += step) {
    ++n;
  }
  return n;
}

}  // namespace

void expectLayout(const LayoutCase& want) {
  SCOPED_TRACE("layout of " + std::string(want.scene));
  // Without answers, the scene runs until it blocks at its first wait or hands over.
  const Hop h = hop(want.scene, {}, want.flags);
  const std::vector<StyledLine>& lines = h.layout;
  std::string shown;
  // The marked layout goes into the trace so that every failure shows the colours actually
  // printed.
  for (const StyledLine& l : lines) shown += l.marked() + "\n";
  SCOPED_TRACE(shown);
  const int count = static_cast<int>(lines.size());
  auto at = [&](int i) -> const StyledLine& { return lines[static_cast<std::size_t>(i)]; };

  int first = 0;
  while (first < count && at(first).empty()) ++first;
  // ASSERT ends the check here, since every later index depends on a first printed line.
  ASSERT_LT(first, count) << "the scene printed nothing";
  if (want.opening >= 0) {
    EXPECT_EQ(first, want.opening) << "empty lines at the opening";
  }

  // The bar: its text padded to the whole row, all in its colours.
  if (!want.heading.empty()) {
    const StyledLine& bar = at(first);
    EXPECT_EQ(bar.text(), want.heading);
    EXPECT_EQ(bar.cells.size(), 80u) << "a bar fills its row";
    for (const Cell& c : bar.cells) {
      EXPECT_EQ(c.fg, want.headingFg) << "bar foreground";
      EXPECT_EQ(c.bg, want.headingBg) << "bar background";
      // The loop stops at the first wrong cell so that one bad bar reports once, not eighty times.
      if (c.fg != want.headingFg || c.bg != want.headingBg) break;
    }
    EXPECT_EQ(emptyRun(lines, first, +1), want.underHeading) << "empty lines under the bar";
  } else {
    // A full-width first line with any coloured background counts as a bar.
    EXPECT_FALSE(at(first).cells.size() == 80u && hasColouredBackground(at(first))) << "a bar where none belongs";
  }

  // The wait the scene stopped at: the open last line.
  const StyledLine& last = at(count - 1);
  const std::string lastText = last.text();
  const bool atPrompt = lastText == ">" || lastText == "?";
  const bool atPause = lastText.starts_with("[EINGABETASTE...]");
  if (want.beforePrompt >= 0) {
    EXPECT_TRUE(atPrompt) << "the scene stops at its prompt";
    if (atPrompt) {
      EXPECT_EQ(emptyRun(lines, count - 1, -1), want.beforePrompt) << "empty lines before the prompt";
      // Only the first cell's colour is checked, the ">" or "?" itself.
      EXPECT_EQ(last.cells.front().fg, want.promptColour) << "the prompt's colour";
    }
  }
  if (want.beforePause >= 0) {
    EXPECT_TRUE(atPause) << "the scene stops at its pause";
    if (atPause) {
      EXPECT_EQ(emptyRun(lines, count - 1, -1), want.beforePause) << "empty lines before the pause";
      // The trailing "] " blank is part of the label because runs() keeps every cell.
      const std::vector<ColourRun> label = {
          {"[EINGABETASTE", kDarkGrey, kBlack}, {"...", kLightGrey, kBlack}, {"] ", kDarkGrey, kBlack}};
      EXPECT_EQ(last.runs(), label) << "the pause label";
    }
  }
  if (want.beforeList >= 0) {
    int list = first;
    while (list < count && !at(list).text().starts_with("-> ")) ++list;
    ASSERT_LT(list, count) << "no choice list";
    EXPECT_EQ(emptyRun(lines, list, -1), want.beforeList) << "empty lines before the choice list";
    // The list ends at its first empty line. It also ends before the open prompt line, whose
    // colour is checked separately.
    for (int i = list; i < count && !at(i).empty() && !(i == count - 1 && atPrompt); ++i) {
      for (const Cell& c : at(i).cells) EXPECT_EQ(c.fg, kLightGrey) << "choice list: " << at(i).text();
    }
  }

  // Narration light grey (white for emphasis), speech inside double quotes in
  // the speech colours, the quotes themselves light grey. Bars, hints,
  // notices, the pause label and the prompt are left to the checks above.
  bool inSpeech = false;
  int speeches = 0;
  // inSpeech carries over from one line to the next, so a quote that opens on one line may close
  // on a later one.
  for (int i = first; i < count; ++i) {
    const StyledLine& l = at(i);
    // Bars, the pause label and the open prompt are skipped, since they have their own colours.
    if (hasColouredBackground(l) || l.text().starts_with("[EINGABETASTE") || (i == count - 1 && atPrompt)) continue;
    std::string fault;  // the first wrong colour on the line
    for (const Cell& c : l.cells) {
      if (c.ch == U'"') {
        if (c.fg != kLightGrey && fault.empty()) fault = "a quotation mark in " + std::string(colourName(c.fg));
        inSpeech = !inSpeech;
        // Only opening quotes are counted, so "a" "b" counts two speeches.
        speeches += inSpeech;
        continue;
      }
      // Only the first fault on a line is kept, and blank cells are never faults.
      if (c.ch == U' ' || !fault.empty()) continue;
      if (inSpeech && !contains(want.speechColours, c.fg)) {
        fault = "speech in " + std::string(colourName(c.fg));
      } else if (!inSpeech && c.fg != kLightGrey && c.fg != kWhite && !contains(want.otherColours, c.fg)) {
        fault = "narration in " + std::string(colourName(c.fg));
      }
    }
    EXPECT_EQ(fault, "") << l.marked();
  }
  EXPECT_FALSE(inSpeech) << "a speech left open";
  if (want.speech == LayoutCase::Speech::kSome) {
    EXPECT_GT(speeches, 0) << "the scene has speech";
  }
  if (want.speech == LayoutCase::Speech::kNone) {
    EXPECT_EQ(speeches, 0) << "the scene has no speech";
  }
}

}  // namespace mk
