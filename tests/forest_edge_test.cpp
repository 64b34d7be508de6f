// Play-through tests of the forest edge ("1200" to "1211" and "SELBSTMORD"):
// the scene graph, the layout of every scene, and the three endings with
// their pauses, colours and the way the game ends.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/random.h"
#include "console/utf8.h"
#include "shell/scene_loop.h"
#include "story/catalogue.h"
#include "tests/play_support.h"

namespace mk {
namespace {

constexpr std::string_view kForestBar = "Waldrand, neben einer vielbefahrenen Bundesstraße";
constexpr std::string_view kPauseLabel = "[EINGABETASTE...]";
constexpr std::string_view kEndLabel = "    [ENDE: EINGABETASTE...]";
constexpr std::string_view kWon = "*** Du hast gewonnen ***";
constexpr std::string_view kDieQuestion = "Würfele einmal. Welche Zahl hast Du gewürfelt?";
constexpr std::string_view kMorningMark = "<<Szene 200>>";
constexpr std::string_view kBefore = "<<davor>>";

// Stands in for the next morning, so that arriving there is plain to see.
Transfer morningStandIn(Game& g) {
  g.state.currentScene = "200";
  g.console.print(kMorningMark, true);
  return Transfer::end();
}

// Runs scene `id` alone, entered directly; nullopt when it wanted more input
// than the script gave.
std::optional<Transfer> once(Play& p, std::string_view id) {
  Game g{p.console, p.state};
  try {
    return p.table.find(std::string(id))(g);
  } catch (const InputClosed&) {
    return std::nullopt;
  }
}

// The foreground colours of the printed characters on rows [from, to].
std::set<int> colours(const Play& p, int from, int to) {
  std::set<int> out;
  for (int r = from; r <= to; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      if (p.cell(r, c).ch != U' ') out.insert(p.cell(r, c).fg);
    }
  }
  return out;
}

// The value the automatic draw gives in the given clock second, with the
// game's generator and seeding, and the first second from 1000 on giving it.
int drawIn(int second) {
  Random r;
  r.seed(second);
  return r.next() * 100 / 32768;
}
int secondDrawing(int value, bool nextDiffers = false) {
  for (int s = 1000; s < 1000 + 100000; ++s) {
    if (drawIn(s) == value && (!nextDiffers || drawIn(s + 1) != value)) return s;
  }
  ADD_FAILURE() << "no second draws " << value;
  return 1000;
}

// --- The scene graph --------------------------------------------------------------

// Where one run of a scene leads: the scene entered directly, "=id" for a
// hand-over leaving nextScene at id, or the ending the game closed with.
std::string whereTo(std::string_view id, std::vector<std::string> answers, int diceMode = 0) {
  Flags flags;
  flags.diceMode = diceMode;
  const Hop h = hop(id, std::move(answers), flags);
  if (h.kind == Transfer::Kind::kCommands) return "=" + h.target;
  if (h.kind != Transfer::Kind::kEnd || h.target != "(end)") return h.target;
  if (h.transcript.find(kWon) != std::string::npos) return "awakening";
  // The fatal ending pauses after one empty line, the survival ending after two.
  const std::string& t = h.transcript;
  const std::size_t label = t.rfind(kPauseLabel);
  if (label == std::string::npos || label < 3) return "(end)";
  if (t.compare(label - 3, 3, "\n\n\n") == 0) return "survival";
  if (t.compare(label - 2, 2, "\n\n") == 0) return "fatal";
  return "(end)";
}

TEST(ForestEdgeGraph, EveryChoiceLeadsWhereTheCatalogueSays) {
  struct Case {
    const char* scene;
    std::vector<std::string> answers;
    int diceMode;
    const char* target;
  };
  const Case cases[] = {
      {"1200", {"1"}, 0, "1201"},       {"1200", {"2"}, 0, "1205"},
      {"1201", {"1"}, 0, "1202"},       {"1201", {"2"}, 0, "1206"},
      {"1202", {"1"}, 0, "1203"},       {"1202", {"2"}, 0, "1209"},
      {"1203", {"1"}, 0, "1204"},       {"1203", {"2"}, 0, "1210"},
      {"1204", {"1"}, 0, "1210"},       {"1204", {"2", "", "", "", ""}, 0, "awakening"},
      {"1205", {"1"}, 0, "1206"},       {"1205", {"2"}, 0, "1211"},
      {"1206", {"1"}, 0, "1207"},       {"1206", {"2"}, 0, "1210"},
      {"1211", {"1"}, 0, "1207"},       {"1211", {"2"}, 0, "1210"},
      {"1207", {"1", "", "", "", ""}, 0, "awakening"},
      {"1207", {"2"}, 0, "SELBSTMORD"}, {"1207", {"3"}, 0, "1208"},
      {"1208", {""}, 0, "200"},
      {"1209", {"1"}, 0, "1207"},       {"1209", {"2"}, 0, "SELBSTMORD"},
      {"1210", {"1"}, 0, "1208"},       {"1210", {"2"}, 0, "SELBSTMORD"},
      {"SELBSTMORD", {"1", "1", ""}, 1, "fatal"},
      {"SELBSTMORD", {"1", "2", ""}, 1, "survival"},
      // Any other answer goes to the global commands, the scene's own id kept.
      {"1200", {"3"}, 0, "=1200"},      {"1201", {"0"}, 0, "=1201"},
      {"1202", {"x"}, 0, "=1202"},      {"1203", {""}, 0, "=1203"},
      {"1204", {"3"}, 0, "=1204"},      {"1205", {"S"}, 0, "=1205"},
      {"1206", {"3"}, 0, "=1206"},      {"1211", {"3"}, 0, "=1211"},
      {"1207", {"4"}, 0, "=1207"},      {"1209", {"12"}, 0, "=1209"},
      {"1210", {"1 "}, 0, "=1210"},     {"SELBSTMORD", {"W"}, 0, "=SELBSTMORD"},
      {"SELBSTMORD", {"2"}, 0, "=SELBSTMORD"},
  };
  for (const Case& c : cases) {
    std::string answers;
    for (const std::string& a : c.answers) answers += "\"" + a + "\" ";
    EXPECT_EQ(whereTo(c.scene, c.answers, c.diceMode), c.target) << c.scene << " on " << answers;
  }
}

// --- The layout of the scenes -------------------------------------------------------

struct SceneLayout {
  const char* id;
  bool bar;                        // a cleared screen under the forest bar
  int emptyFirst;                  // empty rows before the narration
  std::set<int> narration;         // colours of the narration
  std::vector<int> labelRows;      // rows of each choice label
  bool oder;                       // "oder" between the two choices
  std::set<int> labels;            // colours of the choice list
  int emptyBeforePrompt;
};

TEST(ForestEdgeLayout, HeadingsEmptyLinesColoursChoicesAndPrompt) {
  const std::set<int> grey{kLightGrey};
  const SceneLayout layouts[] = {
      // "were" white, "they" light green; "this" world in white in a label.
      {"1200", true, 1, {kLightGrey, kWhite, kLightGreen}, {1, 2}, false, {kLightGrey, kWhite}, 1},
      {"1201", true, 1, {kLightGrey, kWhite}, {1, 2}, false, grey, 2},
      {"1202", true, 1, {kLightGrey, kLightGreen}, {1, 2}, false, grey, 2},
      {"1203", true, 1, grey, {1, 2}, false, grey, 2},
      {"1204", true, 1, {kLightGrey, kLightGreen}, {2, 1}, false, grey, 2},
      {"1205", true, 1, grey, {2, 1}, false, grey, 1},
      {"1206", false, 1, grey, {1, 1}, true, grey, 1},
      {"1211", false, 1, grey, {1, 1}, true, grey, 1},
      {"1207", false, 2, {kLightGrey, kLightGreen, kWhite}, {1, 1, 1}, false, grey, 1},
      {"1209", false, 2, grey, {1, 1}, true, grey, 2},
      {"1210", false, 2, grey, {1, 1}, true, grey, 2},
  };
  for (const SceneLayout& l : layouts) {
    SCOPED_TRACE(l.id);
    Play e({"x"});
    e.console.print(kBefore, true);
    ASSERT_TRUE(once(e, l.id));
    EXPECT_EQ(e.state.currentScene, l.id);
    EXPECT_EQ(e.state.nextScene, l.id);

    int r = 1;
    if (l.bar) {
      ASSERT_EQ(e.rowText(1), kForestBar);
      for (int c = 1; c <= Screen::kColumns; ++c) {
        EXPECT_EQ(e.cell(1, c).fg, kWhite) << c;
        EXPECT_EQ(e.cell(1, c).bg, kGreen) << c;
      }
      EXPECT_EQ(e.cell(2, 1).bg, kBlack);
    } else {
      ASSERT_EQ(e.rowText(1), kBefore);  // no clear, no heading
    }
    for (int i = 0; i < l.emptyFirst; ++i) EXPECT_EQ(e.rowText(++r), "") << "opening row " << i;
    ++r;
    ASSERT_NE(e.rowText(r), "");

    const int list = e.row("-> 1. ", r);
    ASSERT_GT(list, r + 1);
    EXPECT_EQ(e.rowText(list - 1), "");  // one empty line before the list
    EXPECT_EQ(colours(e, r, list - 2), l.narration);
    // Speech stands inside light-grey quotes, every character of it in light
    // green.
    for (int row = r; row < list - 1; ++row) {
      for (int c = 1; c <= Screen::kColumns; ++c) {
        if (e.cell(row, c).ch == U'"') {
          EXPECT_EQ(e.cell(row, c).fg, kLightGrey) << row << "," << c;
        }
      }
    }

    int at = list;
    for (std::size_t n = 0; n < l.labelRows.size(); ++n) {
      if (l.oder && n == 1) {
        EXPECT_EQ(e.rowText(at++), "oder");
      }
      EXPECT_TRUE(e.rowText(at).starts_with("-> " + std::to_string(n + 1) + ". ")) << e.rowText(at);
      for (int more = 1; more < l.labelRows[n]; ++more) {
        const std::string cont = e.rowText(at + more);
        EXPECT_TRUE(cont.starts_with("      ") && cont.size() > 6 && cont[6] != ' ') << cont;
      }
      at += l.labelRows[n];
    }
    EXPECT_EQ(colours(e, list, at - 1), l.labels);
    for (int i = 0; i < l.emptyBeforePrompt; ++i) EXPECT_EQ(e.rowText(at++), "") << "before the prompt";
    ASSERT_EQ(e.rowText(at), "? x");
    EXPECT_EQ(e.cell(at, 1).fg, kLightGreen);
    EXPECT_EQ(e.cell(at, 3).fg, kLightGreen);
    // One empty line after the answer before the hand-over ("1204": the one
    // it prints after every answer).
    EXPECT_EQ(e.rowText(at + 1), "");
    EXPECT_EQ(e.screen().cursorRow(), at + 2);
    EXPECT_EQ(e.screen().cursorColumn(), 1);
    EXPECT_EQ(e.screen().foreground(), kLightGrey);
  }
}

// "1204" prints an empty line after every answer, also before a choice.
TEST(ForestEdgeLayout, TheAntSceneEndsEveryAnswerWithAnEmptyLine) {
  Play e({"1"});
  ASSERT_TRUE(once(e, "1204"));
  const int prompt = e.row("? 1");
  ASSERT_GT(prompt, 0);
  EXPECT_EQ(e.rowText(prompt + 1), "");
  EXPECT_EQ(e.screen().cursorRow(), prompt + 2);
}

TEST(ForestEdgeLayout, TheCarSceneTakesTheColourInForceAndShowsOnlyTheMenu) {
  Play e({"2"});
  e.console.print(kBefore, true);
  e.console.setForeground(kYellow);  // whatever stands before
  ASSERT_TRUE(once(e, "SELBSTMORD"));
  EXPECT_EQ(e.state.currentScene, "SELBSTMORD");
  EXPECT_EQ(e.rowText(1), kBefore);
  ASSERT_NE(e.rowText(2), "");  // no empty line first
  EXPECT_EQ(e.cell(2, 1).fg, kYellow);

  // The brake screech: one word of 41 characters ending in "...", light green.
  int screech = 0;
  for (int r = 2; r <= e.screen().rows() && !screech; ++r) {
    if (e.cell(r, 1).fg == kLightGreen && e.rowText(r) != "") screech = r;
  }
  ASSERT_GT(screech, 2);
  const std::string word = e.rowText(screech);
  EXPECT_EQ(displayWidth(word), 41u);
  EXPECT_EQ(word.find(' '), std::string::npos);
  EXPECT_TRUE(word.ends_with("..."));
  EXPECT_EQ(colours(e, screech, screech), std::set<int>{kLightGreen});
  EXPECT_EQ(e.rowText(screech - 1), "");

  // Then the menu without dice hint or dice mode line, and the green arrow.
  EXPECT_EQ(e.rowText(screech + 1), "");
  EXPECT_EQ(e.rowText(screech + 2), "-> W. Würfeleinstellungen");
  EXPECT_EQ(e.rowText(screech + 3), "-> 1. Spiel fortsetzen");
  EXPECT_EQ(e.rowText(screech + 4), "");
  EXPECT_EQ(e.rowText(screech + 5), "> 2");
  EXPECT_EQ(e.cell(screech + 5, 1).fg, kLightGreen);
  EXPECT_EQ(e.cell(screech + 5, 3).fg, kLightGreen);
  // A line break after the answer and one more before the hand-over.
  EXPECT_EQ(e.rowText(screech + 6), "");
  EXPECT_EQ(e.rowText(screech + 7), "");
  EXPECT_EQ(e.screen().cursorRow(), screech + 8);
  EXPECT_EQ(e.transcript().find("W-Modus"), std::string::npos);
  EXPECT_EQ(e.transcript().find("Hinweis"), std::string::npos);
}

// --- The endings ----------------------------------------------------------------------

// The rows from `from` to the cursor, cut into paragraphs and runs of empty
// rows: "E2" for two empty rows, "P1{7,15}" for a paragraph of one row with
// light grey and white characters.
std::vector<std::string> shape(const Play& e, int from, int to) {
  std::vector<std::string> out;
  int r = from;
  while (r <= to) {
    int n = 0;
    if (e.rowText(r).empty()) {
      while (r <= to && e.rowText(r).empty()) ++n, ++r;
      out.push_back("E" + std::to_string(n));
      continue;
    }
    const int start = r;
    while (r <= to && !e.rowText(r).empty()) ++n, ++r;
    std::string used;
    for (int c : colours(e, start, r - 1)) used += (used.empty() ? "" : ",") + std::to_string(c);
    out.push_back("P" + std::to_string(n) + "{" + used + "}");
  }
  return out;
}

// A shape as one text, which reads well in a failure.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += p + " ";
  return out;
}

