// The second half of the valley ("30" to "57"): where every answer leads, how
// each scene is laid out, the question flags on their way through the meeting,
// a save and a load, the frozen ending and the forest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "shell/scene_loop.h"
#include "tests/play_support.h"

namespace mk {
namespace {

constexpr std::string_view kMeetingBar = "Drachental (auf dem Versammlungsplatz)";
constexpr std::string_view kAlarmBarText = "Unter einem Zeltfetzen";
constexpr std::string_view kForestBarText = "Drachenwald";
constexpr std::string_view kRoleChange = "    Rollenwechsel";
constexpr std::string_view kQuestionLabel = "Deine Frage:";
constexpr std::string_view kSaved = "Dein Spielstand ist nun gespeichert.";
constexpr std::string_view kPauseLabel = "[EINGABETASTE...]";

// --- The scene graph -------------------------------------------------------------

TEST(ValleyMeetingGraph, EveryAnswerLeadsWhereTheValleySays) {
  struct Edge {
    const char* scene;
    const char* answer;  // "" answers a pause
    Flags flags;
    const char* target;
    bool direct;  // false: by way of the dispatcher, with nextScene set
  };
  const Flags none{};
  const Flags twoAsked{.askedQuestion1 = 1, .askedQuestion2 = 0, .askedQuestion3 = 1};
  const Edge edges[] = {
      {"30", "", none, "28", false},  {"31", "", none, "28", false},  {"32", "", none, "28", false},
      {"33", "1", none, "34", true},  {"33", "2", none, "33", false}, {"34", "1", none, "35", true},
      {"34", "2", none, "43", true},  {"34", "3", none, "34", false}, {"35", "1", none, "36", true},
      {"35", "2", none, "38", true},  {"35", "3", none, "39", true},  {"35", "4", none, "35", false},
      {"36", "1", none, "37", true},  {"36", "2", none, "42", true},  {"36", "3", none, "36", false},
      {"37", "1", none, "36", true},  {"37", "2", none, "38", true},  {"37", "3", none, "39", true},
      {"37", "4", none, "42", true},  {"37", "5", none, "37", false}, {"37", "1", twoAsked, "36", true},
      {"37", "4", twoAsked, "42", true}, {"38", "1", none, "37", true}, {"38", "2", none, "42", true},
      {"38", "x", none, "38", false}, {"39", "1", none, "37", true},  {"39", "2", none, "42", true},
      {"39", "01", none, "39", false}, {"40", "", none, "41", false}, {"41", "1", none, "46", true},
      {"41", "2", none, "45", true},  {"41", "3", none, "41", false}, {"42", "", none, "41", false},
      {"43", "", none, "44", false},  {"44", "", none, "41", false},  {"45", "1", none, "46", true},
      {"45", "2", none, "45", false}, {"46", "", none, "47", false},  {"47", "1", none, "48", true},
      {"47", "2", none, "53", true},  {"47", "3", none, "54", true},  {"47", "4", none, "47", false},
      {"48", "1", none, "50", true},  {"48", "2", none, "51", true},  {"48", "3", none, "49", true},
      {"49", "1", none, "50", true},  {"49", "2", none, "51", true},  {"49", "3", none, "49", false},
      {"50", "", none, "200", true},  {"51", "1", none, "57", true},  {"51", "2", none, "52", true},
      {"52", "1", none, "57", true},  {"52", "2", none, "52", false}, {"53", "1", none, "56", true},
      {"53", "2", none, "48", true},  {"53", "3", none, "57", true},  {"54", "1", none, "48", true},
      {"54", "2", none, "55", true},  {"55", "1", none, "57", true},  {"55", "2", none, "48", true},
      {"56", "1", none, "57", true},  {"56", "2", none, "48", true},  {"57", "1", none, "1200", true},
      {"57", "2", none, "57", false},
  };
  for (const Edge& e : edges) {
    const Hop h = hop(e.scene, {e.answer}, e.flags);
    EXPECT_EQ(h.target, e.target) << e.scene << " <- \"" << e.answer << "\"";
    EXPECT_EQ(h.direct(), e.direct) << e.scene << " <- \"" << e.answer << "\"";
  }
}

// With all three questions answered, "37" goes on to the blessing at once:
// nothing printed, nothing read.
TEST(ValleyMeetingGraph, TheFollowUpListGivesWayToTheBlessingOnceAllThreeAreAsked) {
  const Hop h = hop("37", {}, {.askedQuestion1 = 1, .askedQuestion2 = 1, .askedQuestion3 = 1});
  EXPECT_EQ(h.target, "40");
  EXPECT_TRUE(h.direct());
  EXPECT_EQ(h.transcript, "");
}

// --- The layout --------------------------------------------------------------------

// One scene shown on its own, entered directly, up to its prompt or pause.
struct Shown {
  explicit Shown(std::string_view id, const Flags& f = {}) {
    p.state.askedQuestion1 = f.askedQuestion1;
    p.state.askedQuestion2 = f.askedQuestion2;
    p.state.askedQuestion3 = f.askedQuestion3;
    p.state.currentScene = p.state.nextScene = std::string(id);
    Game g{p.console, p.state};
    try {
      (void)p.table.find(std::string(id))(g);
    } catch (const InputClosed&) {
    }
    lines = p.layout();
  }
  const StyledLine& line(int i) const { return lines[static_cast<std::size_t>(i)]; }
  int count() const { return static_cast<int>(lines.size()); }

