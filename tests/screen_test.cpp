#include "console/screen.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(Screen, EightyCharactersFillARowAndALineEndThenLeavesOneEmptyRow) {
  Screen s(25);
  s.print(std::string(80, 'x'));
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
  s.lineEnd();
  s.print("next");
  EXPECT_EQ(s.rowText(1), std::string(80, 'x'));
  EXPECT_EQ(s.rowText(2), "");
  EXPECT_EQ(s.rowText(3), "next");
}

}  // namespace
}  // namespace mk
