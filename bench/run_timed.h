// What every benchmark that starts a program needs: one timed run of it and
// the median of several.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace sweepling::bench {

struct Timing {
  double seconds = 0;  // from just before the child was started to its exit
  long peak_kib = 0;   // the child's maximum resident set
  // The processor time the child used, user and system: on a machine busy
  // with other work, steadier than the wall clock's.
  double processor_seconds = 0;
  // Just before the child was started, on the clock that every process of
  // the machine shares, so that a child can say how far it got and when.
  std::chrono::steady_clock::time_point started;
};

struct RunOptions {
  std::string output = "/dev/null";                       // where standard output goes (truncated)
  bool discard_errors = false;                            // standard error to /dev/null too
  const std::vector<std::string>* environment = nullptr;  // null: this process's
};

// Runs `argv` (looked up through PATH) and waits for it; throws when it cannot
// start or does not exit with status 0.
Timing RunTimed(const std::vector<std::string>& argv, const RunOptions& options = {});

// The median of `v`; 0 for none.
double Median(std::vector<double> v);

}  // namespace sweepling::bench