  Play p;
  std::vector<StyledLine> lines;
};

// The colours of the speeches, in order, between the heading and the prompt
// or pause: every stretch of printed characters in one colour other than the
// narration's grey, blanks and line ends not counting as a break.
std::vector<Colour> speechColours(const Shown& s, int from) {
  std::vector<Colour> out;
  Colour last = kLightGrey;
  for (int i = from; i + 1 < s.count(); ++i) {
    for (const Cell& c : s.line(i).cells) {
      if (c.ch == U' ') continue;
      if (c.fg != last && c.fg != kLightGrey) out.push_back(c.fg);
      last = c.fg;
    }
  }
  return out;
}

TEST(ValleyMeetingLayout, HeadingsSpeechesAndEmptyLinesAreAsEachSceneHasThem) {
  enum Heading { kNone, kBar, kRoleLine };
  enum End { kPrompt, kPromptAfterEmptyLine, kPause };
  struct Layout {
    const char* scene;
    Heading heading;
    std::string_view headingText;
    Colour barFg, barBg;
    int emptyLinesAtTop;  // after the heading, or at the very top
    std::vector<Colour> speeches;
    int oderLines;
    End end;
  };
  const Colour fafnir = kLightMagenta;
  const Layout layouts[] = {
      {"30", kNone, {}, {}, {}, 0, {kYellow}, 0, kPause},
      {"31", kNone, {}, {}, {}, 0, {kYellow}, 0, kPause},
      {"32", kNone, {}, {}, {}, 0, {}, 0, kPause},
      {"33", kNone, {}, {}, {}, 0, {kLightGreen}, 0, kPrompt},
      {"34", kBar, kMeetingBar, kWhite, kBlue, 0, {fafnir, fafnir}, 1, kPrompt},
      {"35", kNone, {}, {}, {}, 0, {fafnir, kLightGreen, kLightGreen, kLightGreen}, 0, kPrompt},
      {"36", kNone, {}, {}, {}, 0, {fafnir}, 0, kPrompt},
      {"37", kNone, {}, {}, {}, 0, {kLightGreen, kLightGreen, kLightGreen}, 0, kPrompt},
      {"38", kNone, {}, {}, {}, 0, {fafnir, fafnir}, 0, kPrompt},
      {"39", kNone, {}, {}, {}, 0, {fafnir}, 0, kPrompt},
      {"40", kNone, {}, {}, {}, 0, {fafnir, fafnir}, 0, kPause},
      {"41", kRoleLine, kRoleChange, kYellow, kBlack, 1, {kYellow}, 1, kPromptAfterEmptyLine},
      {"42", kNone, {}, {}, {}, 0, {fafnir, fafnir}, 0, kPause},
      {"43", kNone, {}, {}, {}, 0, {kLightGreen, fafnir, kLightGreen, fafnir, kLightGreen, fafnir, fafnir}, 0, kPause},
      {"44", kNone, {}, {}, {}, 0, {fafnir}, 0, kPause},
      {"45", kNone, {}, {}, {}, 0, {}, 0, kPrompt},
      {"46", kNone, {}, {}, {}, 0, {}, 0, kPause},
      {"47", kBar, kAlarmBarText, kWhite, kRed, 0, {}, 0, kPrompt},
      {"48", kNone, {}, {}, {}, 0, {kLightGreen}, 0, kPrompt},
      {"49", kNone, {}, {}, {}, 0, {}, 0, kPrompt},
      {"50", kNone, {}, {}, {}, 0, {}, 0, kPause},
      {"51", kNone, {}, {}, {}, 0, {kWhite}, 1, kPrompt},
      {"52", kNone, {}, {}, {}, 0, {}, 0, kPrompt},
      {"53", kNone, {}, {}, {}, 0, {}, 0, kPrompt},
      {"54", kNone, {}, {}, {}, 1, {}, 0, kPrompt},
      {"55", kNone, {}, {}, {}, 0, {}, 0, kPrompt},
      {"56", kNone, {}, {}, {}, 1, {}, 0, kPrompt},
      {"57", kBar, kForestBarText, kWhite, kGreen, 1, {}, 0, kPrompt},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.scene);
    const Shown s(l.scene);
    ASSERT_GT(s.count(), 2);
    EXPECT_TRUE(s.p.console.layoutFaults().empty());
    int top = 0;
    if (l.heading == kBar) {
      const std::vector<ColourRun> bar = {
          {std::string(l.headingText) + std::string(80 - l.headingText.size(), ' '), l.barFg, l.barBg}};
      EXPECT_EQ(s.line(0).runs(), bar);
      top = 1;
    } else if (l.heading == kRoleLine) {
      const std::vector<ColourRun> role = {{std::string(l.headingText), l.barFg, l.barBg}};
      EXPECT_EQ(s.line(0).runs(), role);  // four blanks and the word, no padding
      top = 1;
    }
    for (int i = 0; i < l.emptyLinesAtTop; ++i) EXPECT_TRUE(s.line(top + i).empty()) << top + i;
    EXPECT_FALSE(s.line(top + l.emptyLinesAtTop).empty());
    EXPECT_EQ(s.line(top + l.emptyLinesAtTop).runs().front().fg, kLightGrey);
    EXPECT_EQ(speechColours(s, top), l.speeches);
    EXPECT_EQ(s.p.lines("oder"), l.oderLines);

    const int last = s.count() - 1;
    if (l.end == kPause) {
      EXPECT_EQ(s.line(last).text(), kPauseLabel);
      EXPECT_EQ(s.p.emptyLinesBefore(last), 2);
    } else {
      EXPECT_EQ(s.line(last).text(), "?");
      EXPECT_EQ(s.line(last).cells.front().fg, kLightGreen);
      const int beforePrompt = l.end == kPromptAfterEmptyLine ? 2 : 1;
      EXPECT_EQ(s.p.emptyLinesBefore(last), beforePrompt - 1);
      const int first = s.p.lineStarting("-> 1. ");
      ASSERT_GT(first, 0);
      if (l.scene != std::string_view("35") && l.scene != std::string_view("37")) {
        EXPECT_EQ(s.p.emptyLinesBefore(first), 1);
      }
    }
  }
}

// Dragomir's questions are speeches after their numbers; the third goes on
// inside its quotes, eight columns in. "37" adds a fourth choice in grey.
TEST(ValleyMeetingLayout, TheQuestionsAreSpeechesAndTheFollowUpListAddsAFourthChoice) {
  for (const char* scene : {"35", "37"}) {
    SCOPED_TRACE(scene);
    const Shown s(scene);
    const int label = s.p.lineStarting(std::string(kQuestionLabel));
    ASSERT_GE(label, 0);
    EXPECT_EQ(s.p.emptyLinesBefore(label), std::string_view(scene) == "35" ? 1 : 0);
    for (int n = 1; n <= 3; ++n) {
      const StyledLine& q = s.line(label + n);
      const std::vector<ColourRun> runs = q.runs();
      ASSERT_GE(runs.size(), 2u);
      EXPECT_EQ(runs[0].text, "-> " + std::to_string(n) + ". \"");
      EXPECT_EQ(runs[0].fg, kLightGrey);
      EXPECT_EQ(runs[1].fg, kLightGreen);
      if (n < 3) {
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[2].text, "\"...");
        EXPECT_EQ(runs[2].fg, kLightGrey);
      }
    }
    const StyledLine& goesOn = s.line(label + 4);
    EXPECT_TRUE(goesOn.text().starts_with("        "));
    EXPECT_NE(goesOn.text()[8], ' ');
    EXPECT_TRUE(goesOn.text().ends_with("\"..."));
    EXPECT_EQ(goesOn.cells[8].fg, kLightGreen);
    EXPECT_EQ(goesOn.cells.back().fg, kLightGrey);
    const std::string fourth = s.line(label + 5).text();
    if (std::string_view(scene) == "35") {
      EXPECT_EQ(fourth, "?");
    } else {
      EXPECT_TRUE(fourth.starts_with("-> 4. ")) << fourth;
      for (const ColourRun& r : s.line(label + 5).runs()) EXPECT_EQ(r.fg, kLightGrey);
    }
  }
}