// Whether a shape is the one expected; a paragraph given as "P{...}" without
// a row count may have any length.
bool fits(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  if (got.size() != want.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    const std::string& w = want[i];
    const bool anyLength = w.starts_with("P{");
    if (anyLength ? !(got[i].starts_with("P") && got[i].ends_with(w.substr(1))) : got[i] != w) return false;
  }
  return true;
}

TEST(ForestEdgeEndings, EachEndingByItsShortestPathEndsTheGame) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;  // from "1200" on, the pauses included
    int diceMode;
    const char* endsIn;                // the scene the ending runs inside
  };
  const Case cases[] = {
      {"awakening", {"2", "2", "1", "1", "", "", "", ""}, 0, "1207"},
      {"fatal", {"2", "1", "2", "2", "1", "5", ""}, 1, "SELBSTMORD"},
      {"survival", {"2", "1", "2", "2", "1", "6", ""}, 1, "SELBSTMORD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play e(c.answers);
    e.state.diceMode = c.diceMode;
    e.keys.line("nach dem Ende");  // a line the game must never read
    e.run("1200");
    EXPECT_GE(e.keys.pending(), std::string_view("nach dem Ende").size() + 1) << "the game did not end";
    EXPECT_EQ(e.state.currentScene, c.endsIn);
    const std::string& t = e.transcript();
    const bool awakening = std::string_view(c.name) == "awakening";
    if (awakening) {
      // The end label's pause and then one line break.
      EXPECT_TRUE(t.ends_with(std::string(kEndLabel) + "\n")) << t.substr(t.size() - 60);
      EXPECT_EQ(e.screen().cursorColumn(), 1);
    } else {
      // No closing line, no end label, no line break after the pause.
      EXPECT_TRUE(t.ends_with(std::string(kPauseLabel) + " ")) << t.substr(t.size() - 60);
      EXPECT_EQ(t.find(kWon), std::string::npos);
      EXPECT_EQ(t.find("ENDE"), std::string::npos);
      EXPECT_EQ(e.rowText(e.screen().cursorRow()), kPauseLabel);
    }
  }
}

