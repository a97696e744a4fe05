// Measures the statistics scan against `du -sb` and a full clear against
// `rm -rf` of an identical copy, in the same run, on the same file system,
// with warm caches. Every side runs as a child process, so process start-up
// is paid on both sides alike.
//
//   sweepling_bench_fs compare --scratch DIR [--files N] [--folders N] [--runs N]
//   sweepling_bench_fs scan DIR      (what the comparison times)
//   sweepling_bench_fs clear DIR
//   sweepling_bench_fs build DIR FILES FOLDERS   (a tree to profile with)
//   sweepling_bench_fs chains --scratch DIR [--runs N] [--rows DEPTHxLENGTH,...]
//     chains of folders inside each other: the clear against `rm -rf`, its
//     peak memory, and how much of it the ordering takes
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/clear.h"
#include "engine/folder_tree.h"
#include "engine/stats.h"
#include "platform/in_use.h"
#include "platform/system.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs `argv` with its output discarded; returns the wall time in seconds.
double Run(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error));
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " " + argv.back() + " failed");
  }
  return seconds;
}

// Runs `argv` like Run; also gives the child's peak resident memory.
double RunMeasured(const std::vector<std::string>& argv, long& peak_kb) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error));
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(argv[0] + " " + argv.back() + " failed");
  }
  peak_kb = usage.ru_maxrss;
  return seconds;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// `folders` folders (a tenth at the first level, the rest nine below each),
// `files` files spread evenly over them, sizes 0 to 1023 bytes.
std::uint64_t BuildTree(const std::string& root, int files, int folders) {
  fs::create_directories(root);
  std::vector<std::string> dirs;
  const int top = std::max(1, folders / 10);
  char name[64];
  for (int i = 0; i < top; ++i) {
    std::snprintf(name, sizeof name, "/dir-%04d", i);
    dirs.push_back(root + name);
  }
  for (int i = 0; static_cast<int>(dirs.size()) < folders; ++i) {
    std::snprintf(name, sizeof name, "/sub-%d", i / top);
    dirs.push_back(dirs[static_cast<std::size_t>(i % top)] + name);
  }
  for (const std::string& d : dirs) fs::create_directory(d);
  const std::string data(1024, 'b');
  std::uint64_t bytes = 0;
  for (int i = 0; i < files; ++i) {
    std::snprintf(name, sizeof name, "/file-%06d.tmp", i);
    const std::string path = dirs[static_cast<std::size_t>(i) % dirs.size()] + name;
    const std::size_t size = (static_cast<std::size_t>(i) * 7919u) % 1024u;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, data.data(), size) != static_cast<ssize_t>(size)) {
      throw std::runtime_error("cannot write " + path);
    }
    close(fd);
    bytes += size;
  }
  return bytes;
}

std::string FileSystemName(const std::string& path) {
  struct statfs sf {};
  if (statfs(path.c_str(), &sf) != 0) return "unknown";
  switch (static_cast<unsigned long>(sf.f_type)) {
    case 0xEF53:
      return "ext4";
    case 0x01021994:
      return "tmpfs";
    case 0x9123683E:
      return "btrfs";
    case 0x58465342:
      return "xfs";
    case 0x794C7630:
      return "overlayfs";
    default: {
      char hex[32];
      std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(sf.f_type));
      return hex;
    }
  }
}

