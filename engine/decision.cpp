#include "engine/decision.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "platform/in_use.h"
#include "platform/system.h"

namespace sweepling {

int DeleteForReal::DeleteFile(platform::FolderSession& session, const std::string& folder,
                              const platform::DirEntry& entry) {
  int error = 0;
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
  // The thread's own counter, as far as there are counters for every thread.
  const std::uint64_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id());
  const auto at = static_cast<std::size_t>((thread * 0x9E3779B97F4A7C15ull) >> 60);
  counters_[at].value.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t ClearDecision::SpreadCount::Total() const {
  std::uint64_t total = 0;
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
  if (entry.mount_point) {
    HoldsKept(folder);
    Report(folder, entry.name, entry.type, 0, KeepReason::kMountPoint, 0, 0);
    return false;
  }
  if ((entry.attributes & platform::kAttrDirectory) != 0) {
    // The folder is decided once everything in it is; only what the
    // listing alone tells is noted now.
    if (in_use_.Contains(entry.id)) {
      std::string path = folder;
      path.push_back(separator_);
      path.append(entry.name);
      {
        const std::lock_guard<std::mutex> guard(lock_);
        folders_in_use_.emplace(std::move(path), in_use_.HolderOf(entry.id));
      }
      HoldsKept(folder);
    }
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
  if (error == 0) {
    deleted_.Add();
    Report(folder, entry.name, entry.type, entry.size, KeepReason::kNone, 0, 0);
    return entry.size;
  }
  HoldsKept(folder);
  Report(folder, entry.name, entry.type, entry.size, KeepReason::kCannotDelete, 0, error);
  return 0;
}

void ClearDecision::Folders(platform::FolderSession& session, const FolderList& list) {
  if (outcomes_ != nullptr) outcomes_->FilesDecided();
  const auto parent_of = [this](std::string_view folder) {
    return folder.substr(0, folder.rfind(separator_));
  };
  // How many folders directly inside each folder are still undecided. The
  // collation can put a folder in front of one of its own sub-folders; such a
  // folder waits for a second pass, deepest first, which takes them all.
  std::unordered_map<std::string_view, std::size_t> undecided;
  for (const std::string& folder : list) {
    if (folder != root_) ++undecided[parent_of(folder)];
  }
  const auto decide = [&](const std::string& folder) {
    DecideFolder(session, folder);
    if (auto parent = undecided.find(parent_of(folder)); parent != undecided.end()) {
      --parent->second;
    }
  };
  FolderList waiting;
  for (const std::string& folder : list) {
    if (folder == root_) continue;
    if (auto inside = undecided.find(folder); inside != undecided.end() && inside->second > 0) {
      waiting.push_back(folder);
    } else {
      decide(folder);
    }
  }
  const auto depth = [this](const std::string& path) {
    return std::count(path.begin(), path.end(), separator_);
  };
  std::stable_sort(waiting.begin(), waiting.end(),
                   [&](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
  for (const std::string& folder : waiting) decide(folder);
}

void ClearDecision::DecideFolder(platform::FolderSession& session, const std::string& folder) {
  KeepReason reason = KeepReason::kNone;
  std::uint32_t holder = 0;
  int error = 0;
  {
    const std::lock_guard<std::mutex> guard(lock_);
    if (const auto used = folders_in_use_.find(folder); used != folders_in_use_.end()) {
      reason = KeepReason::kInUse;
      holder = used->second;
    } else if (holding_kept_.count(folder) != 0) {
      reason = KeepReason::kHoldsKept;
    }
  }
  if (reason == KeepReason::kNone && (error = action_.RemoveFolder(session, folder)) != 0) {
    reason = KeepReason::kCannotDelete;
  }
  const std::string_view path = folder;
  const std::size_t slash = path.rfind(separator_);
  if (reason == KeepReason::kNone) {
    deleted_.Add();
  } else {
    HoldsKept(path.substr(0, slash));
  }
  Report(path.substr(0, slash), path.substr(slash + 1), platform::EntryType::kFolder, 0, reason,
         holder, error);
}

void ClearDecision::HoldsKept(std::string_view folder) {
  // Every folder from `folder` up to the root; one that is already noted has
  // its parents noted too.
  const std::lock_guard<std::mutex> guard(lock_);
  while (folder.size() > root_.size()) {
    if (!holding_kept_.emplace(folder).second) return;
    const std::size_t slash = folder.rfind(separator_);
    if (slash == std::string_view::npos) return;
    folder = folder.substr(0, slash);
  }
}

void ClearDecision::Report(std::string_view folder, std::string_view name, platform::EntryType type,
                           std::uint64_t size, KeepReason reason, std::uint32_t holder, int error) {
  if (reason != KeepReason::kNone) ++kept_;
  if (outcomes_ == nullptr) return;
  // The path is put together on the stack where it fits: nothing is
  // allocated for an entry.
  char local[512];
  std::string long_path;
  const std::size_t length = folder.size() + 1 + name.size();
  char* path = local;
  if (length > sizeof local) {
    long_path.resize(length);
    path = long_path.data();
  }
  std::memcpy(path, folder.data(), folder.size());
  path[folder.size()] = separator_;
  std::memcpy(path + folder.size() + 1, name.data(), name.size());
  EntryOutcome outcome;
  outcome.path = std::string_view(path, length);
  outcome.type = type;
  outcome.size = size;
  outcome.reason = reason;
  outcome.holder = holder;
  outcome.error = error;
  outcomes_->Report(outcome);
}

}  // namespace sweepling