TEST(ForestEdgeEndings, TheFatalAndTheSurvivalEndingInTheirOrder) {
  struct Case {
    const char* die;
    std::vector<std::string> shape;  // from the row after the die answer on
  };
  const Case cases[] = {
      // The car; the news in light green inside grey quotes, three lines; the
      // school bus; the first lesson, its subject in light green; the pause
      // after one empty line.
      {"3", {"P{7}", "E1", "P3{7,10}", "E1", "P{7}", "E1", "P{7,10}", "E1", "P1{7,8}"}},
      // The car; the driver's damage; the court "for his sake" in white; the
      // closed ward; the pause after two empty lines.
      {"4", {"P{7}", "E1", "P{7}", "E1", "P{7,15}", "E1", "P{7}", "E2", "P1{7,8}"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.die);
    Play e({"1", c.die, ""});
    e.state.diceMode = 1;
    e.run("SELBSTMORD");
    const int answer = e.row(std::string("> ") + c.die);
    ASSERT_GT(answer, 0);
    // The ending starts right under the answer.
    const std::vector<std::string> got = shape(e, answer + 1, e.screen().cursorRow());
    EXPECT_TRUE(fits(got, c.shape)) << joined(got) << "\n  expected " << joined(c.shape);
    // The news: grey quotes around three light-green lines.
    if (std::string_view(c.die) == "3") {
      const int news = e.row("\"", answer);
      ASSERT_GT(news, 0);
      EXPECT_EQ(e.cell(news, 1).fg, kLightGrey);
      EXPECT_EQ(e.cell(news, 2).fg, kLightGreen);
      const std::string last = e.rowText(news + 2);
      const int close = static_cast<int>(displayWidth(last));
      EXPECT_EQ(e.cell(news + 2, close).ch, U'"');
      EXPECT_EQ(e.cell(news + 2, close).fg, kLightGrey);
      EXPECT_EQ(e.cell(news + 2, close - 1).fg, kLightGreen);
      // The lesson's subject, then the grey quote and a full stop.
      const int lesson = e.screen().cursorRow() - 2;
      const std::string tail = e.rowText(lesson);
      EXPECT_TRUE(tail.ends_with("\".")) << tail;
      const int end = static_cast<int>(displayWidth(tail));
      EXPECT_EQ(e.cell(lesson, end - 1).fg, kLightGrey);
      EXPECT_EQ(e.cell(lesson, end - 2).fg, kLightGreen);
    }
  }
}

TEST(ForestEdgeEndings, TheirPausesOpenOneSecondBeforeRounding) {
  struct Case {
    double start;       // the clock when the die answer is typed
    double early, late;  // an Enter that is swallowed, one that counts
  };
  // A pause begun at about s + 0.4 opens after s + 1; at s + 0.6, after s + 2.
  const Case cases[] = {{1000.35, 1000.95, 1001.05}, {1000.55, 1001.95, 1002.05}};
  for (const char* die : {"3", "4"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(die) + " at " + std::to_string(c.start));
      Play e;
      e.state.diceMode = 1;
      e.keys.setStep(0.01);
      e.clock.set(c.start - 0.1);
      e.keys.line("1").text(die).enterAt(c.start).enterAt(c.early).enterAt(c.late).line("nie");
      e.run("SELBSTMORD");
      EXPECT_EQ(e.keys.pending(), 4u) << "both Enters taken, then the end";
      EXPECT_GT(e.clock.now(), c.late - 0.01);
    }
  }
}

