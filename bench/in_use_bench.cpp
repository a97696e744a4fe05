// The in-use snapshot's cost, beside the clear it protects.
//
// The snapshot reads every process the machine runs, so its cost depends on
// the machine, not on the tree: each result carries the process count it was
// measured with. snapshot_share is the snapshot's time over a full clear of
// 100,000 files in 1,000 folders, both measured in the same run (the clear's
// own time includes the one snapshot it takes). The last benchmark repeats
// this on a busier machine: 1,000 more processes and 1,000 more mounts, the
// mount table copied into a number of container-like mount namespaces.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/clear.h"
#include "platform/in_use.h"
#include "wide_tree.h"

#ifndef SWEEPLING_BENCH_SCRATCH
#error "SWEEPLING_BENCH_SCRATCH must name a folder in the build tree"
#endif

namespace {

namespace fs = std::filesystem;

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

double MountCount() {
  std::ifstream table("/proc/self/mountinfo");
  double count = 0;
  for (std::string line; std::getline(table, line);) ++count;
  return count;
}

// `remove_root` false keeps the emptied root for the next run: the busy
// machine's volumes below it are bind mounts' sources.
void ClearBesideSnapshot(benchmark::State& state, bool remove_root) {
  const std::string root = BenchRoot();
  sweepling::NullProgress sink;
  double clear_seconds = 0;
  double snapshot_seconds = 0;
  std::size_t pinned = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sweepling::bench::BuildWideTree(root);
    ::sync();
    // The snapshot alone, under the same conditions as the clear that
    // follows; it does not count towards the clear's time.
    const auto before = std::chrono::steady_clock::now();
    const sweepling::platform::InUseSnapshot snapshot =
        sweepling::platform::InUseSnapshot::Take(root);
    snapshot_seconds += Seconds(std::chrono::steady_clock::now() - before);
    pinned = snapshot.pinned_folders();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(sweepling::ClearFolder(root, sink));
    clear_seconds += Seconds(std::chrono::steady_clock::now() - start);
  }
  state.counters["processes"] = ProcessCount();
  state.counters["mounts"] = MountCount();
  state.counters["pinned"] = static_cast<double>(pinned);
  state.counters["snapshot_ms"] = 1000 * snapshot_seconds / static_cast<double>(state.iterations());
  state.counters["snapshot_share"] = clear_seconds > 0 ? snapshot_seconds / clear_seconds : 0;
  if (remove_root) fs::remove_all(root);
}

void BM_ClearFolder100kBesideSnapshot(benchmark::State& state) { ClearBesideSnapshot(state, true); }
BENCHMARK(BM_ClearFolder100kBesideSnapshot)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 more mounts, made once in a mount namespace of this benchmark's own
// (nothing propagates out, and the mounts end with it): bind mounts of a
// folder on the root's file system, which the snapshot must compare with the
// root one by one. Ten of them have their source below the root, as a
// container's volumes would. Needs root; empty, or why not.
std::string MakeMounts(int count) {
  static const std::string problem = [count]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return "making mounts needs root (unshare -m)";
    }
    const std::string base = std::string(SWEEPLING_BENCH_SCRATCH) + "/busy";
    fs::create_directories(base + "/source");
    for (int i = 0; i < count; ++i) {
      const std::string target = base + "/m" + std::to_string(i);
      fs::create_directories(target);
      std::string source = base + "/source";
      if (i % 100 == 0) {
        source = BenchRoot() + "/volume" + std::to_string(i);
        fs::create_directories(source);
      }
      if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return "bind mounts are not permitted here";
      }
    }
    return {};
  }();
  return problem;
}

// `count` more processes that wait until the object goes; the first
// `namespaces` of them each take a mount namespace of their own, a copy of
// this one's table, as a container's first process does.
class Processes {
 public:
  Processes(int count, int namespaces) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    release_ = fds[1];
    for (int i = 0; i < count; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(fds[1]);
        if (i < namespaces) (void)::unshare(CLONE_NEWNS);
        char byte;
        (void)!::read(fds[0], &byte, 1);
        ::_exit(0);
      }
      if (pid > 0) children_.push_back(pid);
    }
    ::close(fds[0]);
  }
  ~Processes() {
    if (release_ >= 0) ::close(release_);
    for (const pid_t pid : children_) ::waitpid(pid, nullptr, 0);
  }
  Processes(const Processes&) = delete;
  Processes& operator=(const Processes&) = delete;

 private:
  std::vector<pid_t> children_;
  int release_ = -1;
};

void BM_ClearFolder100kBesideSnapshotBusyMachine(benchmark::State& state) {
  if (const std::string problem = MakeMounts(1000); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const int namespaces = static_cast<int>(state.range(0));
  const Processes processes(1000, namespaces);
  state.counters["namespaces"] = namespaces;
  ClearBesideSnapshot(state, false);
}
// Last: it moves this process into a mount namespace with 1,000 more mounts.
BENCHMARK(BM_ClearFolder100kBesideSnapshotBusyMachine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(0)
    ->Arg(10);

}  // namespace

BENCHMARK_MAIN();
