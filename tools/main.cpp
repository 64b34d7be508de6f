// story-tool: the story check, the scene map and random playthroughs for
// whoever writes scenes.
//
//   story-tool check                 every fault of the catalogue, exit 1 if any
//   story-tool map                   the scene graph as Graphviz dot
//   story-tool walk [N] [--seed S]   N random playthroughs and what they reached

#include <stdlib.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "tools/scene_map.h"
#include "tools/story_check.h"
#include "tools/story_walk.h"

namespace mk {
namespace {

// Printed on stderr by usage() for every malformed command line.
constexpr std::string_view kUsage =
    "usage: story-tool check\n"
    "       story-tool map\n"
    "       story-tool walk [N] [--seed S]\n";

// Exit code 2 keeps a bad command line apart from exit 1, which check and walk use for faults and
// failures.
int usage() {
  std::cerr << kUsage;
  return 2;
}

int check(const Story& story) {
  // The story is explored once, and the same facts feed both the fault list and the list of
  // unwritten targets.
  const StoryFacts facts = exploreStory(story);
  const std::vector<std::string> faults = storyFaults(story, facts);
  for (const std::string& fault : faults) std::cout << fault << "\n";
  // Unwritten targets are printed but not counted, so they neither raise the fault total nor
  // change the exit code.
  for (const auto& [id, from] : unwrittenTargets(story, facts)) {
    std::cout << "still to be written: \"" << id << "\", reached from";
    for (const std::string& scene : from) std::cout << " " << scene;
    std::cout << "\n";
  }
  // The noun follows the count: 1 gives "1 fault", 0 or 3 give "faults".
  std::cout << facts.scenes.size() << " scenes checked, " << faults.size() << (faults.size() == 1 ? " fault" : " faults")
            << "\n";
  return faults.empty() ? 0 : 1;
}

// A fresh folder for the walk's save file, on a memory file system where
// there is one (saving syncs the file to disk), removed afterwards.
class WalkFolder {
 public:
  // /dev/shm is used only when it is a directory and writable, otherwise the system temp folder;
  // mkdtemp fills in the XXXXXX in place, and on failure path_ stays empty, which walk treats as
  // an error.
  WalkFolder() {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0 ? shm
                                                                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "story-walk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~WalkFolder() {
    std::error_code ec;
    // The error_code overload keeps cleanup from throwing out of the destructor; a failed removal
    // is ignored.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  WalkFolder(const WalkFolder&) = delete;
  WalkFolder& operator=(const WalkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool number(std::string_view text, unsigned long& out) {
  // One to nine digits only, so stoul cannot overflow or throw: the largest accepted value is
  // 999999999, and "", "+5", "-1" and "1e3" are rejected.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  out = std::stoul(std::string(text));
  return true;
}

int walk(const Story& story, int argc, char** argv) {
  WalkOptions options;
  // Arguments after the command are read in any order, and a repeated option keeps its last value;
  // "--seed" without a valid number after it, a zero count or any other word ends in usage().
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    unsigned long value = 0;
    if (arg == "--seed" && i + 1 < argc && number(argv[i + 1], value)) {
      options.seed = value;
      ++i;
    } else if (number(arg, value) && value > 0) {
      options.playthroughs = static_cast<long>(value);
    } else {
      return usage();
    }
  }
  // The folder lives until walk returns, so the save file is removed only after the report is
  // printed.
  WalkFolder folder;
  if (folder.path().empty()) {
    std::cerr << "story-tool: no temporary folder for the save file\n";
    return 1;
  }
  options.folder = folder.path();

  // Time on this process's core, not on the wall clock.
  const std::clock_t started = std::clock();
  const WalkReport report = walkStory(story, options);
  const double seconds = static_cast<double>(std::clock() - started) / CLOCKS_PER_SEC;

  // At least 1 so that percentages and the mean never divide by zero; 25 of 200 playthroughs shows
  // as 12.5 %.
  const double all = static_cast<double>(std::max(report.playthroughs, 1L));
  auto row = [&](std::string_view what, long count, const std::string& note = "") {
    std::printf("  %-16s %8ld  %5.1f %%%s\n", std::string(what).c_str(), count, 100.0 * count / all, note.c_str());
  };
  std::printf("%ld playthroughs (one day each), seed %lu, %ld with dice mode; they ended:\n", report.playthroughs,
              options.seed, report.withDiceMode);
  // Endings come out in kAllEndings order, and those no playthrough reached are left out; kNone is
  // not listed.
  for (const Ending e : kAllEndings) {
    const auto it = report.endings.find(e);
    if (it != report.endings.end()) row(endingName(e), it->second);
  }
  if (report.frontierStops > 0) {
    std::string ids;
    for (const std::string& id : report.frontierScenes) ids += " " + id;
    row("unwritten scene", report.frontierStops, "  (still to be written:" + ids + ")");
  }
  if (report.outOfInput > 0) row("input ran out", report.outOfInput, "  (after " + std::to_string(options.maxTurns) + " lines)");
  std::string unvisited;
  for (const std::string& id : report.unvisited) unvisited += " " + id;
  std::printf("never visited:%s\n", unvisited.empty() ? " none" : unvisited.c_str());
  std::printf("turns (typed lines): mean %.1f, longest %ld\n", report.totalTurns / all, report.longestTurns);
  // With no measurable CPU time, the rate is shown as 0 rather than divided by zero.
  std::printf("%.0f playthroughs per second (%.2f s on one core)\n", seconds > 0 ? report.playthroughs / seconds : 0.0,
              seconds);
  for (const std::string& failure : report.failures) std::printf("FAILED %s\n", failure.c_str());
  return report.failures.empty() ? 0 : 1;
}

}  // namespace
}  // namespace mk

int main(int argc, char** argv) {
  if (argc < 2) return mk::usage();
  const std::string_view command = argv[1];
  // The story is built before the command is matched, so "check" and "map" with extra arguments
  // still build it and then end in usage().
  const mk::Story story = mk::wholeStory();
  if (command == "check" && argc == 2) return mk::check(story);
  if (command == "map" && argc == 2) {
    std::cout << mk::sceneMap(story, mk::exploreStory(story));
    return 0;
  }
  if (command == "walk") return mk::walk(story, argc, argv);
  return mk::usage();
}