TEST(ForestEdgeEndings, TheAwakeningPaintsTheBandAndEndsWithItsOwnLabel) {
  Play e({"2"}, 60);
  e.clock.set(1000.25);
  e.run("1204");  // stops at the first pause: its Enter is scripted below
  const int answer = e.row("? 2");
  ASSERT_GT(answer, 0);

  // Row 2, empty under the forest bar, is now a green band: blue on green.
  for (int c = 1; c <= Screen::kColumns; ++c) {
    EXPECT_EQ(e.cell(2, c).bg, kGreen) << c;
    EXPECT_EQ(e.cell(2, c).fg, kBlue) << c;
    EXPECT_EQ(e.cell(2, c).ch, U' ') << c;
  }
  EXPECT_EQ(e.cell(1, 1).bg, kGreen);
  EXPECT_EQ(e.cell(3, 1).bg, kBlack);
  EXPECT_NE(e.rowText(3), "");  // the scene's text below is untouched
  // The wake-up text where the cursor was: after the answer's empty line, two
  // line breaks; the call in white; the drawn-out call in light cyan; the
  // friends and parents; two empty lines; the pause.
  const std::vector<std::string> want = {"E3", "P{7,15}", "E1", "P{7,11}", "E1", "P{7}", "E2", "P1{7,8}"};
  const std::vector<std::string> got = shape(e, answer + 1, e.screen().cursorRow());
  EXPECT_TRUE(fits(got, want)) << joined(got) << "\n  expected " << joined(want);
}

