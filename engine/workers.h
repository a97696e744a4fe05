#pragma once

#include <functional>

namespace sweepling {

// Whether a single worker may run on the calling thread.
enum class WorkerThreads {
  kCallerMayWork,
  // Every worker on a thread that ends with the work: for work that binds
  // its thread for life (FolderSession::ConfineThread).
  kOwnThreads,
};

// Runs `work(0)` … `work(threads - 1)`, each on a thread of its own, while
// the calling thread only waits and calls `tick` about every 30 ms and once
// more when every worker has ended. With one thread and kCallerMayWork the
// work runs on the calling thread and `tick` is called once at the end.
void RunWorkers(unsigned threads, const std::function<void(unsigned)>& work,
                const std::function<void()>& tick,
                WorkerThreads where = WorkerThreads::kCallerMayWork);

}  // namespace sweepling
