// Measures the statistics scan and the clear against the usual tools, in the
// same run, on the same file system, each side on a freshly built identical
// tree with warm metadata. Every side runs as a child process, so that
// process start-up is paid alike and each one's peak memory can be read.
// What counts are the ratios of medians, never the absolute times.
//
//   sweepling_bench_fs compare --scratch DIR [--suite NAME] [--runs N]
//       suites: parallel (default; 100,000 files wide and deep, one flat
//       folder), large (1,000,000 files wide and deep), flat-large
//       (1,000,000 files in one folder), flat (100,000 files in one folder)
//   sweepling_bench_fs scan|clear DIR [THREADS]   (what the comparison times)
//   sweepling_bench_fs build DIR SHAPE FILES      (a tree to profile with)
//       shapes: wide, deep, flat, chain-DEPTHxNAMELENGTH
//   sweepling_bench_fs chains --scratch DIR [--runs N] [--rows DEPTHxLENGTH,...]
//     chains of folders inside each other: the clear against `rm -rf`, its
//     peak memory, and what ordering the chain's folder list takes (the
//     preview orders it, and so does a clear on Windows)
//   sweepling_bench_fs program PROGRAM --scratch DIR [--sizes N,...]
//                      [--shapes wide,deep] [--flat N] [--runs N]
//     the built program itself: its start (/Clean of an empty folder,
//     --version), --dry-run beside the scan, du and gdu, and /Clean beside
//     the xargs lines and rm -rf, each with its peak memory (defaults:
//     10,000 and 100,000 files wide and deep, 200,000 in one folder, 5 runs)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/clear.h"
#include "engine/folder_tree.h"
#include "engine/stats.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/locale.h"
#include "run_timed.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string SelfPath() { return fs::read_symlink("/proc/self/exe").string(); }

using sweepling::bench::Median;
using sweepling::bench::Timing;

// Runs `argv` with its output discarded.
Timing Run(const std::vector<std::string>& argv) { return sweepling::bench::RunTimed(argv); }

struct Shape {
  std::string name;  // wide, deep, flat, chain
  int files = 0;
  int depth = 0;        // chains
  int name_length = 0;  // chains
};

Shape ParseShape(const std::string& text, int files) {
  Shape s{text, files};
  if (text.rfind("chain-", 0) == 0) {
    s.name = "chain";
    if (std::sscanf(text.c_str() + 6, "%dx%d", &s.depth, &s.name_length) != 2 || s.depth <= 0 ||
        s.name_length <= 0 || s.name_length > 255) {
      throw std::runtime_error("bad chain shape " + text);
    }
    s.files = s.depth;
  } else if (text != "wide" && text != "deep" && text != "flat") {
    throw std::runtime_error("unknown shape " + text);
  }
  return s;
}

std::string Label(const Shape& s) {
  char text[96];
  if (s.name == "chain") {
    std::snprintf(text, sizeof text, "chain %d deep, names of %d", s.depth, s.name_length);
  } else {
    std::snprintf(text, sizeof text, "%d files %s", s.files, s.name.c_str());
  }
  return text;
}

void WriteFile(int dir, const char* name, std::size_t size, const std::string& data) {
  const int fd = openat(dir, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, data.data(), size) != static_cast<ssize_t>(size)) {
    throw std::runtime_error(std::string("cannot write ") + name);
  }
  close(fd);
}

