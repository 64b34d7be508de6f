#include "console/random.h"

#include <cmath>

namespace mk {

void Random::seed(double clockReading) {
  const double whole = std::trunc(clockReading);
  // Clock readings are far inside 32 bits; wrap rather than overflow if not.
  state_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(whole, 4294967296.0)));
  next();
}

int Random::next() {
  state_ = state_ * 1103515245u + 12345u;
  return static_cast<int>((state_ / 65536u) % 32768u);
}

}  // namespace mk
