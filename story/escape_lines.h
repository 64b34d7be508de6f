// Lines that the escape scenes print and the flight scenes repeat word for
// word: the climb over the gate on foot and the drive down the ramp by car.
#pragma once

#include <string_view>

namespace mk {

// The climb over the entrance gate (two lines, printed by "243" and "260").
inline constexpr std::string_view kGateClimbLines =
    "Du rennst die Auffahrt hinunter zum Eingangstor der Anstalt und kletterst daran\n"
    "hoch, dem Stacheldraht entgegen, der sich in Schlingen über die Torkrone zieht.";

// The drive at the closed gate (one line, printed by "244" and "280").
inline constexpr std::string_view kRampLine =
    "Mit Vollgas jagst du die Rampe hinunter, direkt auf das geschlossene Tor zu.";

}  // namespace mk
