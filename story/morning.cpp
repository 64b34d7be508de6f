#include "story/catalogue.h"

namespace mk {

void addMorningScenes(SceneTable&) {}

}  // namespace mk
