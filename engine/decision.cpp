#include "engine/decision.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "engine/path.h"
#include "platform/in_use.h"

namespace sweepling {

int DeleteForReal::DeleteFile(platform::FolderSession& session, const std::string& folder,
                              const platform::DirEntry& entry) {
  int error = 0;
  // The code is read only on failure, so a success gives 0 whatever the session left in it.
  return session.DeleteFile(folder, entry, &error) ? 0 : error;
}

int DeleteForReal::RemoveFolder(platform::FolderSession& session, const std::string& folder) {
  int error = 0;
  return session.RemoveFolder(folder, &error) ? 0 : error;
}

int DeleteNothing::DeleteFile(platform::FolderSession& session, const std::string& folder,
                              const platform::DirEntry& entry) {
  return session.CheckDeleteFile(folder, entry);
}

int DeleteNothing::RemoveFolder(platform::FolderSession& session, const std::string& folder) {
  return session.CheckRemoveFolder(folder);
}

void ClearDecision::SpreadCount::Add() {
  // The thread's own counter: each thread takes the next one when it first
  // counts, so that up to as many threads as there are counters started one
  // after another never share one (a hash of the thread's id often put two
  // of a walk's threads on one line).
  static std::atomic<std::size_t> next{0};
  static thread_local const std::size_t at =
      next.fetch_add(1, std::memory_order_relaxed) % kSpreadCounters;
  counters_[at].value.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t ClearDecision::SpreadCount::Total() const {
  std::uint64_t total = 0;
  // The counters are read one after another, so the sum is exact only once no thread is adding.
  for (const Counter& counter : counters_) total += counter.value.load();
  return total;
}

ClearDecision::ClearDecision(const std::string& root, const platform::InUseSnapshot& in_use,
                             const ClearOptions& options, DeleteAction& action,
                             OutcomeSink* outcomes)
    : root_(root),
      in_use_(in_use),
      options_(options),
      action_(action),
      outcomes_(outcomes),
      separator_(platform::PathSeparator()) {}

bool ClearDecision::Listed(const std::string& folder, const platform::DirEntry& entry) {
  if (entry.others) {
    // Sticky folders (/tmp) are shared: what another user put there is
    // theirs to clear, also when root runs the clear, and a folder of theirs
    // is not entered.
    HoldsKept(folder);
    Report(folder, entry.name, entry.type, entry.size, KeepReason::kOtherUser, 0, 0);
    return false;
  }
  if (entry.mount_point) {
    HoldsKept(folder);
    Report(folder, entry.name, entry.type, 0, KeepReason::kMountPoint, 0, 0);
    return false;
  }
  if ((entry.attributes & platform::kAttrDirectory) != 0) {
    // The folder is decided once everything in it is; only what the
    // listing alone tells is noted now.
    if (in_use_.Contains(entry.id)) {
      std::string path = JoinPath(folder, entry.name);
      {
        const std::lock_guard<std::mutex> guard(lock_);
        folders_in_use_.emplace(std::move(path), in_use_.HolderOf(entry.id));
      }
      HoldsKept(folder);
    }
    return false;
  }
  if (!options_.own_files.empty() && options_.IsOwnFile(entry.id)) {
    HoldsKept(folder);
    Report(folder, entry.name, entry.type, entry.size, KeepReason::kOwnFile, 0, 0);
    return false;
  }
  if (in_use_.Contains(entry.id)) {
    HoldsKept(folder);
    Report(folder, entry.name, entry.type, entry.size, KeepReason::kInUse,
           in_use_.HolderOf(entry.id), 0);
    return false;
  }
  if (options_.KeepsRecent(entry.changed)) {
    HoldsKept(folder);
    Report(folder, entry.name, entry.type, entry.size, KeepReason::kRecent, 0, 0);
    return false;
  }
  return true;
}

std::uint64_t ClearDecision::Delete(platform::FolderSession& session, const std::string& folder,
                                    const platform::DirEntry& entry) {
  const int error = action_.DeleteFile(session, folder, entry);
  if (error == 0 || platform::IsGoneError(error)) {
    // One that someone else deleted first is gone all the same, but its
    // bytes are not this clear's to count.
    const std::uint64_t freed = error == 0 ? entry.size : 0;
    deleted_.Add();
    Report(folder, entry.name, entry.type, freed, KeepReason::kNone, 0, 0);
    return freed;
  }
  HoldsKept(folder);
  Report(folder, entry.name, entry.type, entry.size, KeepReason::kCannotDelete, 0, error);
  return 0;
}

std::vector<std::size_t> ClearDecision::FolderOrder(const FolderList& list) const {
  return FolderOrder(FolderViews(list.begin(), list.end()));
}

std::vector<std::size_t> ClearDecision::FolderOrder(const FolderViews& list) const {
  const auto parent_of = [this](std::string_view folder) {
    return folder.substr(0, folder.rfind(separator_));
  };
  // How many folders directly inside each folder are not placed yet. The
  // collation can put a folder in front of one of its own sub-folders; such a
  // folder waits for a second pass, deepest first, which takes them all.
  std::unordered_map<std::string_view, std::size_t> unplaced;
  for (const std::string_view folder : list) {
    if (folder != root_) ++unplaced[parent_of(folder)];
  }
  std::vector<std::size_t> order;
  order.reserve(list.size());
  std::vector<std::size_t> waiting;
  const auto place = [&](std::size_t i) {
    order.push_back(i);
    if (auto parent = unplaced.find(parent_of(list[i])); parent != unplaced.end()) {
      --parent->second;
    }
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i] == root_) continue;
    if (auto inside = unplaced.find(list[i]); inside != unplaced.end() && inside->second > 0) {
      waiting.push_back(i);
    } else {
      place(i);
    }
  }
  const auto depth = [&](std::size_t i) {
    return std::count(list[i].begin(), list[i].end(), separator_);
  };
  std::stable_sort(waiting.begin(), waiting.end(),
                   [&](std::size_t a, std::size_t b) { return depth(a) > depth(b); });
  for (const std::size_t i : waiting) place(i);
  return order;
}

