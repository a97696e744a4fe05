#include "engine/parallel_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/folder_queue.h"
#include "platform/temp_root.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::Folder;

// Notes every folder it reads and every thread that starts and ends; fails
// or stops at the folder named `fail_at` / `stop_at`.
class NotingVisitor {
 public:
  std::string fail_at;
  std::string stop_at;
  std::mutex lock;
  std::vector<std::string> read;
  std::atomic<unsigned> started{0};
  std::atomic<unsigned> ended{0};

  void Start(WalkThread<FolderQueue>&) { ++started; }
  bool Idle(WalkThread<FolderQueue>&) { return false; }
  void End(WalkThread<FolderQueue>&) { ++ended; }

  bool Read(WalkThread<FolderQueue>& thread, const std::string& folder) {
    {
      const std::lock_guard<std::mutex> guard(lock);
      read.push_back(folder);
    }
    if (folder == fail_at) throw std::runtime_error("failed at " + folder);
    if (folder == stop_at) return false;
    thread.session.Enumerate(folder, [&](const platform::DirEntry& entry) {
      if ((entry.attributes & platform::kAttrDirectory) != 0 && entry.name != "." &&
          entry.name != "..")
        thread.Found(JoinPath(folder, entry.name));
    });
    return true;
  }
};

// A root with 40 folders of 5 folders each: 241 folders in all.
std::vector<test::TreeEntry> WideTree() {
  std::vector<test::TreeEntry> tree;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 5; ++j) tree.push_back(Folder(std::to_string(i) + "/" + std::to_string(j)));
  }
  return tree;
}

TEST(ParallelWalk, ReadsEveryFolderOnceAndEndsEveryThread) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, WideTree());
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    platform::FolderSession session(platform::TempRoot(root), platform::FolderSession::Mode::kRead);
    ASSERT_TRUE(session.IsOpen());
    WalkSessions sessions(session, threads);
    NotingVisitor visitor;
    FolderQueue queue(sessions.threads());
    queue.Push(0, root);
    ParallelWalk(sessions, queue, visitor, [] {});
    std::sort(visitor.read.begin(), visitor.read.end());
    EXPECT_EQ(std::adjacent_find(visitor.read.begin(), visitor.read.end()), visitor.read.end())
        << "a folder read twice";
    EXPECT_EQ(visitor.read.size(), 1u + 40u + 40u * 5u);
    EXPECT_EQ(visitor.started.load(), sessions.threads());
    EXPECT_EQ(visitor.ended.load(), sessions.threads());
  }
}

// A thread that fails, or a visitor that says stop, ends the walk of every
// thread: nothing waits for the folders the failing thread would have found,
// and the failure comes back to the caller.
TEST(ParallelWalk, AFailureOrAStopEndsEveryThread) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, WideTree());
  for (const bool fail : {true, false}) {
    SCOPED_TRACE(fail ? "failure" : "stop");
    platform::FolderSession session(platform::TempRoot(root), platform::FolderSession::Mode::kRead);
    ASSERT_TRUE(session.IsOpen());
    WalkSessions sessions(session, 4);
    NotingVisitor visitor;
    (fail ? visitor.fail_at : visitor.stop_at) = root;
    FolderQueue queue(sessions.threads());
    queue.Push(0, root);
    if (fail) {
      EXPECT_THROW(ParallelWalk(sessions, queue, visitor, [] {}), std::runtime_error);
    } else {
      ParallelWalk(sessions, queue, visitor, [] {});
    }
    EXPECT_EQ(visitor.read, std::vector<std::string>{root});
    EXPECT_EQ(visitor.ended.load(), sessions.threads());
  }
}

}  // namespace
}  // namespace sweepling