// The trees of the comparisons. Small files (0 to 1023 bytes) spread evenly
// over N/100 folders: "wide" puts a tenth of them at the first level and
// nine below each; "deep" puts them in chains 100 folders deep. "flat" is
// one folder; "chain" one chain of folders, one file in each. Built by
// several threads, so that each side of a comparison gets a fresh tree
// quickly. Returns the bytes written.
std::uint64_t BuildTree(const std::string& root, const Shape& shape) {
  fs::create_directories(root);
  const std::string data(1024, 'b');
  if (shape.name == "chain") {
    // Relative to descriptors: the path may go past PATH_MAX.
    const std::string name(static_cast<std::size_t>(shape.name_length), 'c');
    int parent = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; level < shape.depth && parent >= 0; ++level) {
      if (mkdirat(parent, name.c_str(), 0755) != 0) throw std::runtime_error("mkdir failed");
      const int child = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      close(parent);
      parent = child;
      if (parent >= 0) WriteFile(parent, "f", 100, data);
    }
    if (parent < 0) throw std::runtime_error("cannot build the chain");
    close(parent);
    return 100ull * static_cast<std::uint64_t>(shape.depth);
  }

  std::vector<std::string> dirs;
  char name[64];
  if (shape.name == "flat") {
    dirs.push_back(root);
  } else if (shape.name == "wide") {
    const int folders = std::max(1, shape.files / 100);
    const int top = std::max(1, folders / 10);
    for (int i = 0; i < top; ++i) {
      std::snprintf(name, sizeof name, "/dir-%04d", i);
      dirs.push_back(root + name);
    }
    for (int i = 0; static_cast<int>(dirs.size()) < folders; ++i) {
      std::snprintf(name, sizeof name, "/sub-%d", i / top);
      dirs.push_back(dirs[static_cast<std::size_t>(i % top)] + name);
    }
  } else {  // deep
    const int chains = std::max(1, shape.files / 10000);
    for (int c = 0; c < chains; ++c) {
      std::snprintf(name, sizeof name, "/chain-%03d", c);
      std::string path = root + name;
      dirs.push_back(path);
      for (int level = 1; level < 100; ++level) {
        std::snprintf(name, sizeof name, "/level-%02d", level);
        path += name;
        dirs.push_back(path);
      }
    }
  }
  for (const std::string& d : dirs) fs::create_directories(d);

  std::atomic<std::size_t> next{0};
  std::atomic<std::uint64_t> bytes{0};
  std::atomic<bool> failed{false};
  const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      try {
        for (std::size_t d = next++; d < dirs.size(); d = next++) {
          const int dir = open(dirs[d].c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
          if (dir < 0) throw std::runtime_error("cannot open " + dirs[d]);
          std::uint64_t mine = 0;
          char file[64];
          for (std::size_t i = d; i < static_cast<std::size_t>(shape.files); i += dirs.size()) {
            std::snprintf(file, sizeof file, "file-%07zu.tmp", i);
            const std::size_t size = (i * 7919u) % 1024u;
            WriteFile(dir, file, size, data);
            mine += size;
          }
          close(dir);
          bytes += mine;
        }
      } catch (const std::exception&) {
        failed = true;
      }
    });
  }
  for (std::thread& t : pool) t.join();
  if (failed) throw std::runtime_error("cannot build " + root);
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

// One side of a comparison: its command and what it measured.
struct Side {
  Side(std::string l, std::vector<std::string> a) : label(std::move(l)), argv(std::move(a)) {}
  std::string label;
  std::vector<std::string> argv;  // "{}" stands for the tree
  std::vector<double> seconds;
  std::vector<double> peak_mb;
};

std::vector<std::string> WithTree(const std::vector<std::string>& argv, const std::string& tree) {
  std::vector<std::string> out;
  for (const std::string& a : argv) {
    std::string s = a;
    for (std::size_t at = s.find("{}"); at != std::string::npos; at = s.find("{}"))
      s.replace(at, 2, tree);
    out.push_back(s);
  }
  return out;
}

void PrintRatio(const Side& ours, const Side& theirs, const char* target) {
  const double ratio = Median(ours.seconds) / Median(theirs.seconds);
  std::printf("    %-28s %8.3f s  ÷ %-34s %8.3f s  = %5.2f  (target %s)\n", ours.label.c_str(),
              Median(ours.seconds), theirs.label.c_str(), Median(theirs.seconds), ratio, target);
}

