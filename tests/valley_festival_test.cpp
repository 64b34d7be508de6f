// The dragon valley up to the call to the meeting place ("1" to "29"): where
// every choice, pause and run-on leads, how every scene is laid out, and
// whole paths through the festival ground, the tent, Dravan and the
// waterfall games.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/play_support.h"

namespace mk {
namespace {

// Stand-ins for the scenes the block leads into, so that arriving there is
// plain to see whatever those scenes print.
template <int Id>
Transfer laterScene(Game& g) {
  g.state.currentScene = std::to_string(Id);
  g.console.print("<<Szene " + std::to_string(Id) + ">>", true);
  return Transfer::end();
}

struct ValleyPlay : Play {
  explicit ValleyPlay(std::vector<std::string> answers = {}) : Play(std::move(answers)) {
    table.add("30", laterScene<30>);
    table.add("31", laterScene<31>);
    table.add("32", laterScene<32>);
    table.add("33", laterScene<33>);
    table.add("34", laterScene<34>);
  }
};

// --- Reading a scene's layout ---------------------------------------------------

bool isBar(const StyledLine& l) { return !l.cells.empty() && l.cells.front().bg != kBlack; }
bool isChoiceLine(const StyledLine& l) {
  const std::string t = l.text();
  return t.starts_with("-> ") || t == "oder" || (t.starts_with("      ") && t.size() > 6);
}
bool isPromptLine(const StyledLine& l) { return l.text().starts_with("?"); }

// The colour of each quoted speech in the narration of lines [from, to), in
// order (-1 for a speech in more than one colour), leaving out bars, choice
// lists and prompts; `offGrey` collects narration outside quotes that is not
// light grey.
std::vector<int> speechColours(const std::vector<StyledLine>& lines, std::size_t from, std::size_t to,
                               std::string* offGrey = nullptr) {
  std::vector<int> out;
  bool inQuote = false;
  for (std::size_t i = from; i < to && i < lines.size(); ++i) {
    const StyledLine& l = lines[i];
    if (isBar(l) || isChoiceLine(l) || isPromptLine(l)) continue;
    for (const Cell& c : l.cells) {
      if (c.ch == U'"' && c.fg == kLightGrey) {
        inQuote = !inQuote;
        if (inQuote) out.push_back(-2);  // no letter seen yet
        continue;
      }
      if (c.ch == U' ') continue;
      if (inQuote) {
        int& colour = out.back();
        if (colour == -2) colour = c.fg;
        if (colour != c.fg) colour = -1;
      } else if (c.fg != kLightGrey && offGrey) {
        *offGrey += l.text() + "\n";
        break;
      }
    }
  }
  return out;
}

// Each line of a choice list as its shape: "-> 1.", "oder", or six blanks
// for the second line of a label.
std::vector<std::string> listShape(const std::vector<StyledLine>& lines, std::size_t from) {
  std::vector<std::string> out;
  for (std::size_t i = from; i < lines.size() && isChoiceLine(lines[i]); ++i) {
    const std::string t = lines[i].text();
    out.push_back(t.starts_with("-> ") ? t.substr(0, 5) : t == "oder" ? t : "      ");
  }
  return out;
}

std::vector<std::string> expectedShape(int choices, bool oder, int twoLineChoice) {
  std::vector<std::string> out;
  for (int n = 1; n <= choices; ++n) {
    if (n > 1 && oder) out.push_back("oder");
    out.push_back("-> " + std::to_string(n) + ".");
    if (n == twoLineChoice) out.push_back("      ");
  }
  return out;
}

std::vector<ColourRun> valleyBar(std::string_view heading) {
  return {{std::string(heading) + std::string(80 - heading.size(), ' '), kWhite, kBlue}};
}

// --- The scene graph --------------------------------------------------------------

// Every choice enters its target directly; a pause scene hands over with
// nextScene set to its continuation; a scene without prompt runs on into
// "12"; the first number past a list is no choice and brings the scene back.
TEST(ValleyGraph, EveryChoicePauseAndRunOnLeadsWhereTheValleySays) {
  enum How { kChoice, kPause, kRunOn, kAgain };
  struct Edge {
    const char* scene;
    const char* answer;
    const char* target;
    How how;
  };
  const Edge edges[] = {
      {"1", "1", "2", kChoice},    {"1", "2", "8", kChoice},    {"1", "3", "24", kChoice},   {"1", "4", "1", kAgain},
      {"2", "1", "3", kChoice},    {"2", "2", "22", kChoice},   {"2", "3", "23", kChoice},   {"2", "4", "2", kAgain},
      {"3", "", "4", kPause},      {"4", "1", "8", kChoice},    {"4", "2", "5", kChoice},    {"4", "3", "4", kAgain},
      {"5", "1", "6", kChoice},    {"5", "2", "8", kChoice},    {"5", "3", "5", kAgain},     {"6", "1", "8", kChoice},
      {"6", "2", "7", kChoice},    {"6", "3", "6", kAgain},     {"7", "1", "8", kChoice},    {"7", "2", "7", kAgain},
      {"8", "1", "9", kChoice},    {"8", "2", "13", kChoice},   {"8", "3", "17", kChoice},   {"8", "4", "8", kAgain},
      {"9", "1", "10", kChoice},   {"9", "2", "21", kChoice},   {"9", "3", "9", kAgain},     {"10", "1", "11", kChoice},
      {"10", "2", "10", kAgain},   {"11", "", "12", kRunOn},    {"12", "1", "34", kChoice},  {"12", "2", "33", kChoice},
      {"12", "3", "12", kAgain},   {"13", "1", "14", kChoice},  {"13", "2", "15", kChoice},  {"13", "3", "13", kAgain},
      {"14", "1", "11", kChoice},  {"14", "2", "14", kAgain},   {"15", "1", "16", kChoice},  {"15", "2", "15", kAgain},
      {"16", "", "12", kRunOn},    {"17", "1", "18", kChoice},  {"17", "2", "20", kChoice},  {"17", "3", "17", kAgain},
      {"18", "1", "19", kChoice},  {"18", "2", "18", kAgain},   {"19", "", "12", kRunOn},    {"20", "1", "16", kChoice},
      {"20", "2", "20", kAgain},   {"21", "1", "19", kChoice},  {"21", "2", "21", kAgain},   {"22", "", "4", kPause},
      {"23", "", "4", kPause},     {"24", "1", "25", kChoice},  {"24", "2", "2", kChoice},   {"24", "3", "8", kChoice},
      {"24", "4", "24", kAgain},   {"25", "1", "26", kChoice},  {"25", "2", "2", kChoice},   {"25", "3", "8", kChoice},
      {"25", "4", "25", kAgain},   {"26", "1", "27", kChoice},  {"26", "2", "8", kChoice},   {"26", "3", "26", kAgain},
      {"27", "1", "31", kChoice},  {"27", "2", "30", kChoice},  {"27", "3", "32", kChoice},  {"27", "4", "27", kAgain},
      {"28", "1", "34", kChoice},  {"28", "2", "29", kChoice},  {"28", "3", "28", kAgain},   {"29", "1", "34", kChoice},
      {"29", "2", "29", kAgain},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(std::string(e.scene) + " <- \"" + e.answer + "\"");
    const Hop h = hop(e.scene, {e.answer});
    EXPECT_EQ(h.target, e.target);
    const bool direct = e.how == kChoice || e.how == kRunOn;
    EXPECT_EQ(h.kind, direct ? Transfer::Kind::kEnter : Transfer::Kind::kCommands);
    // A scene without prompt or with a pause shows no prompt of its own.
    EXPECT_EQ(occurrences(h.transcript, "\n? "), e.how == kChoice || e.how == kAgain ? 1 : 0);
  }
}

// --- The layout of every scene ---------------------------------------------------

enum class Ends { kPrompt, kPause, kRunOn };

struct Look {
  const char* scene;
  const char* bar;         // "" for none
  int emptyBeforeBar;
  std::vector<int> speeches;
  Ends ends;
  int emptyBeforeList;     // for a pause: before the pause label; for a run-on: before "12"
  int choices;
  bool oder;
  int twoLineChoice;       // the choice whose label takes two lines, 0 for none
  int emptyBeforePrompt;
};

const Look kLooks[] = {
    {"2", "Drachental (in einem Festzelt)", 0, {kYellow}, Ends::kPrompt, 1, 3, true, 0, 0},
    {"3", "", 0, {kLightRed}, Ends::kPause, 2, 0, false, 0, 0},
    {"4", "Drachental (auf dem Festplatz)", 1, {kLightRed, kLightGreen, kLightGreen}, Ends::kPrompt, 1, 2, true, 2, 0},
    {"5", "", 0, {kWhite, kYellow, kLightGreen}, Ends::kPrompt, 1, 2, true, 0, 0},
    {"6", "", 0, {kYellow}, Ends::kPrompt, 1, 2, true, 0, 0},
    {"7", "", 0, {kYellow}, Ends::kPrompt, 1, 1, false, 0, 0},
    {"8", "Drachental (am Wasserfall)", 0, {kLightCyan, kWhite, kLightGreen, kLightGreen}, Ends::kPrompt, 0, 3, true, 0, 0},
    {"9", "", 0, {kLightGreen, kLightCyan}, Ends::kPrompt, 1, 2, true, 0, 0},
    {"10", "", 0, {kLightGreen, kLightCyan}, Ends::kPrompt, 1, 1, false, 0, 0},
    {"11", "", 0, {kLightCyan, kLightGreen}, Ends::kRunOn, 1, 0, false, 0, 0},
    {"12", "", 0, {kLightGreen}, Ends::kPrompt, 1, 2, false, 0, 0},
    {"13", "", 0, {kLightGreen, kLightCyan}, Ends::kPrompt, 1, 2, true, 0, 0},
    {"14", "", 0, {kLightGreen, kLightCyan}, Ends::kPrompt, 1, 1, false, 0, 0},
    {"15", "", 0, {kLightCyan, kLightGreen, kWhite}, Ends::kPrompt, 1, 1, false, 0, 0},
    {"16", "", 0, {kLightGreen}, Ends::kRunOn, 1, 0, false, 0, 0},
    {"17", "", 0, {kLightCyan, kLightGreen, kWhite}, Ends::kPrompt, 1, 2, true, 0, 0},
    {"18", "", 0, {kLightGreen, kLightCyan}, Ends::kPrompt, 1, 1, false, 0, 0},
    {"19", "", 0, {kLightGreen}, Ends::kRunOn, 1, 0, false, 0, 0},
    {"20", "", 0, {kLightGreen, kWhite}, Ends::kPrompt, 1, 1, false, 0, 0},
    {"21", "", 0, {kLightCyan, kLightGreen, kWhite}, Ends::kPrompt, 1, 1, false, 0, 0},
    {"22", "", 0, {kLightRed}, Ends::kPause, 2, 0, false, 0, 0},
    {"23", "", 0, {}, Ends::kPause, 2, 0, false, 0, 0},
    {"24", "", 0, {kLightGreen, kYellow, kLightGreen}, Ends::kPrompt, 1, 3, true, 0, 1},
    {"25", "", 0, {kYellow}, Ends::kPrompt, 1, 3, true, 0, 1},
    {"26", "", 0, {kYellow}, Ends::kPrompt, 1, 2, true, 0, 1},
    {"27", "Drachental (in einem Festzelt)", 1, {kWhite}, Ends::kPrompt, 1, 3, true, 0, 0},
    {"28", "Drachental (auf dem Festplatz)", 0, {kLightGreen}, Ends::kPrompt, 1, 2, true, 0, 0},
    {"29", "", 0, {kLightGreen}, Ends::kPrompt, 1, 1, false, 0, 0},
};

TEST(ValleyLayout, EverySceneHasItsHeadingSpeechColoursListAndEmptyLines) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.scene);
    ValleyPlay p;
    if (look.ends == Ends::kRunOn) p.table.add("12", laterScene<12>);
    p.run(look.scene);
    const std::vector<StyledLine> lines = p.layout();
    EXPECT_TRUE(p.console.layoutFaults().empty());
    EXPECT_TRUE(p.display.clearsAt.empty()) << "only the first scene clears the screen";

