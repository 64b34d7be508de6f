// The scene map: the graph the story check finds, as Graphviz dot text.
#pragma once

#include <string>

#include "tools/story_check.h"

namespace mk {

// One node per scene (its id and heading), one cluster per block, one edge
// per way out labelled with the answers that take it; pause continuations
// and scenes without a prompt dashed; the endings and the returns to the
// next morning as nodes of their own.
std::string sceneMap(const Story& story, const StoryFacts& facts);

}  // namespace mk