int Compare(const std::string& scratch, int files, int folders, int runs) {
  const std::string self = SelfPath();
  const std::string tree = fs::absolute(scratch).string() + "/tree";
  const std::string copy = fs::absolute(scratch).string() + "/copy";
  fs::remove_all(tree);
  fs::remove_all(copy);
  std::printf("Building %d files in %d folders under %s ...\n", files, folders, scratch.c_str());
  std::fflush(stdout);
  const std::uint64_t bytes = BuildTree(tree, files, folders);
  Run({"sync"});

  const sweepling::FolderStats stats =
      sweepling::RefreshStats(tree, sweepling::platform::LocaleSeparators{});
  if (stats.files != files || stats.folders != folders ||
      stats.bytes != static_cast<double>(bytes)) {
    std::fprintf(stderr, "the scan disagrees with the tree: %s, %.0f bytes\n",
                 stats.contents_text.c_str(), stats.bytes);
    return 1;
  }

  // Scan: warm both, then alternate.
  Run({"du", "-sb", tree});
  Run({self, "scan", tree});
  std::vector<double> du, scan, scan_ratio;
  for (int r = 0; r < runs; ++r) {
    const double d = Run({"du", "-sb", tree});
    const double s = Run({self, "scan", tree});
    du.push_back(d);
    scan.push_back(s);
    scan_ratio.push_back(s / d);
  }

  // Clear: each side gets a fresh copy, written back to disk first.
  std::vector<double> rm, clear, clear_ratio;
  const auto fresh_copy = [&] {
    Run({"cp", "-a", tree, copy});
    Run({"sync"});
    Run({"du", "-sb", copy});  // warm its metadata like the tree's
  };
  for (int r = 0; r < runs; ++r) {
    fresh_copy();
    const double m = Run({"rm", "-rf", copy});
    fresh_copy();
    const double c = Run({self, "clear", copy});
    fs::remove_all(copy);
    rm.push_back(m);
    clear.push_back(c);
    clear_ratio.push_back(c / m);
  }

  std::vector<double> snapshot;
  for (int r = 0; r < runs; ++r) {
    const Clock::time_point start = Clock::now();
    const sweepling::platform::InUseSnapshot in_use =
        sweepling::platform::InUseSnapshot::Take(tree);
    snapshot.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  fs::remove_all(tree);

  utsname un{};
  uname(&un);
  std::printf("Machine: %u cores, %s file system, Linux %s\n", std::thread::hardware_concurrency(),
              FileSystemName(scratch).c_str(), un.release);
  std::printf("Tree: %d files in %d folders, %llu bytes; medians of %d runs\n", files, folders,
              static_cast<unsigned long long>(bytes), runs);
  std::printf("  scan   (RefreshStats)  %8.3f s   du -sb  %8.3f s   ratio %.2f  (target <= 1.30)\n",
              Median(scan), Median(du), Median(scan_ratio));
  std::printf("  clear  (ClearFolder)   %8.3f s   rm -rf  %8.3f s   ratio %.2f  (target <= 1.25)\n",
              Median(clear), Median(rm), Median(clear_ratio));
  std::printf("  in-use snapshot, part of each clear: %.2f ms\n", Median(snapshot) * 1000);
  return 0;
}

// `depth` folders inside each other below `root`, each named `length` times
// "d", made relative to the one above so that no path is ever spelled out.
void BuildChain(const std::string& root, int depth, int length) {
  fs::create_directories(root);
  const std::string name(static_cast<std::size_t>(length), 'd');
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; i < depth && fd >= 0; ++i) {
    if (mkdirat(fd, name.c_str(), 0755) != 0) throw std::runtime_error("cannot build the chain");
    const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    fd = next;
  }
  if (fd < 0) throw std::runtime_error("cannot build the chain");
  close(fd);
}

// The folder list a clear of such a chain collects, as CollectFolders gives it.
std::vector<std::string> ChainList(const std::string& root, int depth, int length) {
  std::vector<std::string> list;
  list.reserve(static_cast<std::size_t>(depth));
  std::string path = root;
  for (int i = 0; i < depth; ++i) {
    path += "/" + std::string(static_cast<std::size_t>(length), 'd');
    list.push_back(path);
  }
  return list;
}

