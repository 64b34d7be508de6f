// Random playthroughs of the whole story, as `story-tool walk` plays them:
// how many per second, and whether memory stays flat over a long run.
//
//   build/bench/mk_bench --benchmark_filter=Walk

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/story_walk.h"

namespace mk {
namespace {

// Resident memory now, in kB.
long residentKb() {
  // The second field of /proc/self/statm is the resident size in pages; if the file cannot be
  // opened or read, the result is 0 kB.
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // Pages to kB, e.g. 3000 pages × 4096 bytes / 1024 = 12000 kB.
  return resident * ::sysconf(_SC_PAGESIZE) / 1024;
}

WalkReport walk(const Story& story, long playthroughs, const std::filesystem::path& folder) {
  WalkOptions options;
  options.playthroughs = playthroughs;
  // Every call passes seed 1, so each iteration is handed identical options.
  options.seed = 1;
  options.folder = folder;
  return walkStory(story, options);
}

std::filesystem::path walkFolder() {
  const std::filesystem::path shm = "/dev/shm";
  // /dev/shm is used when it exists, otherwise the system temp directory; the process id in the
  // name keeps simultaneous benchmark processes in separate folders.
  const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  const std::filesystem::path folder = base / ("mk-walk-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_Walk(benchmark::State& state) {
  const Story story = wholeStory();
  const std::filesystem::path folder = walkFolder();
  const long playthroughs = state.range(0);
  for (auto _ : state) {
    const WalkReport report = walk(story, playthroughs, folder);
    // Only the first failure is shown, and the loop still runs its remaining iterations.
    if (!report.failures.empty()) state.SkipWithError(report.failures.front().c_str());
  }
  std::filesystem::remove_all(folder);
  state.SetItemsProcessed(state.iterations() * playthroughs);  // playthroughs per second
}
BENCHMARK(BM_Walk)->Arg(1000)->Unit(benchmark::kMillisecond);

// Resident memory after 1,000 and after 20,000 more playthroughs.
void BM_WalkMemory(benchmark::State& state) {
  const Story story = wholeStory();
  const std::filesystem::path folder = walkFolder();
  for (auto _ : state) {
    // The first 1,000 playthroughs set the baseline, so memory taken once at the start does not
    // count as growth.
    walk(story, 1000, folder);
    const long after1k = residentKb();
    walk(story, 20000, folder);
    const long after20k = residentKb();
    state.counters["rss_1k_kB"] = static_cast<double>(after1k);
    state.counters["rss_20k_kB"] = static_cast<double>(after20k);
    // The limit is 1024 kB. Because this is current resident memory, not the peak, the growth can
    // also come out negative.
    if (after20k - after1k > 1024) state.SkipWithError("resident memory grew by more than 1 MB");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WalkMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mk