// Scans: the tree is built once; every side reads it in turn.
void CompareScans(const std::string& scratch, const Shape& shape, int runs, bool have_gdu) {
  const std::string self = SelfPath();
  const std::string tree = scratch + "/tree";
  fs::remove_all(tree);
  const std::uint64_t bytes = BuildTree(tree, shape);
  Run({"sync"});
  const sweepling::FolderStats stats =
      sweepling::RefreshStats(tree, sweepling::platform::LocaleSeparators{});
  if (stats.bytes != static_cast<double>(bytes)) {
    throw std::runtime_error("the scan disagrees with the tree: " + stats.contents_text);
  }
  std::vector<Side> sides = {{"scan (RefreshStats)", {self, "scan", "{}"}},
                             {"scan, 1 thread", {self, "scan", "{}", "1"}},
                             {"du -sb", {"du", "-sb", "{}"}},
                             {"scan, 8 threads", {self, "scan", "{}", "8"}}};
  if (have_gdu) sides.push_back({"gdu -n -p", {"gdu", "-n", "-p", "{}"}});
  for (Side& s : sides) Run(WithTree(s.argv, tree));  // warm
  for (int r = 0; r < runs; ++r) {
    for (Side& s : sides) s.seconds.push_back(Run(WithTree(s.argv, tree)).seconds);
  }
  fs::remove_all(tree);
  std::printf("  scan, %s (%s):\n", Label(shape).c_str(), stats.contents_text.c_str());
  PrintRatio(sides[0], sides[2], "<= 0.5");
  if (have_gdu) PrintRatio(sides[0], sides[4], "<= 1.0");
  PrintRatio(sides[1], sides[2], "none");
  PrintRatio(sides[3], sides[2], "<= 0.5");
  if (have_gdu) PrintRatio(sides[3], sides[4], "<= 1.0");
}

// Clears: every side gets a fresh tree, written back to disk and read once
// (like the tree a scan has just read) before it is timed.
void CompareClears(const std::string& scratch, const Shape& shape, int runs, bool parallel_peers,
                   bool two_cores) {
  const std::string self = SelfPath();
  const std::string tree = scratch + "/tree";
  std::vector<Side> sides = {{"clear (ClearFolder)", {self, "clear", "{}"}},
                             {"rm -rf", {"rm", "-rf", "{}"}}};
  if (parallel_peers) {
    sides.push_back({"clear, 8 threads", {self, "clear", "{}", "8"}});
    sides.push_back(
        {"find | xargs -P8 -n16 rm -rf",
         {"sh", "-c", "find '{}' -mindepth 1 -maxdepth 1 -print0 | xargs -0 -P8 -n16 rm -rf"}});
  }
  if (two_cores) {
    sides.push_back({"clear on 2 cores", {"taskset", "-c", "0,1", self, "clear", "{}"}});
    sides.push_back({"rm -rf on 2 cores", {"taskset", "-c", "0,1", "rm", "-rf", "{}"}});
  }
  for (int r = 0; r < runs; ++r) {
    for (Side& s : sides) {
      fs::remove_all(tree);
      BuildTree(tree, shape);
      Run({"sync"});
      Run({"du", "-sb", tree});
      const Timing t = Run(WithTree(s.argv, tree));
      // A clear that refused the tree (a root below /dev, say) would look fast.
      if (fs::exists(tree) && !fs::is_empty(tree)) {
        throw std::runtime_error(s.label + " left files in " + tree);
      }
      s.seconds.push_back(t.seconds);
      s.peak_mb.push_back(static_cast<double>(t.peak_kib) / 1024.0);
    }
  }
  fs::remove_all(tree);
  std::printf("  clear, %s:\n", Label(shape).c_str());
  const bool flat = shape.name == "flat";
  PrintRatio(sides[0], sides[1], flat ? "<= 1.1" : shape.name == "chain" ? "<= 3" : "<= 0.6");
  if (parallel_peers) {
    PrintRatio(sides[0], sides[3], "<= 1.0");
    PrintRatio(sides[2], sides[1], "<= 0.6");
    PrintRatio(sides[2], sides[3], "<= 1.0");
  }
  if (two_cores) {
    const std::size_t at = parallel_peers ? 4 : 2;
    PrintRatio(sides[at], sides[at + 1], "<= 1.0");
  }
  std::printf("    peak memory: clear %.1f MB, rm -rf %.1f MB, ratio %.2f\n",
              Median(sides[0].peak_mb), Median(sides[1].peak_mb),
              Median(sides[0].peak_mb) / Median(sides[1].peak_mb));
}

