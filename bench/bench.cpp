// Benchmarks: how fast and how flat the scene loop runs, how many characters
// per second the screen model and the terminal display take, and what a long
// paste into the line input costs.
//
//   build/bench/mk_bench
//   build/bench/mk_bench --benchmark_filter=Memory   (peak RSS, 1,000 vs 1,000,000 rounds)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/screen.h"
#include "console/terminal_display.h"
#include "console/test_backend.h"
#include "console/utf8.h"
#include "shell/scene_loop.h"
#include "story/scene_kit.h"

namespace mk {
namespace {

// A scene that reads its prompt and hands every answer over to the global
// commands, which find no command in it and show the scene again: one round
// is two transfers (scene -> commands -> dispatch of the scene).
const std::string kLoopScene = "1";
long gSceneStarts = 0;

Transfer askAgain(Game& g) {
  ++gSceneStarts;
  g.state.currentScene = kLoopScene;
  prompt(g);
  return handOver(g, kLoopScene);
}

// Plays `rounds` rounds with a non-choice typed at every prompt; returns how
// often the scene was started.
long playRounds(long rounds) {
  gSceneStarts = 0;
  TestConsole tc;
  long typed = 0;
  tc.keys.setRefill([&](ScriptedKeyboard& keys) {
    if (typed++ >= rounds) return false;  // the input ends, and so does the game
    tc.display.clearText();               // the transcript is the test's, not the game's
    keys.line("x");
    return true;
  });
  SceneTable table;
  table.add(kLoopScene, askAgain);
  GameState state;
  runTransfers(tc.console, state, table, Transfer::enter(kLoopScene));
  return gSceneStarts;
}

long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Registered first, so that no other benchmark has raised the peak before.
void BM_TransferMemory(benchmark::State& state) {
  for (auto _ : state) {
    const long starts1k = playRounds(1000);
    const long after1k = peakRssKb();
    const long starts1M = playRounds(1000000);
    const long after1M = peakRssKb();
    // The last start meets the end of input.
    if (starts1k != 1001 || starts1M != 1000001) state.SkipWithError("the loop did not play every round");
    state.counters["scene_starts_1M"] = static_cast<double>(starts1M);
    state.counters["peak_rss_1k_kB"] = static_cast<double>(after1k);
    state.counters["peak_rss_1M_kB"] = static_cast<double>(after1M);
    state.counters["growth_kB"] = static_cast<double>(after1M - after1k);
    if (after1M - after1k > 1024) state.SkipWithError("peak RSS grew by more than 1 MB");
  }
}
BENCHMARK(BM_TransferMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Transfers(benchmark::State& state) {
  const long rounds = state.range(0);
  for (auto _ : state) playRounds(rounds);
  state.SetItemsProcessed(state.iterations() * rounds * 2);  // transfers
}
BENCHMARK(BM_Transfers)->Arg(1000)->Unit(benchmark::kMillisecond);

// German narration with line ends, long enough to wrap and to scroll.
std::string narration() {
  std::string text;
  for (int i = 0; i < 20; ++i) {
    text += "Du tastest im Halbdunkel nach dem Wecker, erwischst erst das Wasserglas, dann ";
    text += "die Nachttischkante und schließlich ihn. Größer wird die Stille nicht.\n";
  }
  return text;
}

void printThrough(benchmark::State& state, Screen& screen) {
  const std::string text = narration();
  const auto chars = static_cast<std::int64_t>(decodeUtf8(text).size());
  for (auto _ : state) {
    screen.setForeground(state.iterations() % 2 ? kLightGrey : kLightGreen);
    screen.print(text);
    screen.flush();
  }
  state.SetItemsProcessed(state.iterations() * chars);
}

void BM_ScreenPrint(benchmark::State& state) {
  Screen screen(25);
  printThrough(state, screen);
}
BENCHMARK(BM_ScreenPrint);

// The same through the terminal display, its escape sequences written to
// /dev/null.
void BM_TerminalDisplayPrint(benchmark::State& state) {
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  {
    TerminalDisplay display(fd, 25);
    Screen screen(25, &display);
    printThrough(state, screen);
  }
  ::close(fd);
}
BENCHMARK(BM_TerminalDisplayPrint);

// A paste of range(0) characters into the line input at the bottom row,
// echoed through the terminal display into a file: the bytes it costs per
// character stay flat however long the paste.
void BM_PasteEcho(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  std::string paste;
  for (std::size_t i = 0; i < length; ++i) paste += static_cast<char>('a' + i % 26);
  off_t bytes = 0;
  for (auto _ : state) {
    std::FILE* file = std::tmpfile();
    {
      VirtualClock clock;
      ScriptedKeyboard keys(clock);
      TerminalDisplay display(fileno(file), 25);
      Console console(display, keys, clock, 25);
      console.moveCursor(25, 1);
      keys.line(paste);
      benchmark::DoNotOptimize(console.readLine("> ", false));
      console.flush();
    }
    bytes = ::lseek(fileno(file), 0, SEEK_END);
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(length));
  state.counters["bytes_written"] = static_cast<double>(bytes);
  state.counters["bytes_per_char"] = static_cast<double>(bytes) / static_cast<double>(length);
}
BENCHMARK(BM_PasteEcho)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mk

BENCHMARK_MAIN();
