// The classic 16-colour text palette the game is drawn in, and the cell that
// holds one character with its colours.
#pragma once

#include <cstdint>

namespace mk {

// Colour numbers of the classic text palette. Mind that the classic numbering
// is not ANSI's: classic 1 is blue, 4 is red, 6 is brown.
enum Colour : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// SGR parameter for a classic colour as foreground or background
// (30-37/90-97 and 40-47/100-107).
int sgrForeground(Colour c);
int sgrBackground(Colour c);

struct Cell {
  char32_t ch = U' ';
  Colour fg = kLightGrey;
  Colour bg = kBlack;
  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace mk