int Compare(const std::string& scratch_arg, const std::string& suite, int runs) {
  fs::create_directories(scratch_arg);
  const std::string scratch = fs::absolute(scratch_arg).string();
  const bool have_gdu = std::system("command -v gdu >/dev/null 2>&1") == 0;
  sweepling::platform::FolderSession probe(scratch,
                                           sweepling::platform::FolderSession::Mode::kRead);
  utsname un{};
  uname(&un);
  std::printf("Machine: %u cores, %s file system, Linux %s; Sweepling uses %u threads here\n",
              std::thread::hardware_concurrency(), FileSystemName(scratch).c_str(), un.release,
              probe.SuggestedThreads());
  std::printf("Medians of %d runs; ratios are Sweepling's median over the peer's\n", runs);
  std::fflush(stdout);
  if (suite == "parallel" || suite == "large") {
    const int files = suite == "large" ? 1'000'000 : 100'000;
    for (const char* name : {"wide", "deep"}) {
      const Shape shape = ParseShape(name, files);
      CompareScans(scratch, shape, runs, have_gdu);
      std::fflush(stdout);
      CompareClears(scratch, shape, runs, true, true);
      std::fflush(stdout);
    }
    if (suite == "parallel") CompareClears(scratch, ParseShape("flat", files), runs, false, false);
  } else if (suite == "flat" || suite == "flat-large") {
    const int files = suite == "flat" ? 100'000 : 1'000'000;
    CompareClears(scratch, ParseShape("flat", files), runs, false, false);
  } else {
    throw std::runtime_error("unknown suite " + suite);
  }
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

// The folder list of such a chain, as the preview (and a clear on Windows)
// orders it: the deepest folder's path, held once, and every folder a view
// of its start.
struct ChainList {
  std::string deepest;
  sweepling::FolderViews views;

  ChainList(const std::string& root, int depth, int length) : deepest(root) {
    std::vector<std::size_t> ends;
    ends.reserve(static_cast<std::size_t>(depth));
    for (int i = 0; i < depth; ++i) {
      deepest += "/" + std::string(static_cast<std::size_t>(length), 'd');
      ends.push_back(deepest.size());
    }
    for (const std::size_t end : ends) views.push_back(std::string_view(deepest).substr(0, end));
  }
};

int Chains(const std::string& scratch, int runs, const std::string& rows) {
  const std::string self = SelfPath();
  const std::string tree = fs::absolute(scratch).string() + "/chain";
  std::printf("Chains of folders under %s (%s file system); medians of %d runs\n", scratch.c_str(),
              FileSystemName(scratch).c_str(), runs);
  std::printf("  %-13s %10s %10s %7s %10s %12s %12s\n", "depth x name", "clear s", "rm -rf s",
              "ratio", "order s", "clear peak", "listed paths");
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
      const double m = Run({"rm", "-rf", tree}).seconds;
      BuildChain(tree, depth, length);
      Run({"sync"});
      const Timing measured = Run({self, "clear", tree});
      const double c = measured.seconds;
      peak_kb = std::max(peak_kb, measured.peak_kib);
      clear.push_back(c);
      rm.push_back(m);
      ratio.push_back(c / m);

      // Timed in a process of its own: a list held here would count in the
      // peak memory of every program this one starts afterwards.
      sweepling::bench::RunOptions to_file;
      to_file.output = scratch + "/order-seconds";
      sweepling::bench::RunTimed(
          {self, "order-chain", tree, std::to_string(depth), std::to_string(length)}, to_file);
      std::FILE* seconds = std::fopen(to_file.output.c_str(), "r");
      double s = -1;
      if (seconds == nullptr || std::fscanf(seconds, "%lf", &s) != 1) {
        throw std::runtime_error("no time from order-chain");
      }
      std::fclose(seconds);
      order.push_back(s);
    }
    fs::remove_all(tree);
    // The bytes of the path ChainList holds, counted without holding it here
    // (see above).
    const std::uint64_t listed =
        tree.size() + static_cast<std::uint64_t>(depth) * static_cast<std::uint64_t>(length + 1);
    std::printf("  %-13s %10.3f %10.3f %7.2f %10.3f %9.1f MB %9.1f MB\n", row.c_str(),
                Median(clear), Median(rm), Median(ratio), Median(order),
                static_cast<double>(peak_kb) / 1024, static_cast<double>(listed) / (1024 * 1024));
    std::fflush(stdout);
  }
  std::printf(
      "  (target: clear within 3x of rm -rf; \"order\" is the ordering of the chain's folder list, "
      "which the preview and a clear on Windows need)\n");
  return 0;
}

