#include "engine/stats.h"

#include <cstdint>
#include <vector>

#include "engine/folder_queue.h"
#include "engine/format.h"
#include "engine/parallel_walk.h"
#include "platform/fs.h"
#include "platform/temp_root.h"
#include "platform/translate.h"

namespace sweepling {

std::string ContentsText(std::int64_t files, std::int64_t folders,
                         const platform::LocaleSeparators& seps) {
  const std::uint64_t file_count = static_cast<std::uint64_t>(files < 0 ? 0 : files);
  const std::uint64_t folder_count = static_cast<std::uint64_t>(folders < 0 ? 0 : folders);
  // Two counts, each with its own plural form: the text's form is the
  // files', and the folders' count comes with its word from a text of its
  // own (in English the bare number, which the text follows with
  // "Folders").
  //: The count of folders, as %2 in "%1 Files, %2 Folders": where the translation of that text
  //: leaves the word for folders to this one, the count with that word in the form it needs.
  const std::string folders_text =
      platform::Tr(SWEEPLING_TR_N3("Stats", "%1", "the folders of \"%1 Files, %2 Folders\""),
                   folder_count, {FormatCount(folder_count, seps)});
  return platform::Tr(SWEEPLING_TR_N("Stats", "%1 Files, %2 Folders"), file_count,
                      {FormatCount(file_count, seps), folders_text});
}

std::string SpaceText(double bytes, const platform::LocaleSeparators& seps) {
  // The scaled figure, then the exact count of bytes, whose plural form the
  // text takes.
  static constexpr platform::CountText kUnits[] = {
      SWEEPLING_TR_N("Stats", "%1 Bytes (%2 bytes)"), SWEEPLING_TR_N("Stats", "%1 KB (%2 bytes)"),
      SWEEPLING_TR_N("Stats", "%1 MB (%2 bytes)"),    SWEEPLING_TR_N("Stats", "%1 GB (%2 bytes)"),
      SWEEPLING_TR_N("Stats", "%1 TB (%2 bytes)"),
  };
  double v = bytes;
  int unit = 0;  // Bytes
  while (unit < 4 && v > 1024) {
    v = v * (1.0 / 1024);
    ++unit;
  }
  // The byte count as the text shows it, rounded as FormatGrouped rounds.
  const std::uint64_t count = !(bytes > 0)      ? 0
                              : bytes >= 0x1p64 ? UINT64_MAX
                                                : static_cast<std::uint64_t>(bytes + 0.5);
  return platform::Tr(kUnits[unit], count,
                      {FormatFixed(v, unit == 0 ? 0 : 2, seps), FormatGrouped(bytes, seps)});
}

namespace {

// What one thread of a scan adds up, on a cache line of its own.
struct alignas(64) Counts {
  std::int64_t files = 0;
  std::int64_t folders = 0;
  std::uint64_t bytes = 0;
};

// The scan's side of the walk: every entry counted, every folder handed on.
// The order does not matter to a count, so the threads share the tree.
class Counter {
 public:
  explicit Counter(unsigned threads) : counts_(threads) {}

  void Start(WalkThread<FolderQueue>&) {}
  bool Idle(WalkThread<FolderQueue>&) { return false; }
  void End(WalkThread<FolderQueue>&) {}

  bool Read(WalkThread<FolderQueue>& thread, const std::string& folder) {
    Counts& mine = counts_[thread.worker];
    thread.session.Enumerate(folder, [&](const platform::DirEntry& entry) {
      if ((entry.attributes & platform::kAttrDirectory) == 0) {
        ++mine.files;
        mine.bytes += entry.size;
      } else if (entry.name != "." && entry.name != "..") {
        ++mine.folders;
        thread.Found(JoinPath(folder, entry.name));
      }
    });
    return true;
  }

  Counts Total() const {
    Counts total;
    for (const Counts& c : counts_) {
      total.files += c.files;
      total.folders += c.folders;
      total.bytes += c.bytes;
    }
    return total;
  }

 private:
  std::vector<Counts> counts_;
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
      // Every folder once, read through the descriptor of its parent.
      WalkSessions sessions(session, threads);
      Counter counter(sessions.threads());
      FolderQueue queue(sessions.threads());
      queue.Push(0, root);
      ParallelWalk(sessions, queue, counter, [] {});
      const Counts total = counter.Total();
      stats.files = total.files;
      stats.folders = total.folders;
      stats.bytes = static_cast<double>(total.bytes);
    }
  }
  stats.contents_text = ContentsText(stats.files, stats.folders, seps);
  stats.space_text = SpaceText(stats.bytes, seps);
  return stats;
}

}  // namespace sweepling
