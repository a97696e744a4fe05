// A start of the program (the log-on clear of an empty temporary folder,
// which runs the whole start sequence: first-run check, start-up entry,
// "Log Results") with a settings hive of 10,000 and 100,000 other keys,
// against the same start with a hive that holds only Sweepling's own keys.
// Every start is a child process; medians of several runs.
//
//   sweepling_bench_settings [--runs N] [--scratch DIR]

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

#include "run_timed.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace {

namespace fs = std::filesystem;

// Sweepling's keys as a start finds them after the first run, with logging
// off so that no start writes a log, and `others` keys of other programs.
std::string Hive(int others) {
  std::string text =
      "REGEDIT4\n\n"
      "[HKEY_CURRENT_USER\\Software]\n\n"
      "[HKEY_CURRENT_USER\\Software\\Tarnix Software]\n\n"
      "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling]\n\n"
      "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Program Info]\n"
      "\"Path\"=\"" SWEEPLING_EXECUTABLE
      "\"\n\"Version\"=\"1.0.0.0\"\n\n"
      "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options]\n"
      "\"Log Results\"=dword:00000000\n\n";
  char key[160];
  for (int i = 0; i < others; ++i) {
    std::snprintf(
        key, sizeof key,
        "[HKEY_CURRENT_USER\\Software\\Vendor %05d\\Product %d]\n\"Setting\"=dword:%08x\n\n",
        i / 10, i % 10, i);
    text += key;
  }
  return text;
}

double RunOnce(const std::string& home, const std::string& temp) {
  const std::vector<std::string> env_text = {"HOME=" + home,
                                             "XDG_CONFIG_HOME=" + home + "/.config",
                                             "XDG_STATE_HOME=" + home + "/.local/state",
                                             "Temp=" + temp,
                                             "LC_ALL=C.UTF-8",
                                             "PATH=/usr/bin:/bin"};
  sweepling::bench::RunOptions options;
  options.discard_errors = true;
  options.environment = &env_text;
  return sweepling::bench::RunTimed({SWEEPLING_EXECUTABLE, "/Clean"}, options).seconds;
}

// The median start with `others` foreign keys in the hive.
double Start(const std::string& scratch, int others, int runs, std::uintmax_t& hive_size) {
  const std::string home = scratch + "/home-" + std::to_string(others);
  const std::string temp = scratch + "/temp-" + std::to_string(others);
  fs::remove_all(home);
  fs::create_directories(home + "/.config/sweepling");
  fs::create_directories(temp);
  const std::string hive = home + "/.config/sweepling/registry.reg";
  std::ofstream(hive, std::ios::binary) << Hive(others);
  hive_size = fs::file_size(hive);
  RunOnce(home, temp);  // warm the caches
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(RunOnce(home, temp));
  if (fs::file_size(hive) != hive_size) throw std::runtime_error("a start rewrote the hive");
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  try {
    int runs = 15;
    std::string scratch = "bench-scratch";
    for (int i = 1; i + 1 < argc; i += 2) {
      if (std::strcmp(argv[i], "--runs") == 0) {
        runs = std::max(1, std::atoi(argv[i + 1]));
      } else if (std::strcmp(argv[i], "--scratch") == 0) {
        scratch = argv[i + 1];
      } else {
        throw std::runtime_error(std::string("unknown option ") + argv[i]);
      }
    }
    scratch = fs::absolute(scratch).string() + "/settings";
    std::uintmax_t size = 0;
    const double empty = Start(scratch, 0, runs, size);
    std::printf("Start (/Clean of an empty folder) with a settings hive; medians of %d runs\n",
                runs);
    std::printf("  Sweepling's keys only   %8.1f KB  %8.4f s\n", static_cast<double>(size) / 1e3,
                empty);
    for (const int keys : {10000, 100000}) {
      const double t = Start(scratch, keys, runs, size);
      std::printf("  %7d more keys       %8.1f KB  %8.4f s   ratio %.2f%s\n", keys,
                  static_cast<double>(size) / 1e3, t, t / empty,
                  keys == 10000 ? "  (target <= 1.50)" : "");
    }
    fs::remove_all(scratch);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sweepling_bench_settings: %s\n", e.what());
    return 1;
  }
}