// The built program against the same peers: its log-on clear (/Clean) and
// its preview (--dry-run) as a user starts them, process start, settings,
// in-use snapshot, log line and all, with Temp naming the tree. The program
// runs from a copy in the scratch folder, with HOME and the XDG folders
// there too, so that its settings and its log stay in the scratch folder.
struct ProgramRig {
  std::string program;  // the copy
  std::vector<std::string> environment;
};

ProgramRig MakeProgramRig(const std::string& scratch, const std::string& built) {
  ProgramRig rig;
  const std::string bin = scratch + "/program-bin";
  const std::string home = scratch + "/program-home";
  fs::remove_all(bin);
  fs::remove_all(home);
  fs::create_directories(bin);
  fs::create_directories(home);
  rig.program = bin + "/sweepling";
  fs::copy_file(built, rig.program);
  const fs::path module = fs::path(built).parent_path() / "sweepling-window.so";
  if (fs::exists(module)) fs::copy_file(module, bin + "/sweepling-window.so");
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string text = *e;
    const std::string name = text.substr(0, text.find('='));
    if (name == "Temp" || name == "TMPDIR" || name == "HOME" || name.rfind("XDG_", 0) == 0) {
      continue;
    }
    rig.environment.push_back(text);
  }
  rig.environment.push_back("HOME=" + home);
  rig.environment.push_back("XDG_CONFIG_HOME=" + home + "/.config");
  rig.environment.push_back("XDG_STATE_HOME=" + home + "/.local/state");
  rig.environment.push_back("TMPDIR=" + scratch + "/tree");
  rig.environment.push_back("Temp=" + scratch + "/tree");
  return rig;
}

Timing RunProgram(const ProgramRig& rig, const std::vector<std::string>& argv) {
  sweepling::bench::RunOptions options;
  options.environment = &rig.environment;
  return sweepling::bench::RunTimed(argv, options);
}

void PrintPeaks(const std::vector<Side>& sides) {
  std::printf("    peak memory:");
  for (const Side& s : sides) std::printf(" %s %.1f MB;", s.label.c_str(), Median(s.peak_mb));
  std::printf("\n");
}

// The start: a clear of an empty folder against `rm -rf` of one, and
// --version against /bin/true, interleaved.
void CompareProgramStart(const ProgramRig& rig, const std::string& scratch, int runs) {
  const std::string empty = scratch + "/tree";
  const std::string gone = scratch + "/empty-for-rm";
  std::vector<Side> sides = {{"sweepling /Clean (empty)", {rig.program, "/Clean"}},
                             {"rm -rf (empty folder)", {"rm", "-rf", gone}},
                             {"sweepling --version", {rig.program, "--version"}},
                             {"/bin/true", {"/bin/true"}}};
  fs::remove_all(empty);
  fs::create_directories(empty);
  for (Side& s : sides) {  // warm, and the program's first run writes its settings
    fs::create_directories(gone);
    RunProgram(rig, s.argv);
  }
  for (int r = 0; r < runs; ++r) {
    for (Side& s : sides) {
      fs::create_directories(gone);
      const Timing t = RunProgram(rig, s.argv);
      s.seconds.push_back(t.seconds);
      s.peak_mb.push_back(static_cast<double>(t.peak_kib) / 1024.0);
    }
  }
  std::printf("  program start (medians of %d interleaved runs):\n", runs);
  PrintRatio(sides[0], sides[1], "<= 3, and <= 8 MB");
  PrintRatio(sides[2], sides[3], "none");
  PrintPeaks(sides);
}

