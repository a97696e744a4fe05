// Measures the preview (--dry-run) beside the statistics scan of the same
// tree, in the same run, each side in a child process of its own: the
// preview makes the clear's walk and decides every entry, so it should cost
// no more than a scan, the in-use snapshot the clear takes too, and the
// writing of its lines (the same lines, made by the same code and written to
// the same place without a walk). The preview streams: its peak memory is
// compared with the scan's, which holds no lines at all.
//
//   sweepling_bench_preview compare --scratch DIR [--files N] [--folders N] [--runs N]
//   sweepling_bench_preview scan DIR
//   sweepling_bench_preview preview DIR     (the lines go to standard output)
//   sweepling_bench_preview snapshot DIR    (the in-use snapshot alone)
//   sweepling_bench_preview lines DIR FILES FOLDERS   (the lines alone, to standard output)
//   sweepling_bench_preview start           (nothing: what starting a child costs)
//   sweepling_bench_preview parts DIR [RUNS [THREADS]]  (in one process,
//       interleaved: the scan, the snapshot, the preview's walk and decisions
//       with no lines, both on THREADS threads (0: as many as they choose), and
//       the whole preview with its lines to /dev/null; wall clock and
//       processor time)
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/preview.h"
#include "engine/stats.h"
#include "platform/in_use.h"
#include "run_timed.h"

namespace {

namespace fs = std::filesystem;

using sweepling::bench::Median;
using Measured = sweepling::bench::Timing;

// Runs `argv` with standard output sent to `output`.
Measured Run(const std::vector<std::string>& argv, const std::string& output) {
  sweepling::bench::RunOptions options;
  options.output = output;
  return sweepling::bench::RunTimed(argv, options);
}

// The tree: `folders` folders, two levels, and `files` files of 0 to 1023
// bytes spread over them.
std::vector<std::string> TreeFolders(const std::string& root, int folders) {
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
  return dirs;
}

// The path of file `i` in `path`, which is reused (the lines alone are timed
// with it, and should cost the writing of the lines, not the making of
// paths).
void TreeFile(const std::vector<std::string>& dirs, int i, std::string& path) {
  char digits[] = "000000";
  for (int at = 5, n = i; at >= 0 && n > 0; --at, n /= 10)
    digits[at] = static_cast<char>('0' + n % 10);
  path.assign(dirs[static_cast<std::size_t>(i) % dirs.size()]).append("/file-").append(digits);
  path.append(".tmp");
}

std::size_t TreeFileSize(int i) { return (static_cast<std::size_t>(i) * 7919u) % 1024u; }

void BuildTree(const std::string& root, int files, int folders) {
  fs::create_directories(root);
  const std::vector<std::string> dirs = TreeFolders(root, folders);
  for (const std::string& d : dirs) fs::create_directory(d);
  const std::string data(1024, 'p');
  std::string path;
  for (int i = 0; i < files; ++i) {
    TreeFile(dirs, i, path);
    const std::size_t size = TreeFileSize(i);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, data.data(), size) != static_cast<ssize_t>(size)) {
      throw std::runtime_error("cannot write " + path);
    }
    close(fd);
  }
}

