#include "story/catalogue.h"

namespace mk {

void addFlightScenes(SceneTable&) {}

}  // namespace mk