// "34"'s second choice runs on to a second line that starts in column one.
TEST(ValleyMeetingLayout, TheMeetingsSecondChoiceGoesOnInColumnOne) {
  const Shown s("34");
  const int second = s.p.lineStarting("-> 2. ");
  ASSERT_GT(second, 0);
  EXPECT_EQ(s.line(second - 1).text(), "oder");
  const std::string goesOn = s.line(second + 1).text();
  EXPECT_FALSE(goesOn.empty());
  EXPECT_NE(goesOn.front(), ' ');
  EXPECT_EQ(s.line(second + 2).text(), "?");
}

// The verse of the blessing: eleven one-word lines in Fafnir's colour behind a
// grey opening quote, the eleventh ending in a full stop, an empty line, the
// closing word with the grey closing quote, an empty line, the narration.
// "40", "42" and "44" print it alike; "43" stops right before it.
TEST(ValleyMeetingLayout, TheBlessingVerseHasItsFormWhereverItIsSpoken) {
  std::vector<std::string> verses;
  std::string lineBeforeVerse, firstVerseLine;
  for (const char* scene : {"40", "42", "44"}) {
    SCOPED_TRACE(scene);
    const Shown s(scene);
    const int first = s.p.lineStarting("\"");
    ASSERT_GE(first, 0);
    if (std::string_view(scene) == "44") {
      EXPECT_EQ(first, 0);  // right at the top of the cleared screen
      EXPECT_EQ(s.p.display.clearsAtLine.size(), 1u);
    } else {
      lineBeforeVerse = s.line(first - 1).text();
      firstVerseLine = s.line(first).text();
    }
    ASSERT_GT(s.count(), first + 14);
    std::string verse;
    for (int i = 0; i < 11; ++i) {
      const StyledLine& l = s.line(first + i);
      std::string word = l.text();
      if (i == 0) {
        ASSERT_EQ(l.cells.front().ch, U'"');
        EXPECT_EQ(l.cells.front().fg, kLightGrey);
        word.erase(0, 1);
      }
      EXPECT_FALSE(word.empty()) << i;
      EXPECT_EQ(word.find(' '), std::string::npos) << word;
      EXPECT_EQ(word.back() == '.', i == 10) << word;
      for (std::size_t c = i == 0 ? 1 : 0; c < l.cells.size(); ++c) EXPECT_EQ(l.cells[c].fg, kLightMagenta) << word;
      verse += word + "\n";
    }
    EXPECT_TRUE(s.line(first + 11).empty());
    const std::vector<ColourRun> closing = s.line(first + 12).runs();
    ASSERT_EQ(closing.size(), 2u);
    EXPECT_EQ(closing[0].fg, kLightMagenta);
    EXPECT_TRUE(closing[0].text.ends_with("!"));
    EXPECT_EQ(closing[0].text.find(' '), std::string::npos);
    EXPECT_EQ(closing[1].text, "\"");
    EXPECT_EQ(closing[1].fg, kLightGrey);
    EXPECT_TRUE(s.line(first + 13).empty());
    EXPECT_FALSE(s.line(first + 14).empty());
    verses.push_back(verse + closing[0].text);
  }
  EXPECT_EQ(verses[0], verses[1]);
  EXPECT_EQ(verses[0], verses[2]);

  const Shown others("43");
  const int pauseLine = others.count() - 1;
  EXPECT_EQ(others.line(pauseLine - 3).text(), lineBeforeVerse);
  EXPECT_EQ(others.p.lines(firstVerseLine), 0);
}