void ClearDecision::Folders(platform::FolderSession& session, const FolderList& list) {
  Folders(session, FolderViews(list.begin(), list.end()));
}

void ClearDecision::Folders(platform::FolderSession& session, const FolderViews& list) {
  if (outcomes_ != nullptr) outcomes_->FilesDecided();
  for (const std::size_t i : FolderOrder(list))
    ReportFolder(list[i], DecideFolder(session, std::string(list[i])));
}

void ClearDecision::ReportFolders(const FolderList& list,
                                  const std::vector<FolderOutcome>& outcomes) {
  ReportFolders(FolderViews(list.begin(), list.end()), outcomes);
}

void ClearDecision::ReportFolders(const FolderViews& list,
                                  const std::vector<FolderOutcome>& outcomes) {
  if (outcomes_ == nullptr) return;
  outcomes_->FilesDecided();
  for (const std::size_t i : FolderOrder(list)) ReportFolder(list[i], outcomes[i]);
}

FolderOutcome ClearDecision::DecideFolder(platform::FolderSession& session,
                                          const std::string& folder) {
  FolderOutcome outcome;
  {
    const std::lock_guard<std::mutex> guard(lock_);
    if (const auto used = folders_in_use_.find(folder); used != folders_in_use_.end()) {
      outcome.reason = KeepReason::kInUse;
      outcome.holder = used->second;
    } else if (holding_kept_.count(folder) != 0) {
      outcome.reason = KeepReason::kHoldsKept;
    }
  }
  if (outcome.reason == KeepReason::kNone) {
    const int error = action_.RemoveFolder(session, folder);
    if (error != 0 && !platform::IsGoneError(error)) {
      outcome.reason = KeepReason::kCannotDelete;
      outcome.error = error;
    }
  }
  if (outcome.reason == KeepReason::kNone) {
    deleted_.Add();
  } else {
    Kept(outcome.reason);
    HoldsKept(std::string_view(folder).substr(0, folder.rfind(separator_)));
  }
  return outcome;
}

void ClearDecision::ReportFolder(std::string_view folder, const FolderOutcome& outcome) {
  if (outcomes_ == nullptr) return;
  const std::size_t slash = folder.rfind(separator_);
  Tell(folder.substr(0, slash), folder.substr(slash + 1), platform::EntryType::kFolder, 0,
       outcome.reason, outcome.holder, outcome.error);
}

void ClearDecision::HoldsKept(std::string_view folder) {
  // Every folder from `folder` up to the root; one that is already noted has
  // its parents noted too.
  const std::lock_guard<std::mutex> guard(lock_);
  // The root itself is never noted: for root /t/r, the folder /t/r/a/b adds itself and /t/r/a,
  // then stops. Holding the lock for the whole climb makes the early return valid for other
  // threads.
  while (folder.size() > root_.size()) {
    if (!holding_kept_.emplace(folder).second) return;
    const std::size_t slash = folder.rfind(separator_);
    if (slash == std::string_view::npos) return;
    folder = folder.substr(0, slash);
  }
}

void ClearDecision::Report(std::string_view folder, std::string_view name, platform::EntryType type,
                           std::uint64_t size, KeepReason reason, std::uint32_t holder, int error) {
  if (reason != KeepReason::kNone) Kept(reason);
  if (outcomes_ != nullptr) Tell(folder, name, type, size, reason, holder, error);
}

void ClearDecision::Kept(KeepReason reason) {
  ++kept_;
  kept_because_[static_cast<std::size_t>(reason)].fetch_add(1, std::memory_order_relaxed);
}

std::array<std::uint64_t, kKeepReasons> ClearDecision::kept_because() const {
  std::array<std::uint64_t, kKeepReasons> counts{};
  for (std::size_t i = 0; i < kKeepReasons; ++i) counts[i] = kept_because_[i].load();
  return counts;
}

void ClearDecision::Tell(std::string_view folder, std::string_view name, platform::EntryType type,
                         std::uint64_t size, KeepReason reason, std::uint32_t holder,
                         int error) const {
  // The path is put together on the stack where it fits: nothing is
  // allocated for an entry.
  char local[512];
  std::string long_path;
  const std::size_t length = folder.size() + 1 + name.size();
  char* path = local;
  // A path of exactly 512 bytes still fits, as no terminating zero is written.
  if (length > sizeof local) {
    long_path.resize(length);
    path = long_path.data();
  }
  std::memcpy(path, folder.data(), folder.size());
  path[folder.size()] = separator_;
  std::memcpy(path + folder.size() + 1, name.data(), name.size());
  EntryOutcome outcome;
  // The view points into this call's buffer, so a sink that keeps the path must copy it.
  outcome.path = std::string_view(path, length);
  outcome.type = type;
  outcome.size = size;
  outcome.reason = reason;
  outcome.holder = holder;
  outcome.error = error;
  outcomes_->Report(outcome);
}

}  // namespace sweepling