// The wake-up call stands two empty rows under the answer to "1207", also
// when that answer was typed on the bottom row of a full screen and the
// scroll after it is still held back while the band is painted.
TEST(ForestEdgeEndings, TheAwakeningLeavesTwoEmptyRowsUnderTheAnswer) {
  struct Case {
    const char* name;
    int filler;                        // rows printed before the scene
    const char* from;                  // the scene the run starts in
    std::vector<std::string> answers;  // up to the prompt of "1207"
    bool bottomRow;                    // whether that prompt is on the bottom row
  };
  const Case cases[] = {
      // The way the game goes: from the road through the tree to the ant.
      {"from the road", 0, "1200", {"2", "2", "1"}, true},
      {"a full screen", 30, "1207", {}, true},
      {"a half-empty screen", 1, "1207", {}, false},
  };
  constexpr int kRows = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto prepared = [&](std::vector<std::string> answers) {
      auto e = std::make_unique<Play>(std::move(answers), kRows);
      for (int i = 1; i <= c.filler; ++i) e->console.print("<<davor " + std::to_string(i) + ">>", true);
      e->clock.set(1000.25);
      return e;
    };
    // Where the prompt of "1207" stands.
    std::unique_ptr<Play> before = prepared(c.answers);
    before->run(c.from);
    ASSERT_EQ(before->state.currentScene, "1207");
    const int prompt = before->screen().cursorRow();
    ASSERT_EQ(before->rowText(prompt), "?");
    EXPECT_EQ(prompt == kRows, c.bottomRow) << prompt;

    // The same with the answer "1": the run stops at the first pause.
    std::vector<std::string> answers = c.answers;
    answers.push_back("1");
    std::unique_ptr<Play> e = prepared(answers);
    e->run(c.from);
    const std::vector<int> answered = e->rowsReading("? 1");  // the last is the answer to "1207"
    ASSERT_FALSE(answered.empty());
    const int answer = answered.back();
    const std::vector<std::string> want = {"E2", "P{7,15}", "E1", "P{7,11}", "E1", "P{7}", "E2", "P1{7,8}"};
    const std::vector<std::string> got = shape(*e, answer + 1, e->screen().cursorRow());
    EXPECT_TRUE(fits(got, want)) << joined(got) << "\n  expected " << joined(want);
    EXPECT_TRUE(e->rowText(answer + 3).starts_with("Eine Stimme")) << e->rowText(answer + 3);
  }
}