// "45" ends with the thirteen names in their order.
TEST(ValleyMeetingLayout, TheThirteenAreNamedInTheirOrder) {
  const Shown s("45");
  std::string text;
  for (const StyledLine& l : s.lines) text += l.text() + " ";
  const char* names[] = {"Urbin",    "Satzek",  "Diona",   "Farton",   "Miramb", "Elmar",   "Dragoslav",
                         "Drajohn",  "Dragomir", "Miranda", "Imaginor", "Elvira", "Namsdara."};
  std::size_t at = 0;
  for (const char* name : names) {
    const std::size_t found = text.find(name, at);
    ASSERT_NE(found, std::string::npos) << name << " after column " << at;
    at = found + std::string_view(name).size();
  }
  // The names close the narrative, right before the empty line and the list.
  const int list = s.p.lineStarting("-> 1. ");
  ASSERT_GT(list, 1);
  EXPECT_TRUE(s.line(list - 2).text().ends_with("Namsdara.")) << s.line(list - 2).text();
}

// --- Play-throughs -----------------------------------------------------------------

struct Asked {
  std::int32_t q1, q2, q3;
  friend bool operator==(const Asked&, const Asked&) = default;
};
Asked asked(const GameState& s) { return {s.askedQuestion1, s.askedQuestion2, s.askedQuestion3}; }
std::ostream& operator<<(std::ostream& o, const Asked& a) { return o << a.q1 << a.q2 << a.q3; }

