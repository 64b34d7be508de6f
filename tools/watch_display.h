// A display that keeps no text: it notes what the story tools look for in
// the rows going past (heading bars, the numbers of the offered choices, the
// closing lines of the endings), so a walk of any length runs in constant
// memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/display.h"
#include "console/screen.h"

namespace mk {

class WatchDisplay : public Display {
 public:
  void putCell(int row, int col, const Cell& cell) override;
  void rowAdvanced() override;
  void scrolledUp(Colour) override {}
  void cleared(Colour bg) override;
  void flush(int, int) override {}

  // The text of the first heading bar since forget(), "" if none.
  const std::string& heading() const { return heading_; }
  // "*** ENDE ***" and "*** Du hast gewonnen ***" since forget().
  bool sawEndMarker() const { return endMarker_; }
  bool sawWinningLine() const { return winningLine_; }
  // The chance menu, with its choice "W", since forget().
  bool sawChanceMenu() const { return chanceMenu_; }
  void forget();

  // A fingerprint of everything shown: every character with its colours and
  // place, every line end and screen clear; kept once asked for.
  void keepFingerprint() { fingerprint_ = true; }
  std::uint64_t outputHash() const { return hash_; }

  // The keys of the choices listed ("-> 1. ...") since the last call.
  std::string takeChoices();

 private:
  void clearRow();
  void mix(std::uint64_t value) {
    if (fingerprint_) hash_ = (hash_ ^ value) * 1099511628211ULL;
  }

  std::array<char32_t, Screen::kColumns> row_{};
  Colour firstBackground_ = kBlack;
  Colour lastBackground_ = kBlack;
  int arrowColumn_ = 0;
  bool fingerprint_ = false;
  std::uint64_t hash_ = 14695981039346656037ULL;  // the first ">" of the row, 0 for none
  std::string heading_;
  std::string choices_;
  bool endMarker_ = false;
  bool winningLine_ = false;
  bool chanceMenu_ = false;
};

}  // namespace mk