TEST(ForestEdgeEndings, TheAwakeningFromTheAntToTheEnd) {
  Play e({}, 80);
  e.clock.set(1000.25);
  e.keys.setStep(0.01);
  // The first pause starts at about 1000.3, gate one second after rounding:
  // an Enter at 1000.95 is swallowed, one at 1001.6 counts. The end pause
  // then starts at 1001.6 and opens three seconds after 1002: an Enter at
  // 1004.95 is swallowed, one at 1005.05 ends the game.
  e.keys.line("2").enterAt(1000.95).enterAt(1001.6).enterAt(1004.95).enterAt(1005.05).line("nie");
  e.run("1204");
  EXPECT_EQ(e.keys.pending(), 4u);
  EXPECT_EQ(e.state.currentScene, "1204");
  EXPECT_GT(e.clock.now(), 1005.0);

  const int label = e.row("[EINGABETASTE");
  const int won = e.row(kWon);
  ASSERT_GT(label, 0);
  ASSERT_GT(won, label);
  EXPECT_EQ(e.rowText(won), kWon);
  // After the pause a line break; then an empty line, the nest, the voice in
  // yellow, the sigh and the dream in light green with the "M" of "Mensch" in
  // light red; the closing line; the mother in yellow with two lines of
  // grey attribution; Elvira in light magenta and Imaginor; two line breaks;
  // the end label.
  const int end = e.screen().cursorRow() - 1;
  const std::vector<std::string> want = {"E1", "P{7}",  "E1", "P{7,14}", "E1", "P{7,10,12}", "E1",
                                         "P1{7}", "E1", "P2{7,14}", "E1", "P{7,13}",   "E1", "P1{8}"};
  const std::vector<std::string> got = shape(e, label + 1, end);
  EXPECT_TRUE(fits(got, want)) << joined(got) << "\n  expected " << joined(want);
  int red = 0;
  for (int r = won - 3; r < won; ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      if (e.cell(r, c).fg == kLightRed) {
        ++red;
        EXPECT_EQ(e.cell(r, c).ch, U'M');
        EXPECT_EQ(e.cell(r, c + 1).fg, kLightGreen);
      }
    }
  }
  EXPECT_EQ(red, 1) << "one light-red letter";
  // The end label from column 50, its bracket in column 54, dark grey.
  EXPECT_EQ(e.rowText(end), std::string(49, ' ') + std::string(kEndLabel));
  EXPECT_EQ(e.cell(end, 54).ch, U'[');
  EXPECT_EQ(e.cell(end, 54).fg, kDarkGrey);
  EXPECT_EQ(e.cell(end, 76).fg, kDarkGrey);
  // The narration's last line, padded with blanks to 42 characters.
  const std::string& t = e.transcript();
  const std::size_t labelAt = t.rfind(kEndLabel);
  const std::size_t lineEnd = t.rfind("\n\n", labelAt);
  const std::size_t lineStart = t.rfind('\n', lineEnd - 1) + 1;
  const std::string last = t.substr(lineStart, lineEnd - lineStart);
  EXPECT_EQ(displayWidth(last), 42u) << last;
  EXPECT_TRUE(last.ends_with(" "));
}