TEST(ValleyMeetingPlay, TheQuestionsLeadToTheBlessingByEveryRoute) {
  struct Route {
    const char* name;
    Asked before;
    std::vector<std::string> answers;
    std::vector<std::string> asking;  // the scenes that asked, in order
    Asked after;
  };
  const Route routes[] = {
      // The last "another question" goes straight on to the blessing.
      {"all three, then another",
       {0, 0, 0},
       {"1", "2", "1", "3", "1", "1", "1", ""},
       {"34", "35", "38", "37", "39", "37", "36", "40", "41"},
       {1, 1, 1}},
      {"the first question twice",
       {0, 0, 0},
       {"1", "1", "1", "1", "2", ""},
       {"34", "35", "36", "37", "36", "42", "41"},
       {1, 0, 0}},
      {"no further question at the list", {0, 0, 0}, {"1", "3", "1", "4", ""}, {"34", "35", "39", "37", "42", "41"}, {0, 0, 1}},
      // The others ask; Dragomir's flags stay as they were.
      {"no questions at all", {1, 0, 1}, {"2", "", ""}, {"34", "43", "44", "41"}, {1, 0, 1}},
      // Flags from an earlier visit: one question and the blessing follows.
      {"asked on an earlier visit", {1, 1, 1}, {"1", "2", "1", ""}, {"34", "35", "38", "40", "41"}, {1, 1, 1}},
      // A command word at the list keeps the flags.
      {"a detour through the commands",
       {1, 0, 0},
       {"1", "2", "x", "1", "3", "1", ""},
       {"34", "35", "38", "38", "37", "39", "40", "41"},
       {1, 1, 1}},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    Play p;
    p.state.askedQuestion1 = r.before.q1;
    p.state.askedQuestion2 = r.before.q2;
    p.state.askedQuestion3 = r.before.q3;
    EXPECT_EQ(walk(p, "34", r.answers), r.asking);
    EXPECT_EQ(asked(p.state), r.after);
    EXPECT_EQ(p.state.currentScene, "41");
  }
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Saved at "39" after two questions and loaded into a game whose flags were
// all set: the load clears them, so "another question" shows the list again.
TEST(ValleyMeetingPlay, ALoadedGameHasForgottenTheQuestions) {
  Play saving;
  EXPECT_EQ(walk(saving, "34", {"1", "1", "1", "2", "1", "3", "S", ""}),
            (std::vector<std::string>{"34", "35", "36", "37", "38", "37", "39", "39", "39"}));
  EXPECT_EQ(asked(saving.state), (Asked{1, 1, 1}));
  const std::filesystem::path saved = saving.folder.path() / "glimwach.sav";
  const std::string file = fileText(saved);
  ASSERT_FALSE(file.empty());

  // The flags leave no trace in the file.
  Play unasked;
  walk(unasked, "39", {"S", ""});
  EXPECT_EQ(fileText(unasked.folder.path() / "glimwach.sav"), file);

  Play loading;
  std::filesystem::copy_file(saved, loading.folder.path() / "glimwach.sav");
  loading.state.askedQuestion1 = loading.state.askedQuestion2 = loading.state.askedQuestion3 = 1;
  const std::vector<std::string> asking = walk(loading, "33", {"F", "", "1"});
  ASSERT_GE(asking.size(), 2u);
  EXPECT_EQ(asking[asking.size() - 2], "39");
  EXPECT_EQ(asking.back(), "37");
  EXPECT_EQ(asked(loading.state), (Asked{0, 0, 1}));
  EXPECT_EQ(loading.lines(kQuestionLabel), 1);
}

// Frozen in ice: "*** ENDE ***", the pause, a cleared screen and the alarm
// clock of the pass the game is on, with the question flags kept.
TEST(ValleyMeetingPlay, TheFrozenEndingStartsTheGameOverAtTheAlarmClock) {
  for (const std::int32_t secondPass : {0, 1}) {
    SCOPED_TRACE(secondPass);
    Play p;
    p.state.secondPass = secondPass;
    p.state.askedQuestion1 = p.state.askedQuestion2 = p.state.askedQuestion3 = 1;
    EXPECT_EQ(walk(p, "48", {"1", ""}), (std::vector<std::string>{"48", "50", "200"}));
    EXPECT_EQ(asked(p.state), (Asked{1, 1, 1}));
    EXPECT_FALSE(std::filesystem::exists(p.folder.path() / "glimwach.sav"));

    const std::vector<StyledLine> lines = p.layout();
    const int end = p.lineStarting("*** ENDE ***");
    ASSERT_GT(end, 0);
    EXPECT_EQ(p.emptyLinesBefore(end), 1);
    EXPECT_FALSE(lines[static_cast<std::size_t>(end) - 2].empty());
    EXPECT_TRUE(lines[static_cast<std::size_t>(end) + 1].empty());
    EXPECT_TRUE(lines[static_cast<std::size_t>(end) + 2].empty());
    EXPECT_EQ(lines[static_cast<std::size_t>(end) + 3].text(), kPauseLabel);
    // The pause line is ended, then the screen is cleared for the morning.
    ASSERT_FALSE(p.display.clearsAtLine.empty());
    const std::size_t clear = p.display.clearsAtLine.back();
    EXPECT_EQ(clear, static_cast<std::size_t>(end) + 4);
    EXPECT_EQ(lines[clear].text(), "Zimmer (im Bett)");
    EXPECT_EQ(p.rowText(1), "Zimmer (im Bett)");
    EXPECT_LT(p.transcript().find("*** ENDE ***"), p.transcript().find("Rrr"));

    // Back at the meeting place in the same game, one question and the wish
    // for another bring the blessing.
    EXPECT_EQ(walk(p, "34", {"1", "2", "1"}), (std::vector<std::string>{"34", "35", "38", "40"}));
  }
}

// After the role change a command's message shows in the chief dragon's yellow.
TEST(ValleyMeetingPlay, TheSaveConfirmationAfterTheRoleChangeIsYellow) {
  for (const char* scene : {"41", "45"}) {
    SCOPED_TRACE(scene);
    Play p;
    EXPECT_EQ(walk(p, scene, {"S", ""}), (std::vector<std::string>{scene, scene, scene}));
    EXPECT_EQ(p.cellOf(kSaved).fg, kYellow);
    // Shown again, the narration is grey once more.
    const int again = p.lineStarting(scene == std::string_view("41") ? "Von nun an" : "Mit einem", p.lineStarting(kSaved));
    ASSERT_GT(again, 0);
    EXPECT_EQ(p.layout()[static_cast<std::size_t>(again)].cells.front().fg, kLightGrey);
  }
  Play grey;
  walk(grey, "39", {"S", ""});
  EXPECT_EQ(grey.cellOf(kSaved).fg, kLightGrey);
}

// An answer that is no choice: from the role change on, one empty line comes
// before the scene is shown again; before it, none. Of the scenes that clear
// the screen, "47" clears on every entry, "34" and "57" only on a direct one.
TEST(ValleyMeetingPlay, AnAnswerThatIsNoChoiceShowsTheSceneAgainAsItShould) {
  struct Again {
    const char* scene;
    int emptyLines;  // between the answer and the scene shown again
    int clears;      // over both showings
  };
  const Again cases[] = {
      {"33", 0, 0}, {"34", 0, 1}, {"35", 0, 0}, {"36", 0, 0}, {"37", 0, 0}, {"38", 0, 0},
      {"39", 0, 0}, {"41", 1, 0}, {"45", 1, 0}, {"47", 1, 2}, {"48", 1, 0}, {"49", 1, 0},
      {"51", 1, 0}, {"52", 1, 0}, {"53", 1, 0}, {"54", 2, 0}, {"55", 1, 0}, {"56", 2, 0},
      {"57", 1, 1},
  };
  for (const Again& a : cases) {
    SCOPED_TRACE(a.scene);
    Play p;
    EXPECT_EQ(walk(p, a.scene, {"x"}), (std::vector<std::string>{a.scene, a.scene}));
    EXPECT_EQ(p.state.currentScene, a.scene);
    EXPECT_EQ(static_cast<int>(p.display.clearsAt.size()), a.clears);
    const std::vector<StyledLine> lines = p.layout();
    const int answer = p.lineStarting("? x");
    ASSERT_GT(answer, 0);
    int empties = 0;
    std::size_t i = static_cast<std::size_t>(answer) + 1;
    while (i < lines.size() && lines[i].empty()) ++empties, ++i;
    EXPECT_EQ(empties, a.emptyLines);
    ASSERT_LT(i, lines.size());
    // The scene begins again: the same first line of text as the first time.
    std::size_t firstText = 0;
    while (lines[firstText].empty()) ++firstText;
    EXPECT_EQ(lines[i].text(), lines[firstText].text());
  }
}

// The dice toggle leaves its notice white, and the scene shown after it must
// set its narration back to light grey itself: the second showing looks like
// the first, colour for colour, in every scene of the valley with a prompt.
TEST(ValleyMeetingPlay, AfterTheDiceToggleTheSceneIsShownInItsOwnColoursAgain) {
  const char* scenes[] = {"1",  "2",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "12", "13", "14", "15",
                          "17", "18", "20", "21", "24", "25", "26", "27", "28", "29", "33", "34", "35",
                          "36", "37", "38", "39", "41", "45", "47", "48", "49", "51", "52", "53", "54",
                          "55", "56", "57"};
  for (const char* scene : scenes) {
    SCOPED_TRACE(scene);
    Play p;
    EXPECT_EQ(walk(p, scene, {"W"}), (std::vector<std::string>{scene, scene}));
    EXPECT_EQ(p.state.diceMode, 1);
    const std::vector<StyledLine> lines = p.layout();
    const int first = p.lineStarting("? W");
    ASSERT_GT(first, 0);
    EXPECT_GT(p.lineStarting("[Der Würfelmodus ist nun AN.", first), first);
    const int second = p.lineStarting("?", first + 1);
    ASSERT_GT(second, first);
    // The second showing ends at the second prompt and is as long as the first.
    const std::size_t again = static_cast<std::size_t>(second - first);
    for (std::size_t i = 0; i < static_cast<std::size_t>(first); ++i) {
      EXPECT_EQ(lines[again + i].marked(), lines[i].marked()) << "line " << i;
    }
  }
}

// Reached by a choice, "34" and "57" open on a cleared screen.
TEST(ValleyMeetingPlay, TheMeetingAndTheForestClearTheScreenWhenReachedByAChoice) {
  struct ByChoice {
    const char* from;
    const char* answer;
    std::string_view bar;
  };
  for (const ByChoice& c : {ByChoice{"33", "1", kMeetingBar}, ByChoice{"52", "1", kForestBarText}}) {
    SCOPED_TRACE(c.from);
    Play p(25);
    walk(p, c.from, {c.answer});
    EXPECT_EQ(p.display.clearsAt.size(), 1u);
    EXPECT_EQ(p.rowText(1), c.bar);
  }
}

}  // namespace
}  // namespace mk
