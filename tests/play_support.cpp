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
  return c < 16 ? kNames[c] : "?";
}

std::string StyledLine::text() const {
  std::size_t end = cells.size();
  while (end > 0 && cells[end - 1].ch == U' ') --end;
  std::string out;
  for (std::size_t i = 0; i < end; ++i) appendUtf8(out, cells[i].ch);
  return out;
}

std::vector<ColourRun> StyledLine::runs() const {
  std::vector<ColourRun> out;
  for (const Cell& c : cells) {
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
  PlainDisplay::putCell(row, col, cell);
  printed.push_back({cell.ch, clock_.now()});
  const auto index = static_cast<std::size_t>(col - 1);
  if (open_.cells.size() <= index) open_.cells.resize(index + 1);
  open_.cells[index] = cell;
}

void RecordingDisplay::rowAdvanced() {
  PlainDisplay::rowAdvanced();
  done_.push_back(std::move(open_));
  open_ = {};
}

void RecordingDisplay::cleared(Colour bg) {
  PlainDisplay::cleared(bg);  // finishes an open line through rowAdvanced
  clearsAt.push_back(text().size());
  clearsAtLine.push_back(done_.size());
}

std::vector<StyledLine> RecordingDisplay::lines() const {
  std::vector<StyledLine> out = done_;
  if (!open_.cells.empty()) out.push_back(open_);
  return out;
}

int occurrences(std::string_view text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

Play::Play(int rows) : console(display, keys, clock, rows, folder.path()), table(storyCatalogue()) {
  state.startUpReset();
  keys.setStep(1.6);
}

Play::Play(std::vector<std::string> answers, int rows) : Play(rows) {
  for (const std::string& a : answers) keys.line(a);
}

void Play::start() { startGame(console, state, table); }

void Play::run(std::string_view id) { runTransfers(console, state, table, Transfer::enter(id)); }

int Play::lines(std::string_view line) const {
  int n = 0;
  std::size_t start = 0;
  const std::string& t = transcript();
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
  const std::vector<StyledLine> all = layout();
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(all.size()); ++i) {
    if (all[static_cast<std::size_t>(i)].text().starts_with(prefix)) return i;
  }
  return -1;
}

int Play::emptyLinesBefore(int index) const {
  const std::vector<StyledLine> all = layout();
  int n = 0;
  for (int i = index - 1; i >= 0 && i < static_cast<int>(all.size()) && all[static_cast<std::size_t>(i)].empty(); --i) {
    ++n;
  }
  return n;
}

Cell Play::cellOf(std::string_view piece) const {
  for (const StyledLine& l : layout()) {
    if (const Cell* c = l.cellOf(piece)) return *c;
  }
  ADD_FAILURE() << "not printed: " << piece;
  return {};
}

std::string Play::screenText() const {
  std::string out;
  for (int r = 1; r <= screen().rows(); ++r) out += screen().rowText(r) + '\n';
  return out;
}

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
  return at == std::u32string::npos ? 0 : static_cast<int>(at) + 1;
}

Hop hop(std::string_view id, std::vector<std::string> answers, const Flags& flags) {
  Play p(25);
  p.clock.set(flags.clock);
  std::size_t next = 0;
  p.keys.setRefill([&](ScriptedKeyboard& k) {
    if (next >= 20 || answers.empty()) return false;
    k.line(answers[std::min(next, answers.size() - 1)]);
    ++next;
    return true;
  });
  GameState& s = p.state;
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
    const Transfer t = scene(g);
    out.kind = t.kind;
    switch (t.kind) {
      case Transfer::Kind::kEnter:
        out.target = t.scene;
        break;
      case Transfer::Kind::kDispatch:
      case Transfer::Kind::kCommands:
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
  return out;
}

}  // namespace mk
