#include "console/steady_clock.h"

#include <chrono>
#include <climits>
#include <cmath>

namespace mk {

double SteadyClock::now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepUntil(double t) {
  for (double left = t - now(); left >= 0; left = t - now()) {
    // Whole milliseconds, one more than needed: the hold ends once the clock
    // is past `t`, not on it.
    const double ms = std::floor(left * 1000.0) + 1;
    signals_.wait(-1, ms >= INT_MAX ? INT_MAX : static_cast<int>(ms));
  }
}

}  // namespace mk