    if (*look.bar) {
      const int bar = p.lineStarting(look.bar);
      ASSERT_GE(bar, 0);
      EXPECT_EQ(lines[static_cast<std::size_t>(bar)].runs(), valleyBar(look.bar));
      EXPECT_EQ(p.emptyLinesBefore(bar), look.emptyBeforeBar);
      EXPECT_FALSE(lines[static_cast<std::size_t>(bar) + 1].empty()) << "the text follows the bar at once";
    } else {
      EXPECT_FALSE(lines.front().empty()) << "the text starts at once";
      for (const StyledLine& l : lines) EXPECT_FALSE(isBar(l)) << l.text();
    }

    int end = -1;
    switch (look.ends) {
      case Ends::kPrompt:
        end = p.lineStarting("-> 1. ");
        break;
      case Ends::kPause:
        end = p.lineStarting("[EINGABETASTE...]");
        break;
      case Ends::kRunOn:
        end = p.lineStarting("<<Szene 12>>");
        EXPECT_EQ(p.state.currentScene, "12");
        break;
    }
    ASSERT_GE(end, 0);
    EXPECT_EQ(p.emptyLinesBefore(end), look.emptyBeforeList);
    std::string offGrey;
    const std::vector<int> speeches = speechColours(lines, 0, static_cast<std::size_t>(end), &offGrey);
    EXPECT_EQ(speeches, look.speeches);
    EXPECT_EQ(offGrey, "") << "narration outside quotes is light grey";
    if (look.ends != Ends::kPrompt) {
      EXPECT_EQ(p.lineStarting("?"), -1) << "no prompt";
      continue;
    }
    EXPECT_EQ(p.state.currentScene, look.scene);
    EXPECT_EQ(listShape(lines, static_cast<std::size_t>(end)), expectedShape(look.choices, look.oder, look.twoLineChoice));
    const int prompt = p.lineStarting("?", end);
    ASSERT_GE(prompt, 0);
    EXPECT_EQ(p.emptyLinesBefore(prompt), look.emptyBeforePrompt);
    EXPECT_EQ(lines[static_cast<std::size_t>(prompt)].runs().front(), (ColourRun{"? ", kLightGreen, kBlack}));
  }
}

