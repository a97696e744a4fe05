/*
 * Spawns a program with its output redirected, waits for it, and turns the wait's results into
 * wall-clock time, processor time and peak memory, or throws if the run failed. A separate helper
 * reduces the figures of several runs to one median.
 */
#include "run_timed.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace sweepling::bench {

namespace {

// The pointers borrow from `texts`, which must outlive them unchanged; the closing null marks the
// end of the array for the spawn call.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (const std::string& t : texts) pointers.push_back(const_cast<char*>(t.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

std::string Joined(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& a : argv) text += (text.empty() ? "" : " ") + a;
  return text;
}

}  // namespace

Timing RunTimed(const std::vector<std::string>& argv, const RunOptions& options) {
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> env;
  if (options.environment != nullptr) env = Pointers(*options.environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, options.output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (options.discard_errors) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // Returns the error number itself rather than setting errno.
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(),
                                 options.environment != nullptr ? env.data() : environ);
  // Destroyed before the error check, so that the throw does not leak it.
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error));
  int status = 0;
  rusage usage{};
  // Gives this child's usage alone, where getrusage(RUSAGE_CHILDREN) would mix in earlier runs.
  wait4(pid, &status, 0, &usage);
  Timing t;
  t.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  t.started = start;
  t.peak_kib = usage.ru_maxrss;
  const auto seconds = [](const timeval& tv) {
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
  };
  t.processor_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // A child ended by a signal has not "exited", so it throws too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(Joined(argv) + " failed");
  }
  return t;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  // Of 1, 2, 3, 4 (n = 4) the middle pair is v[1] and v[2], giving 2.5.
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace sweepling::bench
