#include "engine/stats.h"

#include <exception>
#include <memory>
#include <vector>

#include "engine/folder_queue.h"
#include "engine/format.h"
#include "engine/workers.h"
#include "platform/fs.h"
#include "platform/temp_root.h"
#include "platform/translate.h"

namespace sweepling {

std::string ContentsText(std::int32_t files, std::int32_t folders,
                         const platform::LocaleSeparators& seps) {
  const auto count = [&](std::int32_t n) {
    return FormatCount(static_cast<std::uint64_t>(n < 0 ? 0 : n), seps);
  };
  return platform::Tr(SWEEPLING_TR("Stats", "%1 Files, %2 Folders"),
                      {count(files), count(folders)});
}

std::string SpaceText(double bytes, const platform::LocaleSeparators& seps) {
  // The scaled figure, then the exact count of bytes.
  static constexpr platform::SourceText kUnits[] = {
      SWEEPLING_TR("Stats", "%1 Bytes (%2 bytes)"), SWEEPLING_TR("Stats", "%1 KB (%2 bytes)"),
      SWEEPLING_TR("Stats", "%1 MB (%2 bytes)"),    SWEEPLING_TR("Stats", "%1 GB (%2 bytes)"),
      SWEEPLING_TR("Stats", "%1 TB (%2 bytes)"),
  };
  double v = bytes;
  int unit = 0;  // Bytes
  while (unit < 4 && v > 1024) {
    v = v * (1.0 / 1024);
    ++unit;
  }
  return platform::Tr(kUnits[unit],
                      {FormatFixed(v, unit == 0 ? 0 : 2, seps), FormatGrouped(bytes, seps)});
}

namespace {

struct Counts {
  std::int64_t files = 0;
  std::int64_t folders = 0;
  std::uint64_t bytes = 0;
};

}  // namespace

FolderStats RefreshStats(const std::string& root, const platform::LocaleSeparators& seps,
                         unsigned threads, std::chrono::milliseconds root_answer_wait) {
  FolderStats stats;
  platform::TempRoot opened(root, root_answer_wait);
  if (!opened.accepted()) stats.refusal = opened.problem();
  if (opened.accepted()) {
    platform::FolderSession session(std::move(opened), platform::FolderSession::Mode::kRead);
    if (session.IsOpen()) {
      // Every folder once, read through the descriptor of its parent; the
      // order does not matter to a count, so the threads share the tree.
      std::vector<std::unique_ptr<platform::FolderSession>> shared = ShareSession(session, threads);
      threads = static_cast<unsigned>(shared.size() + 1);
      std::vector<Counts> counts(threads);
      FolderQueue queue(threads);
      queue.Push(0, root);
      const char sep = platform::PathSeparator();
      RunWorkers(
          threads,
          [&](unsigned worker) {
            platform::FolderSession& own = worker == 0 ? session : *shared[worker - 1];
            Counts& mine = counts[worker];
            std::string folder;
            struct StopOnFailure {
              FolderQueue& queue;
              ~StopOnFailure() {
                if (std::uncaught_exceptions() > 0) queue.Stop();
              }
            } stop_on_failure{queue};
            while (queue.Pop(worker, folder)) {
              own.Enumerate(folder, [&](const platform::DirEntry& entry) {
                if ((entry.attributes & platform::kAttrDirectory) == 0) {
                  ++mine.files;
                  mine.bytes += entry.size;
                } else if (entry.name != "." && entry.name != "..") {
                  ++mine.folders;
                  std::string sub;
                  sub.reserve(folder.size() + 1 + entry.name.size());
                  sub.append(folder).push_back(sep);
                  sub.append(entry.name);
                  queue.Push(worker, std::move(sub));
                }
              });
              queue.Done();
            }
          },
          [] {});
      Counts total;
      for (const Counts& c : counts) {
        total.files += c.files;
        total.folders += c.folders;
        total.bytes += c.bytes;
      }
      stats.files = static_cast<std::int32_t>(total.files);
      stats.folders = static_cast<std::int32_t>(total.folders);
      stats.bytes = static_cast<double>(total.bytes);
    }
  }
  stats.contents_text = ContentsText(stats.files, stats.folders, seps);
  stats.space_text = SpaceText(stats.bytes, seps);
  return stats;
}

}  // namespace sweepling