int Compare(const std::string& scratch, int files, int folders, int runs) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string tree = fs::absolute(scratch).string() + "/preview-tree";
  const std::string lines = fs::absolute(scratch).string() + "/preview-lines";
  fs::remove_all(tree);
  std::printf("Building %d files in %d folders under %s ...\n", files, folders, scratch.c_str());
  std::fflush(stdout);
  BuildTree(tree, files, folders);

  // Warm both, then alternate.
  Run({self, "scan", tree}, "/dev/null");
  Run({self, "preview", tree}, "/dev/null");
  const std::string copy = lines + "-alone";
  const std::vector<std::string> lines_alone = {self, "lines", tree, std::to_string(files),
                                                std::to_string(folders)};
  std::vector<double> start, scan, snapshot, null_lines, file_lines, null_preview, file_preview;
  std::vector<double> null_ratio, file_ratio, null_plain, file_plain;
  long scan_peak = 0;
  long preview_peak = 0;
  for (int r = 0; r < runs; ++r) {
    const Measured z = Run({self, "start"}, "/dev/null");
    const Measured s = Run({self, "scan", tree}, "/dev/null");
    const Measured n = Run({self, "snapshot", tree}, "/dev/null");
    const Measured ln = Run(lines_alone, "/dev/null");
    const Measured lf = Run(lines_alone, copy);
    const Measured p = Run({self, "preview", tree}, "/dev/null");
    const Measured f = Run({self, "preview", tree}, lines);
    start.push_back(z.seconds);
    scan.push_back(s.seconds);
    snapshot.push_back(n.seconds);
    null_lines.push_back(ln.seconds);
    file_lines.push_back(lf.seconds);
    null_preview.push_back(p.seconds);
    file_preview.push_back(f.seconds);
    // The preview takes the in-use snapshot the clear takes: what it adds
    // beyond that, the scan and the writing of its lines is the decisions.
    // The preview and the scan start one process each: the snapshot's and
    // the lines' are taken without their start.
    const auto alone = [&](const Measured& m) { return std::max(0.0, m.seconds - z.seconds); };
    null_ratio.push_back(p.seconds / (s.seconds + alone(n) + alone(ln)));
    file_ratio.push_back(f.seconds / (s.seconds + alone(n) + alone(lf)));
    null_plain.push_back(p.seconds / (s.seconds + alone(n)));
    file_plain.push_back(f.seconds / (s.seconds + alone(n)));
    scan_peak = std::max(scan_peak, s.peak_kib);
    preview_peak = std::max(preview_peak, std::max(p.peak_kib, f.peak_kib));
  }
  const auto written = static_cast<double>(fs::file_size(lines));
  fs::remove(lines);
  fs::remove(copy);
  fs::remove_all(tree);

  std::printf("Tree: %d files in %d folders; medians of %d runs\n", files, folders, runs);
  std::printf(
      "  a start of this program alone    %8.3f s   (not counted in the snapshot and lines "
      "below)\n",
      Median(start));
  std::printf("  scan (RefreshStats)              %8.3f s\n", Median(scan));
  std::printf("  in-use snapshot alone            %8.3f s   (the clear takes it too)\n",
              Median(snapshot));
  std::printf("  the lines alone, to /dev/null    %8.3f s   (%.1f MB to a file: %.3f s)\n",
              Median(null_lines), written / 1e6, Median(file_lines));
  std::printf(
      "  preview, lines to /dev/null      %8.3f s   ratio to scan + snapshot + lines %.2f"
      " (to scan + snapshot %.2f)\n",
      Median(null_preview), Median(null_ratio), Median(null_plain));
  std::printf(
      "  preview, lines to a file         %8.3f s   ratio to scan + snapshot + lines %.2f"
      " (to scan + snapshot %.2f)\n",
      Median(file_preview), Median(file_ratio), Median(file_plain));
  std::printf("  peak memory: scan %ld KiB, preview %ld KiB (the lines alone are %.0f KiB)\n",
              scan_peak, preview_peak, written / 1024);
  return 0;
}