// "1" clears the screen, opens with the rainbow heading and one empty line.
TEST(ValleyLayout, TheFestivalGroundOpensWithTheRainbowHeadingOnAClearedScreen) {
  ValleyPlay p;
  p.run("1");
  const std::vector<StyledLine> lines = p.layout();
  ASSERT_EQ(p.display.clearsAtLine, std::vector<std::size_t>{0});
  const std::vector<ColourRun> rainbow = {
      {"D", kYellow, kBlue},      {"r", kLightMagenta, kBlue}, {"a", kLightCyan, kBlue},
      {"c", kLightGreen, kBlue},  {"h", kYellow, kBlue},       {"e", kRed, kBlue},
      {"n", kLightRed, kBlue},    {"t", kLightMagenta, kBlue}, {"a", kWhite, kBlue},
      {"l", kLightGreen, kBlue},  {" (Auf dem Festplatz)" + std::string(50, ' '), kWhite, kBlue},
  };
  EXPECT_EQ(lines.front().runs(), rainbow);
  EXPECT_TRUE(lines[1].empty());
  EXPECT_FALSE(lines[2].empty());
  const int list = p.lineStarting("-> 1. ");
  ASSERT_GE(list, 0);
  EXPECT_EQ(p.emptyLinesBefore(list), 1);
  EXPECT_EQ(speechColours(lines, 1, static_cast<std::size_t>(list)), std::vector<int>{kLightGreen});
  EXPECT_EQ(listShape(lines, static_cast<std::size_t>(list)), expectedShape(3, false, 3));
  EXPECT_EQ(p.emptyLinesBefore(p.lineStarting("?", list)), 0);
}