// The preview and the scan read one tree, built once, in turn.
void CompareProgramScans(const ProgramRig& rig, const std::string& scratch, const Shape& shape,
                         int runs, bool have_gdu) {
  const std::string self = SelfPath();
  const std::string tree = scratch + "/tree";
  fs::remove_all(tree);
  BuildTree(tree, shape);
  Run({"sync"});
  std::vector<Side> sides = {{"sweepling --dry-run", {rig.program, "--dry-run"}},
                             {"scan (RefreshStats)", {self, "scan", tree}},
                             {"du -sb", {"du", "-sb", tree}}};
  if (have_gdu) sides.push_back({"gdu -n -p", {"gdu", "-n", "-p", tree}});
  for (Side& s : sides) RunProgram(rig, s.argv);  // warm
  for (int r = 0; r < runs; ++r) {
    for (Side& s : sides) {
      const Timing t = RunProgram(rig, s.argv);
      s.seconds.push_back(t.seconds);
      s.peak_mb.push_back(static_cast<double>(t.peak_kib) / 1024.0);
    }
  }
  fs::remove_all(tree);
  std::printf("  scan and preview, %s:\n", Label(shape).c_str());
  PrintRatio(sides[0], sides[2], "none");
  if (have_gdu) {
    PrintRatio(sides[0], sides[3], "none");
    PrintRatio(sides[1], sides[3], shape.name == "wide" ? "<= 1.0" : "none");
  }
  PrintRatio(sides[1], sides[2], "<= 0.5");
  PrintPeaks(sides);
}

// The log-on clear against the parallel delete lines and rm -rf, each on a
// fresh tree read once before it is timed, interleaved.
void CompareProgramClears(const ProgramRig& rig, const std::string& scratch, const Shape& shape,
                          int runs) {
  const std::string tree = scratch + "/tree";
  const std::string find = "find '" + tree + "' -mindepth 1 -maxdepth 1 -print0 | ";
  std::vector<Side> sides = {
      {"sweepling /Clean", {rig.program, "/Clean"}},
      {"find | xargs -P8 -n16 rm -rf", {"sh", "-c", find + "xargs -0 -P8 -n16 rm -rf"}},
      {"find | xargs -P8 rm -rf", {"sh", "-c", find + "xargs -0 -P8 rm -rf"}},
      {"rm -rf", {"rm", "-rf", tree}}};
  for (int r = 0; r < runs; ++r) {
    for (Side& s : sides) {
      fs::remove_all(tree);
      BuildTree(tree, shape);
      Run({"sync"});
      Run({"du", "-sb", tree});
      const Timing t = RunProgram(rig, s.argv);
      if (fs::exists(tree) && !fs::is_empty(tree)) {
        throw std::runtime_error(s.label + " left files in " + tree);
      }
      s.seconds.push_back(t.seconds);
      s.peak_mb.push_back(static_cast<double>(t.peak_kib) / 1024.0);
    }
  }
  fs::remove_all(tree);
  const bool flat = shape.name == "flat";
  const bool goal = shape.files >= 100'000;
  std::printf("  /Clean, %s:\n", Label(shape).c_str());
  PrintRatio(sides[0], sides[1], !flat && goal ? "<= 1.0" : "none");
  PrintRatio(sides[0], sides[2], flat ? "<= 1.0" : "none");
  PrintRatio(sides[0], sides[3], "none");
  PrintPeaks(sides);
}

