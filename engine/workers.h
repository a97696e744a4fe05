#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace sweepling {

namespace platform {
class FolderSession;
}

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

// Further sessions of `session`'s walk, one for each thread beyond the first
// of `threads` (0: as many as the session suggests for its disk). Fewer come
// back where descriptors run short; the walk then runs on one thread more
// than the sessions returned.
std::vector<std::unique_ptr<platform::FolderSession>> ShareSession(platform::FolderSession& session,
                                                                   unsigned threads);

}  // namespace sweepling
