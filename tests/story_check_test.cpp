// Checks over the whole scene catalogue, reported all at once: every choice
// target is a scene, every scene can be reached from the first morning, no
// narrative line is wider than 80 columns, and no scene reads on past its
// prompt. Beside them, seeded random walks that roam the story and fail on a
// crash, a dead end or a scene id that leads nowhere. `story-tool check` and
// `story-tool walk` run the same code.
#include <gtest/gtest.h>

#include "tests/temp_folder.h"
#include "tools/story_check.h"
#include "tools/story_walk.h"

namespace mk {
namespace {

std::string list(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

TEST(StoryCheck, EveryTargetExistsEverySceneIsReachableAndNoLineIsTooWide) {
  const Story story = wholeStory();
  ASSERT_GT(story.table.size(), 0u);
  const std::vector<std::string> faults = storyFaults(story, exploreStory(story));
  EXPECT_TRUE(faults.empty()) << "faults in the story:" << list(faults);
}

// A seeded player who types choices, codes, die values and command words at
// random, saving and loading on the way, through one day of the story each
// time: until an ending, the next morning, a scene still to be written, or the
// end of its input. Together the walks reach every ending.
TEST(StoryCheck, RandomWalksNeverCrashOrLoseTheirWayAndReachEveryEnding) {
  TempFolder folder;
  WalkOptions options;
  options.playthroughs = 3000;
  options.seed = 1;
  options.folder = folder.path();
  const WalkReport report = walkStory(wholeStory(), options);
  EXPECT_TRUE(report.failures.empty()) << "walks that went wrong:" << list(report.failures);
  for (const Ending e : {Ending::kFrozen, Ending::kAwakening, Ending::kFatal, Ending::kSurvival}) {
    EXPECT_TRUE(report.endings.count(e)) << "no walk reached the " << endingName(e) << " ending";
  }
}

}  // namespace
}  // namespace mk
