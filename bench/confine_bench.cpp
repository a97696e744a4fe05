// What the kernel's confinement of a clear (Landlock) costs: the clear of
// 100,000 files in 1,000 folders, confined and unconfined in turn in the
// same run (the unconfined one with the probe made to answer "none", as on
// a kernel without Landlock). confined_ratio is the confined clears' time
// over the unconfined ones'; confined_cpu_ratio the same for the processor
// time all threads spent (user and system), which a busy machine disturbs
// less than the wall clock. A kernel without Landlock gives a ratio of
// clears that are both unconfined, and says so in `abi` (0).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/clear.h"
#include "platform/in_use.h"
#include "platform/posix/landlock.h"
#include "wide_tree.h"

#ifndef SWEEPLING_BENCH_SCRATCH
#error "SWEEPLING_BENCH_SCRATCH must name a folder in the build tree"
#endif

namespace {

namespace fs = std::filesystem;

// The processor time this process has spent, user and system, in seconds.
double ProcessorSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Spent {
  double wall = 0;
  double cpu = 0;
};

// One clear of a fresh tree; `confined` false makes the probe answer
// "none" for it.
void TimedClear(const std::string& root, bool confined, Spent& spent) {
  sweepling::bench::BuildWideTree(root);
  ::sync();
  sweepling::platform::posix::SetLandlockAbiForTesting(confined ? -1 : 0);
  sweepling::NullProgress sink;
  const double cpu = ProcessorSeconds();
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(sweepling::ClearFolder(root, sink));
  spent.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  spent.cpu += ProcessorSeconds() - cpu;
  sweepling::platform::posix::SetLandlockAbiForTesting(-1);
}

void BM_ClearFolder100kConfinedAgainstUnconfined(benchmark::State& state) {
  const std::string root = std::string(SWEEPLING_BENCH_SCRATCH) + "/confine-root";
  fs::create_directories(root);
  Spent confined;
  Spent unconfined;
  for (auto _ : state) {
    // In turn, each side once first, so that neither always meets a cache
    // the other warmed.
    TimedClear(root, false, unconfined);
    TimedClear(root, true, confined);
    TimedClear(root, true, confined);
    TimedClear(root, false, unconfined);
  }
  const double clears = 2.0 * static_cast<double>(state.iterations());
  state.counters["abi"] = sweepling::platform::posix::LandlockAbi();
  state.counters["confined_ms"] = 1000 * confined.wall / clears;
  state.counters["unconfined_ms"] = 1000 * unconfined.wall / clears;
  state.counters["confined_ratio"] = unconfined.wall > 0 ? confined.wall / unconfined.wall : 0;
  state.counters["confined_cpu_ratio"] = unconfined.cpu > 0 ? confined.cpu / unconfined.cpu : 0;
  fs::remove_all(root);
}
BENCHMARK(BM_ClearFolder100kConfinedAgainstUnconfined)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