int Chains(const std::string& scratch, int runs, const std::string& rows) {
  const std::string self = SelfPath();
  const std::string tree = fs::absolute(scratch).string() + "/chain";
  std::printf("Chains of folders under %s (%s file system); medians of %d runs\n", scratch.c_str(),
              FileSystemName(scratch).c_str(), runs);
  std::printf("  %-13s %10s %10s %7s %10s %10s %12s %12s\n", "depth x name", "clear s", "rm -rf s",
              "ratio", "order s", "other s", "clear peak", "listed paths");
  std::size_t at = 0;
  while (at < rows.size()) {
    const std::size_t comma = std::min(rows.find(',', at), rows.size());
    const std::string row = rows.substr(at, comma - at);
    at = comma + 1;
    const std::size_t x = row.find('x');
    if (x == std::string::npos) throw std::runtime_error("a row is DEPTHxLENGTH: " + row);
    const int depth = std::atoi(row.c_str());
    const int length = std::atoi(row.c_str() + x + 1);

    std::vector<double> clear, rm, ratio, order;
    long peak_kb = 0;
    for (int r = 0; r < runs; ++r) {
      fs::remove_all(tree);
      BuildChain(tree, depth, length);
      Run({"sync"});
      const double m = Run({"rm", "-rf", tree});
      BuildChain(tree, depth, length);
      Run({"sync"});
      long peak = 0;
      const double c = RunMeasured({self, "clear", tree}, peak);
      peak_kb = std::max(peak_kb, peak);
      clear.push_back(c);
      rm.push_back(m);
      ratio.push_back(c / m);

      std::vector<std::string> list = ChainList(tree, depth, length);
      const Clock::time_point start = Clock::now();
      sweepling::OrderDeepestFirst(list, tree);
      order.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    fs::remove_all(tree);
    std::uint64_t listed = 0;
    for (const std::string& p : ChainList(tree, depth, length)) listed += p.size();
    std::printf("  %-13s %10.3f %10.3f %7.2f %10.3f %10.3f %9.1f MB %9.1f MB\n", row.c_str(),
                Median(clear), Median(rm), Median(ratio), Median(order),
                Median(clear) - Median(order), static_cast<double>(peak_kb) / 1024,
                static_cast<double>(listed) / (1024 * 1024));
    std::fflush(stdout);
  }
  std::printf("  (target: clear within 3x of rm -rf; \"other\" is the clear less its ordering)\n");
  return 0;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: sweepling_bench_fs compare --scratch DIR [--files N] [--folders N] [--runs N]\n"
      "       sweepling_bench_fs scan|clear DIR\n"
      "       sweepling_bench_fs build DIR FILES FOLDERS\n"
      "       sweepling_bench_fs chains --scratch DIR [--runs N] [--rows DEPTHxLENGTH,...]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "scan") == 0) {
      const sweepling::FolderStats stats =
          sweepling::RefreshStats(argv[2], sweepling::platform::LocaleSeparators{});
      std::printf("%s\n%s\n", stats.contents_text.c_str(), stats.space_text.c_str());
      return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "clear") == 0) {
      sweepling::NullProgress progress;
      std::printf("%.0f\n", sweepling::ClearFolder(argv[2], progress));
      return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "build") == 0) {
      std::printf("%llu bytes\n", static_cast<unsigned long long>(
                                      BuildTree(argv[2], std::atoi(argv[3]), std::atoi(argv[4]))));
      return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "chains") == 0) {
      std::string scratch;
      std::string rows = "2000x1,4000x1,250x255,500x255,10000x1";
      int runs = 3;
      for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--scratch")
          scratch = argv[i + 1];
        else if (flag == "--runs")
          runs = std::atoi(argv[i + 1]);
        else if (flag == "--rows")
          rows = argv[i + 1];
        else
          return Usage();
      }
      if (scratch.empty() || runs <= 0) return Usage();
      return Chains(scratch, runs, rows);
    }
    if (argc >= 2 && std::strcmp(argv[1], "compare") == 0) {
      std::string scratch;
      int files = 100'000, folders = 1'000, runs = 5;
      for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--scratch")
          scratch = argv[i + 1];
        else if (flag == "--files")
          files = std::atoi(argv[i + 1]);
        else if (flag == "--folders")
          folders = std::atoi(argv[i + 1]);
        else if (flag == "--runs")
          runs = std::atoi(argv[i + 1]);
        else
          return Usage();
      }
      if (scratch.empty() || files <= 0 || folders <= 0 || runs <= 0) return Usage();
      return Compare(scratch, files, folders, runs);
    }
    return Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sweepling_bench_fs: %s\n", e.what());
    return 1;
  }
}
