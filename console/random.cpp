#include "console/random.h"

#include <cmath>

namespace mk {

void Random::seed(double clockReading) {
  const double whole = std::trunc(clockReading);
  // Clock readings are far inside 32 bits; wrap rather than overflow if not.
  // The remainder by 2^32, exact for every finite reading (what fmod gives,
  // without the maths library the game otherwise does not need).
  constexpr double kWrap = 4294967296.0;
  const double wrapped = whole - std::trunc(whole / kWrap) * kWrap;
  state_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped));
  next();
}

int Random::next() {
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ / 65536u) % 32768u);
}

}  // namespace mk
