// How the cost of OrderDeepestFirst grows with the number of folders, on
// trees shaped like temporary folders: up to ten sub-folders per folder,
// breadth first, with random names of the kind mkdtemp gives.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/folder_tree.h"

namespace {

std::vector<std::string> OrdinaryTree(std::size_t count) {
  const std::string root = "/home/user/.cache/tmp";
  std::vector<std::string> list;
  list.reserve(count);
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto name = [&state] {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out = "tmp.";
    for (int i = 0; i < 6; ++i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      out += kChars[(state >> 33) % (sizeof kChars - 1)];
    }
    return out;
  };
  for (int i = 0; i < 10 && list.size() < count; ++i) list.push_back(root + "/" + name());
  for (std::size_t parent = 0; list.size() < count; ++parent) {
    for (int i = 0; i < 10 && list.size() < count; ++i) list.push_back(list[parent] + "/" + name());
  }
  return list;
}

void BM_OrderDeepestFirst(benchmark::State& state) {
  const std::vector<std::string> collected = OrdinaryTree(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> list = collected;
    state.ResumeTiming();
    sweepling::OrderDeepestFirst(list, "/home/user/.cache/tmp");
    benchmark::DoNotOptimize(list.data());
  }
  state.SetComplexityN(state.range(0));
  // Seconds per folder: flat when the cost grows linearly.
  state.counters["per_folder"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A chain of folders inside each other, `depth` deep with names `length`
// bytes long: the listed paths' bytes grow with depth², which the ordering's
// time should follow, not depth³.
void BM_OrderChain(benchmark::State& state) {
  const std::string root = "/home/user/.cache/tmp";
  const auto depth = static_cast<std::size_t>(state.range(0));
  const std::string name(static_cast<std::size_t>(state.range(1)), 'd');
  std::vector<std::string> collected;
  std::string path = root;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < depth; ++i) {
    path += "/" + name;
    collected.push_back(path);
    bytes += path.size();
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> list = collected;
    state.ResumeTiming();
    sweepling::OrderDeepestFirst(list, root);
    benchmark::DoNotOptimize(list.data());
  }
  // Seconds per listed byte: flat when the cost grows linearly with them.
  state.counters["per_MB"] = benchmark::Counter(
      static_cast<double>(bytes) / (1024 * 1024),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["listed_MB"] = static_cast<double>(bytes) / (1024 * 1024);
}

BENCHMARK(BM_OrderChain)
    ->Args({2'000, 1})
    ->Args({4'000, 1})
    ->Args({10'000, 1})
    ->Args({250, 255})
    ->Args({500, 255})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_OrderDeepestFirst)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