// Labels with a coloured word: "better" in white when asking Dravan for a
// better hint, and the hero's plea for a sip in light green inside grey quotes.
TEST(ValleyLayout, LabelsColourOnlyTheirMarkedWords) {
  struct Label {
    const char* scene;
    Colour colour;
    bool quoted;
  };
  const Label labels[] = {
      {"5", kWhite, false}, {"24", kWhite, false}, {"2", kLightGreen, true}, {"27", kLightGreen, true}};
  for (const Label& l : labels) {
    SCOPED_TRACE(l.scene);
    ValleyPlay p;
    p.run(l.scene);
    const int first = p.lineStarting("-> 1. ");
    ASSERT_GE(first, 0);
    const std::vector<ColourRun> runs = p.layout()[static_cast<std::size_t>(first)].runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].fg, kLightGrey);
    EXPECT_EQ(runs[1].fg, l.colour);
    EXPECT_EQ(runs[2].fg, kLightGrey);
    if (l.quoted) {
      EXPECT_TRUE(runs[0].text.ends_with("\""));
      EXPECT_TRUE(runs[2].text.starts_with("\""));
    } else {
      EXPECT_TRUE(runs[1].text.starts_with("besser")) << runs[1].text;
    }
    for (int n = 2; n <= 3; ++n) {
      const int other = p.lineStarting("-> " + std::to_string(n) + ". ");
      if (other < 0) continue;
      EXPECT_EQ(p.layout()[static_cast<std::size_t>(other)].runs().size(), 1u) << "choice " << n;
    }
  }
}