// Plain text cannot go back up: no band, the text in its order.
TEST(ForestEdgeEndings, TheAwakeningInPlainTextLeavesTheBandOut) {
  TempFolder folder;
  const std::filesystem::path out = folder / "out.txt";
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  {
    VirtualClock clock;
    ScriptedKeyboard keys(clock);
    keys.setLineMode(true);
    keys.line("1").line("").line("");
    PlainDisplay display(fd);
    Console console(display, keys, clock, 25, folder.path());
    GameState state;
    state.startUpReset();
    runTransfers(console, state, storyCatalogue(), Transfer::enter("1207"));
    EXPECT_EQ(keys.pending(), 0u);
  }
  ::close(fd);
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  EXPECT_EQ(s.find(std::string(80, ' ')), std::string::npos) << "the band in plain text";
  const std::size_t pause = s.find(kPauseLabel);
  const std::size_t won = s.find(kWon);
  const std::size_t label = s.find(kEndLabel);
  EXPECT_LT(s.find("-> 3."), pause);
  EXPECT_LT(pause, won);
  EXPECT_LT(won, label);
  EXPECT_NE(label, std::string::npos);
  EXPECT_TRUE(s.ends_with(std::string(kEndLabel) + "\n"));
}

// --- Coming back and going on ----------------------------------------------------------

TEST(ForestEdgePlay, BackToTheClinicStartsTheSecondMorningEvenFromAFirstPassGame) {
  for (const auto& [scene, answer] : {std::pair{"1207", "3"}, std::pair{"1210", "1"}}) {
    SCOPED_TRACE(scene);
    Play e({answer, ""});
    e.state.secondPass = 0;  // a game loaded at the forest edge on the first morning
    e.run(scene);
    EXPECT_EQ(e.state.secondPass, 1);
    EXPECT_EQ(e.state.currentScene, "200");
    // The second-pass morning clears the screen and opens with its bar; the
    // first morning's title does not come.
    EXPECT_EQ(e.rowText(1), "Zimmer (im Bett)");
    EXPECT_EQ(e.transcript().find("M O N D"), std::string::npos);
    const std::string& t = e.transcript();
    EXPECT_LT(t.find(kPauseLabel), t.find("Zimmer (im Bett)"));
  }
}

TEST(ForestEdgePlay, BackToTheClinicWaitsOneSecondBeforeRounding) {
  // The pause starts at 1000.25: the gate is round(1001.25) = 1001.
  Play e;
  e.table.add("200", morningStandIn);
  e.clock.set(1000.25);
  e.keys.enterAt(1000.95).enterAt(1001.05).line("nie");
  e.run("1208");
  EXPECT_EQ(e.keys.pending(), 4u);
  EXPECT_GT(e.clock.now(), 1001.0);
  // Two empty lines first; the pause after one empty line; then straight
  // into the morning, on the pause's own line.
  EXPECT_EQ(e.rowText(1), "");
  EXPECT_EQ(e.rowText(2), "");
  const std::string& t = e.transcript();
  EXPECT_NE(t.find("\n\n" + std::string(kPauseLabel) + " " + std::string(kMorningMark)), std::string::npos);
}