// The decisions without their lines: what the walk and the decision cost
// the preview before a line is made.
class CountingSink final : public sweepling::OutcomeSink {
 public:
  void Report(const sweepling::EntryOutcome& outcome) override { bytes_ += outcome.path.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0;
};

double ProcessSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Each part of the preview timed in this one process, the parts in turn, so
// that a busy machine disturbs them alike: the medians of wall clock and
// processor time.
int Parts(const std::string& tree, int runs, unsigned threads) {
  struct Part {
    const char* name;
    std::function<void()> run;
    std::vector<double> wall{}, cpu{};
  };
  std::ofstream null_out("/dev/null", std::ios::binary);
  std::ostringstream errors;
  std::size_t told = 0;
  std::vector<Part> parts;
  parts.push_back(
      {"scan (RefreshStats)",
       [&] { sweepling::RefreshStats(tree, sweepling::platform::LocaleSeparators{}, threads); },
       {},
       {}});
  parts.push_back(
      {"in-use snapshot", [&] { sweepling::platform::InUseSnapshot::Take(tree); }, {}, {}});
  parts.push_back({"preview's walk, no lines",
                   [&] {
                     const auto in_use = sweepling::platform::InUseSnapshot::Take(tree);
                     CountingSink sink;
                     sweepling::PreviewClear(tree, in_use, sweepling::ClearOptions{}, sink,
                                             threads);
                     told += sink.bytes();
                   },
                   {},
                   {}});
  parts.push_back({"preview to /dev/null",
                   [&] {
                     errors.str({});
                     sweepling::app::RunPreview(tree, sweepling::ClearOptions{}, null_out, errors);
                   },
                   {},
                   {}});
  for (Part& part : parts) part.run();  // warm
  for (int r = 0; r < runs; ++r) {
    for (Part& part : parts) {
      const double cpu = ProcessSeconds();
      const auto start = std::chrono::steady_clock::now();
      part.run();
      part.wall.push_back(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      part.cpu.push_back(ProcessSeconds() - cpu);
    }
  }
  std::printf("%s: medians of %d interleaved runs in one process\n", tree.c_str(), runs);
  for (Part& part : parts) {
    std::printf("  %-28s %8.1f ms wall %8.1f ms processor\n", part.name, Median(part.wall) * 1e3,
                Median(part.cpu) * 1e3);
  }
  const auto ratio = [&](std::size_t p, auto Part::*times) {
    std::vector<double> r;
    for (int i = 0; i < runs; ++i) {
      const auto at = static_cast<std::size_t>(i);
      r.push_back((parts[p].*times)[at] / ((parts[0].*times)[at] + (parts[1].*times)[at]));
    }
    return Median(r);
  };
  std::printf("  ÷ (scan + snapshot): walk %.2f / %.2f, preview %.2f / %.2f (wall / processor)\n",
              ratio(2, &Part::wall), ratio(2, &Part::cpu), ratio(3, &Part::wall),
              ratio(3, &Part::cpu));
  return told > 0 ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: sweepling_bench_preview compare --scratch DIR [--files N] [--folders N] "
               "[--runs N]\n"
               "       sweepling_bench_preview scan|snapshot|preview DIR\n"
               "       sweepling_bench_preview lines DIR FILES FOLDERS\n"
               "       sweepling_bench_preview parts DIR [RUNS [THREADS]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "scan") == 0) {
      const sweepling::FolderStats stats =
          sweepling::RefreshStats(argv[2], sweepling::platform::LocaleSeparators{});
      std::printf("%s\n", stats.space_text.c_str());
      return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "snapshot") == 0) {
      const sweepling::platform::InUseSnapshot in_use =
          sweepling::platform::InUseSnapshot::Take(argv[2]);
      std::printf("%zu\n", in_use.size());
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "start") == 0) return 0;
    if (argc >= 3 && argc <= 5 && std::strcmp(argv[1], "parts") == 0) {
      return Parts(fs::absolute(argv[2]).string(), argc >= 4 ? std::atoi(argv[3]) : 9,
                   argc == 5 ? static_cast<unsigned>(std::atoi(argv[4])) : 0u);
    }
    if (argc == 5 && std::strcmp(argv[1], "lines") == 0) {
      // The preview's lines for every entry of the tree, made and written as
      // the preview makes and writes them, without the walk or a decision.
      const std::vector<std::string> dirs = TreeFolders(argv[2], std::atoi(argv[4]));
      std::string buffer;
      const auto line = [&](const std::string& path, sweepling::platform::EntryType type,
                            std::uint64_t size) {
        sweepling::EntryOutcome outcome;
        outcome.path = path;
        outcome.type = type;
        outcome.size = size;
        sweepling::app::AppendOutcomeLine(buffer, outcome, {});
        buffer.push_back('\n');
        if (buffer.size() >= 32 * 1024) {
          std::fwrite(buffer.data(), 1, buffer.size(), stdout);
          buffer.clear();
        }
      };
      std::string path;
      for (int i = 0, files = std::atoi(argv[3]); i < files; ++i) {
        TreeFile(dirs, i, path);
        line(path, sweepling::platform::EntryType::kFile, TreeFileSize(i));
      }
      for (const std::string& folder : dirs)
        line(folder, sweepling::platform::EntryType::kFolder, 0);
      std::fwrite(buffer.data(), 1, buffer.size(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "preview") == 0) {
      return sweepling::app::RunPreview(argv[2], sweepling::ClearOptions{}, std::cout, std::cerr);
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
    std::fprintf(stderr, "sweepling_bench_preview: %s\n", e.what());
    return 1;
  }
}