int ComparePrograms(const std::string& scratch_arg, const std::string& built,
                    const std::vector<int>& sizes, const std::vector<std::string>& shapes,
                    int flat_files, int runs) {
  fs::create_directories(scratch_arg);
  const std::string scratch = fs::absolute(scratch_arg).string();
  const bool have_gdu = std::system("command -v gdu >/dev/null 2>&1") == 0;
  const ProgramRig rig = MakeProgramRig(scratch, fs::absolute(built).string());
  utsname un{};
  uname(&un);
  std::printf("The built program (%s) against its peers: %u cores, %s file system, Linux %s\n",
              built.c_str(), std::thread::hardware_concurrency(), FileSystemName(scratch).c_str(),
              un.release);
  std::printf("Medians of %d interleaved runs; ratios are Sweepling's median over the peer's\n",
              runs);
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  std::printf(
      "Peak memory is each side's maximum resident set, which cannot read below this "
      "benchmark's own (%.1f MB): a side holds it until it starts its program\n",
      static_cast<double>(self.ru_maxrss) / 1024.0);
  std::fflush(stdout);
  CompareProgramStart(rig, scratch, std::max(runs, 21));
  std::fflush(stdout);
  for (const int files : sizes) {
    for (const std::string& name : shapes) {
      const Shape shape = ParseShape(name, files);
      CompareProgramScans(rig, scratch, shape, runs, have_gdu);
      std::fflush(stdout);
      CompareProgramClears(rig, scratch, shape, runs);
      std::fflush(stdout);
    }
  }
  if (flat_files > 0) {
    CompareProgramClears(rig, scratch, ParseShape("flat", flat_files), runs);
    std::fflush(stdout);
  }
  fs::remove_all(scratch + "/program-bin");
  fs::remove_all(scratch + "/program-home");
  fs::remove_all(scratch + "/empty-for-rm");
  return 0;
}

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t comma = std::min(text.find(',', at), text.size());
    if (comma > at) out.push_back(text.substr(at, comma - at));
    at = comma + 1;
  }
  return out;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: sweepling_bench_fs compare --scratch DIR [--suite parallel|large|flat|flat-large] "
      "[--runs N]\n"
      "       sweepling_bench_fs scan|clear DIR [THREADS]\n"
      "       sweepling_bench_fs build DIR SHAPE FILES\n"
      "       sweepling_bench_fs chains --scratch DIR [--runs N] [--rows DEPTHxLENGTH,...]\n"
      "       sweepling_bench_fs program PROGRAM --scratch DIR [--sizes N,...] "
      "[--shapes wide,deep] [--flat N] [--runs N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "scan") == 0) {
      const unsigned threads = argc == 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 0;
      const sweepling::FolderStats stats =
          sweepling::RefreshStats(argv[2], sweepling::platform::LocaleSeparators{}, threads);
      std::printf("%s\n%s\n", stats.contents_text.c_str(), stats.space_text.c_str());
      return 0;
    }
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "clear") == 0) {
      const unsigned threads = argc == 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 0;
      sweepling::NullProgress progress;
      const sweepling::platform::InUseSnapshot in_use =
          sweepling::platform::InUseSnapshot::Take(argv[2]);
      std::printf("%.0f\n", sweepling::ClearFolder(argv[2], progress, in_use, threads));
      return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "order-chain") == 0) {
      ChainList list(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
      const std::string root = argv[2];
      const Clock::time_point start = Clock::now();
      sweepling::OrderDeepestFirst(list.views, root);
      std::printf("%.6f\n", std::chrono::duration<double>(Clock::now() - start).count());
      return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "build") == 0) {
      const Shape shape = ParseShape(argv[3], std::atoi(argv[4]));
      std::printf("%llu bytes\n", static_cast<unsigned long long>(BuildTree(argv[2], shape)));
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
    if (argc >= 3 && std::strcmp(argv[1], "program") == 0) {
      std::string scratch;
      std::vector<int> sizes = {10'000, 100'000};
      std::vector<std::string> shapes = {"wide", "deep"};
      int flat = 200'000;
      int runs = 5;
      for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--scratch") {
          scratch = argv[i + 1];
        } else if (flag == "--sizes") {
          sizes.clear();
          for (const std::string& n : SplitList(argv[i + 1])) sizes.push_back(std::stoi(n));
        } else if (flag == "--shapes") {
          shapes = SplitList(argv[i + 1]);
        } else if (flag == "--flat") {
          flat = std::atoi(argv[i + 1]);
        } else if (flag == "--runs") {
          runs = std::atoi(argv[i + 1]);
        } else {
          return Usage();
        }
      }
      if (scratch.empty() || runs <= 0) return Usage();
      return ComparePrograms(scratch, argv[2], sizes, shapes, flat, runs);
    }
    if (argc >= 2 && std::strcmp(argv[1], "compare") == 0) {
      std::string scratch;
      std::string suite = "parallel";
      int runs = 5;
      for (int i = 2; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--scratch")
          scratch = argv[i + 1];
        else if (flag == "--suite")
          suite = argv[i + 1];
        else if (flag == "--runs")
          runs = std::atoi(argv[i + 1]);
        else
          return Usage();
      }
      if (scratch.empty() || runs <= 0) return Usage();
      return Compare(scratch, suite, runs);
    }
    return Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sweepling_bench_fs: %s\n", e.what());
    return 1;
  }
}