// --- Paths ----------------------------------------------------------------------------

// A phrase of each waterfall game's story, to tell which game was told.
constexpr std::string_view kStones = "Wer am weitesten wirft";
constexpr std::string_view kJumping = "Wer am höchsten springt";
constexpr std::string_view kFlowers = "die meisten... Düfte";

struct Path {
  const char* name;
  const char* start;
  std::vector<std::string> answers;
  const char* endsAt;
  int prompts;
  std::vector<int> speeches;                // every speech on the way, in order
  std::vector<std::string_view> games;      // the waterfall games in the order told
};

TEST(ValleyPaths, EachWayThroughTheValleyShowsItsScenesInOrder) {
  constexpr int G = kLightGreen, C = kLightCyan, W = kWhite, Y = kYellow, R = kLightRed;
  const std::vector<int> waterfall = {C, W, G, G};
  const std::vector<int> stones = {G}, jumping = {G}, flowers = {C, G};
  const std::vector<int> call = {G};
  auto join = [](std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const Path paths[] = {
      {"S J F", "8", {"1", "1", "1"}, "12", 4,
       join({waterfall, stones, {C}, jumping, {C}, flowers, call}), {kStones, kJumping, kFlowers}},
      {"S F J", "8", {"1", "2", "1"}, "12", 4,
       join({waterfall, stones, {C}, flowers, {W}, jumping, call}), {kStones, kFlowers, kJumping}},
      {"J S F", "8", {"2", "1", "1"}, "12", 4,
       join({waterfall, jumping, {C}, stones, {C}, flowers, call}), {kJumping, kStones, kFlowers}},
      {"J F S", "8", {"2", "2", "1"}, "12", 4,
       join({waterfall, jumping, {C}, flowers, {W}, stones, call}), {kJumping, kFlowers, kStones}},
      {"F S J", "8", {"3", "1", "1"}, "12", 4,
       join({waterfall, flowers, {W}, stones, {C}, jumping, call}), {kFlowers, kStones, kJumping}},
      {"F J S", "8", {"3", "2", "1"}, "12", 4,
       join({waterfall, flowers, {W}, jumping, {W}, stones, call}), {kFlowers, kJumping, kStones}},
      // Dravan asked first, then the tent, then Dravan from the festival ground.
      {"both Dravans", "1", {"3", "2", "1", "", "2"}, "5", 5,
       {G, G, Y, G, Y, R, R, G, G, W, Y, G}, {}},
      // The tent from the festival ground, and the tent after Dravan.
      {"tent first", "1", {"1", "3", ""}, "4", 3, {G, Y, R, G, G}, {}},
      {"tent after Dravan", "1", {"3", "1", "1", "1", "2"}, "30", 5, {G, G, Y, G, Y, Y, W}, {}},
      {"no sip", "1", {"1", "2", ""}, "4", 3, {G, Y, R, R, G, G}, {}},
      {"Dravan to the waterfall", "1", {"3", "3"}, "8", 3, {G, G, Y, G, C, W, G, G}, {}},
      {"Dravan gives up", "1", {"1", "1", "", "2", "1", "2", "1"}, "8", 7,
       {G, Y, R, R, G, G, W, Y, G, Y, Y, C, W, G, G}, {}},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    ValleyPlay p(path.answers);
    p.run(path.start);
    EXPECT_EQ(p.state.currentScene, path.endsAt);
    const std::vector<StyledLine> lines = p.layout();
    int prompts = 0;
    for (const StyledLine& l : lines) prompts += isPromptLine(l);
    EXPECT_EQ(prompts, path.prompts);
    EXPECT_EQ(speechColours(lines, 0, lines.size()), path.speeches);
    EXPECT_TRUE(p.console.layoutFaults().empty());
    if (path.games.empty()) continue;
    // Each game told exactly once, in the chosen order, and the call to the
    // meeting place right after the third without a prompt between.
    std::size_t last = 0;
    for (std::string_view game : path.games) {
      EXPECT_EQ(occurrences(p.transcript(), game), 1) << game;
      EXPECT_GT(p.at(game), last) << game;
      last = p.at(game);
    }
    const std::size_t call12 = p.at("Farton und Miramb");
    ASSERT_NE(call12, std::string::npos);
    EXPECT_EQ(p.transcript().substr(last, call12 - last).find("\n?"), std::string::npos);
    EXPECT_EQ(occurrences(p.transcript(), "Farton und Miramb"), 1);
  }
}

// An answer that is no choice shows the scene again, below the old text or,
// at "1", on a cleared screen; no message comes between.
TEST(ValleyPaths, AnAnswerThatIsNoChoiceShowsTheSceneAgain) {
  struct Wrong {
    const char* scene;
    const char* answer;
  };
  const Wrong wrongs[] = {{"1", "01"}, {"1", "1."}, {"1", "eins"}, {"4", "3"},
                          {"4", "01"}, {"8", "eins"}, {"8", "1."}, {"24", ""}};
  for (const Wrong& w : wrongs) {
    SCOPED_TRACE(std::string(w.scene) + " <- \"" + w.answer + "\"");
    ValleyPlay p({w.answer});
    p.run(w.scene);
    EXPECT_EQ(p.state.currentScene, w.scene);
    EXPECT_EQ(p.state.nextScene, w.scene);
    const std::vector<StyledLine> lines = p.layout();
    const int firstPrompt = p.lineStarting("?");
    const int secondPrompt = p.lineStarting("?", firstPrompt + 1);
    ASSERT_GE(firstPrompt, 0);
    ASSERT_GT(secondPrompt, firstPrompt);
    const bool clears = std::string_view(w.scene) == "1";
    EXPECT_EQ(p.display.clearsAtLine.size(), clears ? 2u : 0u);
    if (clears) {
      EXPECT_EQ(p.display.clearsAtLine[1], static_cast<std::size_t>(firstPrompt) + 1);
    }
    // The second showing repeats the first line for line, right under the
    // answer.
    const auto again = static_cast<std::size_t>(firstPrompt) + 1;
    ASSERT_EQ(static_cast<std::size_t>(secondPrompt) - again, static_cast<std::size_t>(firstPrompt));
    for (std::size_t i = 0; i < static_cast<std::size_t>(firstPrompt); ++i) {
      EXPECT_EQ(lines[again + i].marked(), lines[i].marked()) << "line " << i;
    }
  }
}

// The pauses of "3", "22" and "23" swallow an Enter before the clock passes
// the rounded start + 0.5; a later Enter leads on to "4". "23" ends the pause
// line, so an empty line stands before the bar of "4".
TEST(ValleyPaths, APauseSwallowsAnEarlyEnterAndThenLeadsToTheFestivalGround) {
  struct Gate {
    const char* scene;
    double start, early, late;
    int emptyBeforeBar;
  };
  const Gate gates[] = {
      {"3", 2000.6, 2001.3, 2001.6, 0},
      {"22", 2000.2, 2000.45, 2000.55, 0},
      {"23", 2000.6, 2001.5, 2001.51, 1},
  };
  for (const Gate& gate : gates) {
    for (const bool late : {false, true}) {
      SCOPED_TRACE(std::string(gate.scene) + (late ? " with" : " without") + " a later Enter");
      ValleyPlay p;
      p.clock.set(gate.start);
      p.keys.enterAt(gate.early);
      if (late) p.keys.enterAt(gate.late);
      p.state.inputLine = "1";  // the choice that led into the pause scene
      p.run(gate.scene);
      EXPECT_EQ(p.state.currentScene, late ? "4" : gate.scene);
      const int bar = p.lineStarting("Drachental (auf dem Festplatz)");
      if (!late) {
        EXPECT_EQ(bar, -1);
        continue;
      }
      ASSERT_GE(bar, 0);
      EXPECT_EQ(p.emptyLinesBefore(bar), gate.emptyBeforeBar);
      EXPECT_TRUE(p.layout()[static_cast<std::size_t>(bar - 1 - gate.emptyBeforeBar)].text().starts_with(
          "[EINGABETASTE...]"));
      EXPECT_EQ(p.state.inputLine, "1") << "handed over unchanged";
    }
  }
}

// Saved at the call to the meeting place, the game resumes there in a new run.
TEST(ValleyPaths, ASaveAtTheCallToTheMeetingPlaceResumesThereInANewRun) {
  ValleyPlay first({"1", "1", "1", "S", ""});
  first.run("8");
  EXPECT_EQ(first.state.currentScene, "12");
  const std::filesystem::path saved = first.folder.path() / "glimwach.sav";
  ASSERT_TRUE(std::filesystem::exists(saved));
  std::ifstream in(saved, std::ios::binary);
  std::string header, scene;
  std::getline(in, header);
  std::getline(in, scene);
  EXPECT_EQ(scene, "\"12\"\r");

  // The first morning's two pauses, the load at its first prompt, the load's pause.
  ValleyPlay second({"", "", "F", ""});
  std::filesystem::copy_file(saved, second.folder.path() / "glimwach.sav");
  second.start();
  EXPECT_EQ(second.state.currentScene, "12");
  EXPECT_EQ(occurrences(second.transcript(), "Farton und Miramb"), 1);
  const int list = second.lineStarting("-> 1. ");
  ASSERT_GE(list, 0);
  EXPECT_EQ(listShape(second.layout(), static_cast<std::size_t>(list)), expectedShape(2, false, 0));
}

// A file saved by hand at a pause scene: the load word must not linger as the
// answer the pause scene hands on, or the game would load the file again
// after every pause. The pause ends once, and the festival ground follows.
TEST(ValleyPaths, AGameLoadedAtAPauseSceneGoesOnAfterThePause) {
  // The first morning's two pauses, the load, its pause, the rebuke's pause.
  ValleyPlay p({"", "", "F", "", ""});
  {
    std::ofstream f(p.folder.path() / "glimwach.sav", std::ios::binary);
    f << "\"Hier ist der Spielstand gespeichert; bei Manipulation gibt es eventuell Ungereimheiten im Spiel\"\r\n"
      << "\"3\"\r\n";
    for (int line = 3; line <= 35; ++line) f << (line == 5 || line == 6 ? "\"\"" : "0") << "\r\n";
  }
  p.start();
  EXPECT_EQ(occurrences(p.transcript(), "Dein Spiel wird nun ab dem gespeicherten Spielstand fortgesetzt."), 1);
  EXPECT_EQ(p.state.currentScene, "4");
  EXPECT_GE(p.lineStarting("Drachental (auf dem Festplatz)"), 0);
}

}  // namespace
}  // namespace mk
