// The in-use snapshot's cost, beside the clear it protects.
//
// The snapshot reads every process the machine runs, so its cost depends on
// the machine, not on the tree: each result carries the process count it was
// measured with. snapshot_share is the snapshot's time over a full clear of
// 100,000 files in 1,000 folders, both measured in the same run (the clear's
// own time includes the one snapshot it takes).
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/clear.h"
#include "platform/in_use.h"

#ifndef SWEEPLING_BENCH_SCRATCH
#error "SWEEPLING_BENCH_SCRATCH must name a folder in the build tree"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 1000;
constexpr int kFilesPerFolder = 100;

double ProcessCount() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) ++count;
  }
  return count;
}

std::string BenchRoot() {
  const std::string root = std::string(SWEEPLING_BENCH_SCRATCH) + "/in-use-root";
  fs::create_directories(root);
  return root;
}

// 1,000 folders ten to a level-one folder, 100 small files in each.
void BuildTree(const std::string& root) {
  std::string path;
  for (int folder = 0; folder < kFolders; ++folder) {
    path = root + "/d" + std::to_string(folder / 10);
    if (folder % 10 == 0) fs::create_directory(path);
    path += "/e" + std::to_string(folder % 10);
    fs::create_directory(path);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      const std::string name = path + "/f" + std::to_string(file);
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) continue;
      (void)!::write(fd, "0123456789abcdef", static_cast<std::size_t>(file % 16) + 1);
      ::close(fd);
    }
  }
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_InUseSnapshot(benchmark::State& state) {
  const std::string root = BenchRoot();
  std::size_t pairs = 0;
  for (auto _ : state) {
    const sweepling::platform::InUseSnapshot snapshot =
        sweepling::platform::InUseSnapshot::Take(root);
    pairs = snapshot.size();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["processes"] = ProcessCount();
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_InUseSnapshot)->Unit(benchmark::kMillisecond);

void BM_ClearFolder100kBesideSnapshot(benchmark::State& state) {
  const std::string root = BenchRoot();
  sweepling::NullProgress sink;
  double clear_seconds = 0;
  double snapshot_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BuildTree(root);
    ::sync();
    // The snapshot alone, under the same conditions as the clear that
    // follows; it does not count towards the clear's time.
    const auto before = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sweepling::platform::InUseSnapshot::Take(root).size());
    snapshot_seconds += Seconds(std::chrono::steady_clock::now() - before);
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sweepling::ClearFolder(root, sink));
    clear_seconds += Seconds(std::chrono::steady_clock::now() - start);
  }
  state.counters["processes"] = ProcessCount();
  state.counters["snapshot_ms"] = 1000 * snapshot_seconds / static_cast<double>(state.iterations());
  state.counters["snapshot_share"] = clear_seconds > 0 ? snapshot_seconds / clear_seconds : 0;
  fs::remove_all(root);
}
BENCHMARK(BM_ClearFolder100kBesideSnapshot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
