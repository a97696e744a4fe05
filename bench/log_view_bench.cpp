// Opening the log viewer on a large log: the time from creating the window
// to its first painted frame, and the process's peak memory, each measured in
// a fresh child process (Qt's offscreen platform), against the same for an
// empty log and against reading the file once with `wc -l`.
//
//   sweepling_bench_log_view [--lines N] [--runs N] [--scratch DIR]
//   sweepling_bench_log_view open LOG      (what one measurement runs)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/qt/dlg_log.h"

// Times a log viewer window by having the program run itself again as a child for each sample. The
// parent writes a large and an empty log, runs children that each open one log and print seconds
// and peak bytes on a single line, and reads that line back through a pipe. It reduces the samples
// to medians, then sets the large log's cost against the empty one's and against wc's. Failures in
// the parent's helpers travel as exceptions to main, which turns them into exit status 1.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The peak resident memory of this process, in bytes.
long long PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives this field in kB, hence the factor: "VmHWM: 51200 kB" becomes 52428800. The
    // offset 6 skips the label, and atoll passes over the blanks and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  }
  return -1;
}

int Open(const char* log) {
  // Qt picks its platform plugin while QApplication is constructed, so this has to be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "sweepling_bench_log_view";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  // Started after QApplication exists, so Qt's own start-up stays out of the time, though its
  // memory still counts in the peak.
  QElapsedTimer timer;
  timer.start();
  sweepling::ui::TDlgLog viewer(log, {});
  viewer.show();
  QApplication::processEvents();
  viewer.grab();  // the first frame, rows included
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  // This line is the whole protocol with the parent: Median parses exactly these two fields.
  std::printf("%.6f %lld\n", seconds, PeakMemory());
  return 0;
}

struct Sample {
  double seconds;
  long long peak;
};

// Runs `argv`, returns what it printed and its wall time.
std::string Run(const std::vector<std::string>& argv, double& wall) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go before reading, or the loop below would never see
  // end of file.
  close(out[1]);
  if (error != 0) throw std::runtime_error("cannot run " + argv[0]);
  std::string text;
  char buffer[256];
  // Drains the pipe before waiting: a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
  return text;
}

// Times and peaks are sorted separately, so the two values returned may come from different runs.
// `runs` must be at least 1; an even count takes the upper middle, index 2 of 4.
Sample Median(const std::string& self, const std::string& log, int runs) {
  std::vector<double> times;
  std::vector<long long> peaks;
  for (int i = 0; i < runs; ++i) {
    double wall = 0;
    const std::string out = Run({self, "open", log}, wall);
    double seconds = 0;
    long long peak = 0;
    if (std::sscanf(out.c_str(), "%lf %lld", &seconds, &peak) != 2)
      throw std::runtime_error("bad output: " + out);
    times.push_back(seconds);
    peaks.push_back(peak);
  }
  std::sort(times.begin(), times.end());
  std::sort(peaks.begin(), peaks.end());
  return {times[times.size() / 2], peaks[peaks.size() / 2]};
}

int Compare(int lines, int runs, const std::string& scratch) {
  fs::create_directories(scratch);
  const std::string big = scratch + "/large.log";
  const std::string empty = scratch + "/empty.log";
  {
    // The inner scope closes the stream, so the log is flushed before its size is taken and
    // children open it.
    std::ofstream out(big, std::ios::binary);
    char line[96];
    for (int i = 0; i < lines; ++i) {
      // For i = 1 this gives "02/02/01 02:01PM Reclaimed 1,000,001 bytes". The longest line is 46
      // bytes, so nothing is cut and `n` is the true length.
      const int n = std::snprintf(line, sizeof line,
                                  "%02d/%02d/%02d %02d:%02d%s Reclaimed %d,%03d,%03d bytes\r\n",
                                  i % 12 + 1, i % 28 + 1, i % 100, i % 12 + 1, i % 60,
                                  i % 2 ? "PM" : "AM", i % 1000, (i / 7) % 1000, i % 997);
      out.write(line, n);
    }
    std::ofstream(empty, std::ios::binary);
  }
  const auto size = static_cast<double>(fs::file_size(big));
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const Sample base = Median(self, empty, runs);
  const Sample large = Median(self, big, runs);
  std::vector<double> wc;
  for (int i = 0; i < runs; ++i) {
    double wall = 0;
    // The wall time includes starting the process, unlike the viewer's time, which the child
    // measures itself.
    Run({"wc", "-l", big}, wall);
    wc.push_back(wall);
  }
  std::sort(wc.begin(), wc.end());
  std::printf("Log: %d lines, %.1f MB; medians of %d runs\n", lines, size / 1e6, runs);
  std::printf("  open, empty log     %8.3f s   peak %7.1f MB\n", base.seconds,
              static_cast<double>(base.peak) / 1e6);
  std::printf("  open, large log     %8.3f s   peak %7.1f MB\n", large.seconds,
              static_cast<double>(large.peak) / 1e6);
  std::printf("  wc -l, large log    %8.3f s\n", wc[wc.size() / 2]);
  std::printf("  memory added by the log / file size   %.2f  (target: a small multiple)\n",
              static_cast<double>(large.peak - base.peak) / size);
  std::printf("  open time, large / empty log           %.2f\n", large.seconds / base.seconds);
  std::printf("  open time added by the log / wc -l     %.2f\n",
              (large.seconds - base.seconds) / wc[wc.size() / 2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::strcmp(argv[1], "open") == 0) return Open(argv[2]);
    int lines = 1000000;
    int runs = 3;
    std::string scratch = "bench-scratch";
    for (int i = 1; i + 1 < argc; i += 2) {
      if (std::strcmp(argv[i], "--lines") == 0)
        lines = std::atoi(argv[i + 1]);
      else if (std::strcmp(argv[i], "--runs") == 0)
        runs = std::atoi(argv[i + 1]);
      else if (std::strcmp(argv[i], "--scratch") == 0)
        scratch = argv[i + 1];
      else
        throw std::runtime_error(std::string("unknown option ") + argv[i]);
    }
    // At least one run, since the medians index into their samples.
    return Compare(lines, std::max(1, runs), scratch);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sweepling_bench_log_view: %s\n", e.what());
    return 1;
  }
}
