#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/path.h"
#include "engine/workers.h"
#include "platform/fs.h"

namespace sweepling {

// The sessions of one walk, one per thread: the one that opened the root,
// which the walk's first thread uses and which outlives the walk, and a
// share of it for each further thread.
class WalkSessions {
 public:
  // As many threads as `threads` asks for (0: as many as the root's disk is
  // worth, FolderSession::SuggestedThreads), or fewer where descriptors run
  // short.
  WalkSessions(platform::FolderSession& first, unsigned threads);

  unsigned threads() const { return static_cast<unsigned>(shared_.size() + 1); }
  platform::FolderSession& operator[](unsigned worker) {
    return worker == 0 ? first_ : *shared_[worker - 1];
  }

  // Closes the session of `worker`, with every folder it holds open; the
  // first stays open.
  void Close(unsigned worker) {
    if (worker > 0) shared_[worker - 1].reset();
  }
  void CloseShared() { shared_.clear(); }

 private:
  platform::FolderSession& first_;
  std::vector<std::unique_ptr<platform::FolderSession>> shared_;
};

// What a visitor of a walk gets for each of its threads.
template <class Queue>
struct WalkThread {
  unsigned worker;                   // 0 … threads - 1
  platform::FolderSession& session;  // this thread's own
  Queue& queue;

  // Hands a folder found in the one being read to the walk.
  template <class Folder>
  void Found(Folder&& folder) {
    queue.Push(worker, std::forward<Folder>(folder));
  }
};

// Reads a tree on the threads of `sessions`, every folder once, through
// `queue` (BasicFolderQueue or one of its shape), into which the caller has
// pushed the first folder. Each thread calls, with its WalkThread:
//   visitor.Start(thread)          before anything else;
//   visitor.Read(thread, folder)   for every folder it takes: lists it and
//                                  hands on what it finds (thread.Found);
//                                  false when the walk is to stop;
//   visitor.Idle(thread)           while no folder is there to take: may do
//                                  other work, true when it did;
//   visitor.End(thread)            last, however the thread ends (no throw).
// A thread that fails, or a Read that says stop, ends every thread's walk;
// the failure comes back from here once every thread has ended. Once a
// thread is done, its session closes. `tick` is called on the calling thread
// as RunWorkers calls it.
template <class Queue, class Visitor>
void ParallelWalk(WalkSessions& sessions, Queue& queue, Visitor& visitor,
                  const std::function<void()>& tick,
                  WorkerThreads where = WorkerThreads::kCallerMayWork) {
  RunWorkers(
      sessions.threads(),
      [&](unsigned worker) {
        WalkThread<Queue> thread{worker, sessions[worker], queue};
        struct AtEnd {
          Visitor& visitor;
          WalkThread<Queue>& thread;
          ~AtEnd() {
            visitor.End(thread);
            // The others would wait for the folders this one holds.
            if (std::uncaught_exceptions() > 0) thread.queue.Stop();
          }
        } at_end{visitor, thread};
        visitor.Start(thread);
        typename Queue::value_type folder;
        while (queue.Pop(worker, folder, [&] { return visitor.Idle(thread); })) {
          if (!visitor.Read(thread, folder)) {
            queue.Stop();
            break;
          }
          queue.Done();
        }
        // Every folder has been read: the folders this thread holds open are
        // closed now, beside the others', not one thread after another.
        sessions.Close(worker);
      },
      tick, where);
}

}  // namespace sweepling
