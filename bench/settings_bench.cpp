// A start of the program (the log-on clear of an empty temporary folder,
// which runs the whole start sequence: first-run check, start-up entry,
// "Log Results", "Keep Recent") with a settings hive of 10,000 and 100,000
// other keys, against the same start with a hive that holds only Sweepling's
// own keys. Every start is a child process; medians of several runs, the
// three setups' starts taken in turn, in wall-clock time and in processor
// time (user and system), which a machine busy with other work disturbs
// less.
//
// The hives are first left to settle, as the one a log-on start finds has
// (it was last written when the window closed): a start then takes
// Sweepling's keys from the record an earlier start kept of the hive, and
// never reads the hive. A second set of starts finds no record, as the first
// start after the hive settled does: it reads the hive once and keeps the
// record. A third rewrites the hive (the same bytes) just before each start,
// as a start right after another program wrote the settings finds it: the
// store then reads it once and watches the file for changes from before
// that read (on a local file system), in place of reading it again at each
// look to compare its bytes, and keeps no record.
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
#include <thread>
#include <vector>

#include "platform/posix/hive_file.h"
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

sweepling::bench::Timing RunOnce(const std::string& home, const std::string& temp) {
  const std::vector<std::string> env_text = {"HOME=" + home,
                                             "XDG_CONFIG_HOME=" + home + "/.config",
                                             "XDG_STATE_HOME=" + home + "/.local/state",
                                             "XDG_CACHE_HOME=" + home + "/.cache",
                                             "Temp=" + temp,
                                             "LC_ALL=C.UTF-8",
                                             "PATH=/usr/bin:/bin"};
  sweepling::bench::RunOptions options;
  options.discard_errors = true;
  options.environment = &env_text;
  return sweepling::bench::RunTimed({SWEEPLING_EXECUTABLE, "/Clean"}, options);
}

// A home whose hive holds Sweepling's keys and `others` foreign ones, and an
// empty temporary folder.
struct Setup {
  int others = 0;
  std::string home;
  std::string temp;
  std::string hive;
  std::string record;
  std::string text;
};

Setup Prepare(const std::string& scratch, int others) {
  Setup s{others,
          scratch + "/home-" + std::to_string(others),
          scratch + "/temp-" + std::to_string(others),
          {},
          {},
          Hive(others)};
  fs::remove_all(s.home);
  fs::create_directories(s.home + "/.config/sweepling");
  fs::create_directories(s.temp);
  s.hive = s.home + "/.config/sweepling/registry.reg";
  s.record = s.home + "/.cache/sweepling/registry.record";
  std::ofstream(s.hive, std::ios::binary) << s.text;
  return s;
}

// The medians of each setup's starts, in wall-clock and in processor time.
struct Medians {
  double wall = 0;
  double processor = 0;
};

enum class Before {
  kNothing,        // the hive settled, with the record of it
  kRecordRemoved,  // the hive settled, without a record
  kHiveRewritten,  // the hive written just now
};

// The median start of each setup, the setups' starts taken in turn so that
// a busy machine slows each alike, each after `before`.
std::vector<Medians> Starts(const std::vector<Setup>& setups, int runs, Before before) {
  for (const Setup& s : setups) RunOnce(s.home, s.temp);  // warm the caches
  std::vector<std::vector<double>> wall(setups.size()), processor(setups.size());
  for (int i = 0; i < runs; ++i) {
    for (std::size_t k = 0; k < setups.size(); ++k) {
      const Setup& s = setups[k];
      if (before == Before::kRecordRemoved) fs::remove(s.record);
      if (before == Before::kHiveRewritten)
        std::ofstream(s.hive, std::ios::binary | std::ios::trunc) << s.text;
      const sweepling::bench::Timing t = RunOnce(s.home, s.temp);
      wall[k].push_back(t.seconds);
      processor[k].push_back(t.processor_seconds);
    }
  }
  std::vector<Medians> medians;
  for (std::size_t k = 0; k < setups.size(); ++k) {
    if (fs::file_size(setups[k].hive) != setups[k].text.size())
      throw std::runtime_error("a start rewrote the hive");
    medians.push_back({sweepling::bench::Median(wall[k]), sweepling::bench::Median(processor[k])});
  }
  return medians;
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
    std::vector<Setup> setups;
    for (const int others : {0, 10000, 100000}) setups.push_back(Prepare(scratch, others));
    std::this_thread::sleep_for(
        std::chrono::seconds(sweepling::platform::posix::kHiveSettleSeconds + 1));
    for (const Before before : {Before::kNothing, Before::kRecordRemoved, Before::kHiveRewritten}) {
      switch (before) {
        case Before::kNothing:
          std::printf(
              "Start (/Clean of an empty folder) with a settled settings hive and its record; "
              "medians of %d runs\n",
              runs);
          break;
        case Before::kRecordRemoved:
          std::printf("The same, the record removed before each start (which keeps it anew)\n");
          break;
        case Before::kHiveRewritten:
          std::printf("The same, with the hive rewritten just before each start\n");
          break;
      }
      const std::vector<Medians> medians = Starts(setups, runs, before);
      const Medians alone = medians[0];
      for (std::size_t k = 0; k < setups.size(); ++k) {
        const Setup& s = setups[k];
        const Medians t = medians[k];
        const double kb = static_cast<double>(s.text.size()) / 1e3;
        if (s.others == 0) {
          std::printf("  Sweepling's keys only   %8.1f KB  %8.4f s  processor %8.4f s\n", kb,
                      t.wall, t.processor);
        } else {
          std::printf(
              "  %7d more keys       %8.1f KB  %8.4f s  processor %8.4f s   ratio %.2f, "
              "processor %.2f%s\n",
              s.others, kb, t.wall, t.processor, t.wall / alone.wall, t.processor / alone.processor,
              before != Before::kNothing ? ""
              : s.others == 10000        ? "  (target <= 1.20)"
                                         : "  (target <= 2.00)");
        }
      }
    }
    fs::remove_all(scratch);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sweepling_bench_settings: %s\n", e.what());
    return 1;
  }
}
