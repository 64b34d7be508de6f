// Start-up: what a run of the game to the end of empty input costs, beside a
// bare process (/bin/true) started the same way, one after the other so that
// both see the same machine. The ratio is the figure to watch; the game aims
// at most 1.5 times a bare process. Wall-clock time is what the player
// waits; the processor time the runs took (user and system) is the steadier
// figure on a busy machine.
//
//   build/bench/mk_bench --benchmark_filter=StartUp
//   MK_BENCH_GAME=/path/to/other/mondkieselruf build/bench/mk_bench --benchmark_filter=StartUp

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace mk {
namespace {

struct Run {
  double wallSeconds = -1;  // -1: it could not run, or did not end with status 0
  double cpuSeconds = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs `program` without arguments, standard input and output on /dev/null.
Run timeRun(const char* program) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  char* const argv[] = {const_cast<char*>(program), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program, &files, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&files);
  Run run;
  if (failed != 0) return run;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return run;
}

void BM_StartUp(benchmark::State& state) {
  const char* game = std::getenv("MK_BENCH_GAME");
  if (game == nullptr || *game == '\0') game = MK_GAME_BINARY;
  Run gameTotal{0, 0}, bareTotal{0, 0};
  for (auto _ : state) {
    const Run g = timeRun(game);
    const Run b = timeRun("/bin/true");
    if (g.wallSeconds < 0 || b.wallSeconds < 0) {
      state.SkipWithError("a run failed");
      return;
    }
    gameTotal.wallSeconds += g.wallSeconds;
    gameTotal.cpuSeconds += g.cpuSeconds;
    bareTotal.wallSeconds += b.wallSeconds;
    bareTotal.cpuSeconds += b.cpuSeconds;
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["game_us"] = gameTotal.wallSeconds / runs * 1e6;
  state.counters["true_us"] = bareTotal.wallSeconds / runs * 1e6;
  state.counters["ratio"] = gameTotal.wallSeconds / bareTotal.wallSeconds;
  state.counters["game_cpu_us"] = gameTotal.cpuSeconds / runs * 1e6;
  state.counters["true_cpu_us"] = bareTotal.cpuSeconds / runs * 1e6;
  state.counters["cpu_ratio"] = gameTotal.cpuSeconds / bareTotal.cpuSeconds;
}
BENCHMARK(BM_StartUp)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mk
