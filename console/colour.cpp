#include "console/colour.h"

namespace mk {

namespace {
// ANSI order is black, red, green, yellow, blue, magenta, cyan, white; the
// classic palette swaps blue/red and cyan/brown against it.
constexpr int kAnsiIndex[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

int sgrForeground(Colour c) {
  const int n = c & 15;
  return (n < 8 ? 30 : 90) + kAnsiIndex[n & 7];
}

int sgrBackground(Colour c) {
  const int n = c & 15;
  return (n < 8 ? 40 : 100) + kAnsiIndex[n & 7];
}

}  // namespace mk