TEST(ForestEdgePlay, TheTreeVariantComesAgainAndIsSavedAndLoadedByItsOwnId) {
  Play e({"2", "x", "S", "", "nie"});
  e.run("1205");
  EXPECT_EQ(e.state.currentScene, "1211");
  // "1211" follows below "1205" without a clear, and after the unrecognised
  // answer it comes again below, opening with the same single line.
  EXPECT_EQ(e.rowText(1), kForestBar);
  EXPECT_EQ(e.rowsReading(kForestBar).size(), 1u);
  const int first = e.row("? 2");
  const int again = e.row("? x");
  ASSERT_GT(first, 0);
  ASSERT_GT(again, first);
  const std::string opening = e.rowText(first + 2);
  EXPECT_EQ(e.rowText(first + 1), "");
  EXPECT_NE(opening, "");
  EXPECT_EQ(e.rowText(again + 1), "");
  EXPECT_EQ(e.rowText(again + 2), "");
  EXPECT_EQ(e.rowText(again + 3), opening);
  EXPECT_NE(e.rowText(first + 3), "");  // the single line runs on into the rest

  // The save holds "1211"; a new run loads it and resumes there.
  std::ifstream save(e.folder / "glimwach.sav", std::ios::binary);
  std::string header, scene;
  std::getline(save, header);
  std::getline(save, scene);
  EXPECT_EQ(scene, "\"1211\"\r");

  Play later({"", "", "F", ""});
  std::filesystem::copy_file(e.folder / "glimwach.sav", later.folder / "glimwach.sav");
  later.start();
  EXPECT_EQ(later.state.currentScene, "1211");
  EXPECT_EQ(later.rowText(later.screen().cursorRow()), "?");
  EXPECT_GT(later.row(opening), later.row("Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt."));
}

TEST(ForestEdgePlay, AtTheDieQuestionOnlyOneToSixCounts) {
  struct Case {
    std::vector<std::string> dice;
    const char* ending;
  };
  const Case cases[] = {
      {{"7", "0", "S", "", "3"}, "fatal"},
      {{"7", "0", "S", "", "4"}, "survival"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    std::vector<std::string> answers = {"1"};
    answers.insert(answers.end(), c.dice.begin(), c.dice.end());
    answers.push_back("");
    Play e(answers);
    e.state.diceMode = 1;
    e.run("SELBSTMORD");
    EXPECT_EQ(e.rowsReading(kDieQuestion).size(), 5u);
    EXPECT_FALSE(std::filesystem::exists(e.folder / "glimwach.sav")) << "\"S\" is no die value and saves nothing";
    // Each new question after one line break below the last answer's line.
    const int second = e.row(std::string(kDieQuestion), e.row(std::string(kDieQuestion)) + 1);
    EXPECT_EQ(e.rowText(second - 3), "> 7");
    EXPECT_EQ(e.rowText(second - 2), "");
    EXPECT_EQ(e.rowText(second - 1), "");
    EXPECT_EQ(whereTo("SELBSTMORD", answers, 1), c.ending);
  }
}

TEST(ForestEdgePlay, TheDrawDecidesAboveAndBelowFiftyOneAndDrawsAgainOnIt) {
  for (int value : {50, 51, 52}) {
    SCOPED_TRACE(value);
    const int second = secondDrawing(value, true);
    Play e;
    e.keys.setStep(0.01);
    e.clock.set(second + 0.2);
    e.keys.text("1").enterAt(second + 0.3).enterAt(second + 9);
    e.run("SELBSTMORD");
    // 51 decides nothing: the next clock second draws again.
    const int decided = value == 51 ? drawIn(second + 1) : value;
    EXPECT_EQ(e.state.chanceValue, decided);
    if (value == 51) {
      EXPECT_GE(e.clock.now(), second + 1.0);
    }
    const std::size_t label = e.transcript().rfind(kPauseLabel);
    ASSERT_NE(label, std::string::npos);
    const bool survived = e.transcript().compare(label - 3, 3, "\n\n\n") == 0;
    EXPECT_EQ(survived, decided < 51);
  }
}

TEST(ForestEdgePlay, TheDiceToggleAtTheCarShowsTheSceneAgainInWhite) {
  Play e({"W"});
  e.run("SELBSTMORD");
  EXPECT_EQ(e.state.diceMode, 1);
  EXPECT_EQ(e.state.currentScene, "SELBSTMORD");
  const int notice = e.row("[Der Würfelmodus ist nun AN.");
  ASSERT_GT(notice, 0);
  // The scene again from its first line, right under the notice, in white.
  const int again = notice + 3;
  EXPECT_EQ(e.rowText(again), e.rowText(1));
  EXPECT_EQ(e.cell(1, 1).fg, kLightGrey);
  EXPECT_EQ(e.cell(again, 1).fg, kWhite);
  EXPECT_EQ(e.rowsReading("-> W. Würfeleinstellungen").size(), 2u);
  EXPECT_EQ(e.transcript().find("W-Modus"), std::string::npos);
}

}  // namespace
}  // namespace mk
