#include "story/catalogue.h"

namespace mk {

void addEscapeScenes(SceneTable&) {}

}  // namespace mk
