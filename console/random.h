// The game's own random generator: the classic linear congruential generator
// of the C standard's example rand(), so that the same seed gives the same
// draws on every machine.
#pragma once

#include <cstdint>

namespace mk {

class Random {
 public:
  static constexpr int kRange = 32768;  // draws run from 0 to 32767

  // Seeds with the clock reading, fraction dropped, and throws one draw away.
  void seed(double clockReading);
  int next();  // 0 to 32767
  double unit() { return next() / static_cast<double>(kRange); }

 private:
  std::uint32_t state_ = 1;
};

}  // namespace mk
