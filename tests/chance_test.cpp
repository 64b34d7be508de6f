#include "chance/chance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "console/random.h"
#include "console/test_backend.h"
#include "story/state.h"

namespace mk {
namespace {

// The value an ungated draw gives anywhere inside a clock second, taken
// straight from the generator: seed with the second, throw one draw away,
// scale the next one to 0-99.
int valueOfSecond(int second) {
  Random r;
  r.seed(second);
  return r.next() * 100 / Random::kRange;
}

// The first clock second from `from` on whose draw is `value`.
int secondGiving(int value, int from = 2000) {
  for (int s = from; s < from + 200000; ++s) {
    if (valueOfSecond(s) == value) return s;
  }
  ADD_FAILURE() << "no second gives " << value;
  return from;
}

struct ChanceFixture : ::testing::Test {
  TestConsole t;
  GameState state;
  Game g{t.console, state};
  ChanceFixture() { state.startUpReset(); }
};

// Every die answer at every site, and answers that decide nothing.
TEST(ChanceTables, DieAnswersAtEverySite) {
  struct Case {
    const char* name;
    const ChanceSite& site;
    const char* outcomes;  // for "1" to "6": s success, f failure
  };
  const Case cases[] = {
      {"attack", kAttackSite, "fsfssf"},
      {"climb", kClimbSite, "ffssss"},
      {"car gate", kCarGateSite, "ffssss"},
      {"forest edge", kSelbstmordSite, "fsfsfs"},
  };
  for (const Case& c : cases) {
    for (int d = 1; d <= 6; ++d) {
      const std::string answer(1, static_cast<char>('0' + d));
      const Outcome want = c.outcomes[d - 1] == 's' ? Outcome::kSuccess : Outcome::kFailure;
      EXPECT_EQ(judgeDie(c.site, answer), want) << c.name << " die " << answer;
    }
    for (const char* bad : {"", "0", "7", "W", "S", "11", " 1", "1 ", "4,"}) {
      EXPECT_EQ(judgeDie(c.site, bad), Outcome::kUndecided) << c.name << " '" << bad << "'";
    }
  }
}

TEST(ChanceTables, DrawBoundaries) {
  struct Case {
    const char* name;
    const ChanceSite& site;
    int value;
    Outcome want;
  };
  const Case cases[] = {
      {"attack", kAttackSite, 0, Outcome::kSuccess},
      {"attack", kAttackSite, 64, Outcome::kSuccess},
      {"attack", kAttackSite, 65, Outcome::kFailure},
      {"attack", kAttackSite, 99, Outcome::kFailure},
      {"climb", kClimbSite, 70, Outcome::kSuccess},
      {"climb", kClimbSite, 71, Outcome::kFailure},
      {"car gate", kCarGateSite, 70, Outcome::kSuccess},
      {"car gate", kCarGateSite, 71, Outcome::kFailure},
      {"forest edge", kSelbstmordSite, 50, Outcome::kSuccess},
      {"forest edge", kSelbstmordSite, 51, Outcome::kUndecided},
      {"forest edge", kSelbstmordSite, 52, Outcome::kFailure},
  };
  for (const Case& c : cases) EXPECT_EQ(judgeDraw(c.site, c.value), c.want) << c.name << " " << c.value;
}

// The boundary values come out of real clock seconds: set the clock inside a
// second found by searching, draw, and judge what was drawn.
TEST_F(ChanceFixture, DrawnBoundaryValuesDecideAsTheTablesSay) {
  struct Case {
    const ChanceSite& site;
    int value;
    Outcome want;
  };
  const Case cases[] = {
      {kAttackSite, 64, Outcome::kSuccess},   {kAttackSite, 65, Outcome::kFailure},
      {kClimbSite, 70, Outcome::kSuccess},    {kClimbSite, 71, Outcome::kFailure},
      {kCarGateSite, 70, Outcome::kSuccess},  {kCarGateSite, 71, Outcome::kFailure},
      {kSelbstmordSite, 50, Outcome::kSuccess}, {kSelbstmordSite, 52, Outcome::kFailure},
  };
  for (const Case& c : cases) {
    const int second = secondGiving(c.value);
    t.clock.set(second + 0.3);
    EXPECT_EQ(drawChanceValue(g, false), c.value) << "second " << second;
    EXPECT_EQ(state.chanceValue, c.value);
    EXPECT_EQ(runChanceCheck(g, c.site, false), c.want) << "value " << c.value;
  }
}

TEST_F(ChanceFixture, DrawsWithinOneSecondAgreeAndTheValueIsInRange) {
  for (int second = 5000; second < 5200; ++second) {
    t.clock.set(second + 0.05);
    const int first = drawChanceValue(g, false);
    t.clock.set(second + 0.95);
    EXPECT_EQ(drawChanceValue(g, false), first);
    EXPECT_GE(first, 0);
    EXPECT_LE(first, 99);
  }
}

// The gate: the mark is the nearest whole second; the draw waits until the
// clock passes it by a tenth, and so may land in the following second.
TEST_F(ChanceFixture, GatedDrawWaitsPastTheNearestWholeSecond) {
  // Two neighbouring seconds with different values, so the test can tell
  // which one the draw used.
  int second = 3000;
  while (valueOfSecond(second) == valueOfSecond(second + 1)) ++second;

  t.clock.set(second + 0.6);  // rounds up: mark second + 1, wait past + 1.1
  EXPECT_EQ(drawChanceValue(g, true), valueOfSecond(second + 1));
  EXPECT_EQ(state.pauseMark, second + 1);
  EXPECT_GT(t.clock.now(), second + 1.1);
  EXPECT_LT(t.clock.now(), second + 1.2);

  t.clock.set(second + 0.05);  // rounds down; waits until past second + 0.1
  EXPECT_EQ(drawChanceValue(g, true), valueOfSecond(second));
  EXPECT_EQ(state.pauseMark, second);
  EXPECT_GT(t.clock.now(), second + 0.1);

  t.clock.set(second + 0.4);  // past the gate already: no wait
  EXPECT_EQ(drawChanceValue(g, true), valueOfSecond(second));
  EXPECT_EQ(t.clock.now(), second + 0.4);

  t.clock.set(second + 0.5);  // a half rounds to even
  drawChanceValue(g, true);
  EXPECT_EQ(state.pauseMark, second % 2 == 0 ? second : second + 1);
}

// At the forest edge 51 decides nothing; the check sleeps into the next
// clock second and draws again there, for as many seconds as give 51.
TEST_F(ChanceFixture, UndecidedDrawMovesToTheNextSecond) {
  const int s51 = secondGiving(51);
  int decided = s51 + 1;
  while (valueOfSecond(decided) == 51) ++decided;

  t.clock.set(s51 + 0.3);
  const Outcome outcome = runChanceCheck(g, kSelbstmordSite, true);
  EXPECT_EQ(state.chanceValue, valueOfSecond(decided));
  EXPECT_EQ(outcome, valueOfSecond(decided) < 51 ? Outcome::kSuccess : Outcome::kFailure);
  EXPECT_GE(t.clock.now(), decided);
  EXPECT_LT(t.clock.now(), decided + 0.5);
  EXPECT_EQ(t.transcript(), "");  // the draw prints nothing
}

}  // namespace
}  // namespace mk
