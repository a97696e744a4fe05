#pragma once

// The one decision a clear makes for every entry below the root, shared by
// the clear itself and by its preview. Both walk the same folders in the same
// order and pass every entry to ClearDecision; they differ only in the
// DeleteAction that carries out a "delete": the clear deletes, the preview
// asks the platform whether the delete would succeed.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/clear_options.h"
#include "engine/folder_tree.h"
#include "platform/fs.h"

namespace sweepling {

namespace platform {
class InUseSnapshot;
}

// What became of one entry (or, in a preview, would become of it).
struct EntryOutcome {
  std::string_view path;  // the root's path, the separator and the names below it
  platform::EntryType type = platform::EntryType::kFile;
  // As the walk reported it; 0 for folders, and for a file that someone
  // else deleted first (it counts as deleted, with nothing freed).
  std::uint64_t size = 0;
  KeepReason reason = KeepReason::kNone;
  std::uint32_t holder = 0;  // kInUse: one process that holds it; 0 when unknown
  int error = 0;             // kCannotDelete: the system's error code
  bool deleted() const { return reason == KeepReason::kNone; }
};

// Receives every entry's outcome: each file's as soon as it is decided, as
// the walk lists them, then the folders', each after everything in it. While
// the files are decided, a walk on several threads calls from all of them at
// once (the sink serializes what it must); the folders come from one thread,
// after every file, in the order ClearDecision::Folders gives.
class OutcomeSink {
 public:
  virtual ~OutcomeSink() = default;
  virtual void Report(const EntryOutcome& outcome) = 0;
  // Called once every file has been told and before the first folder is,
  // with no Report running: a sink that holds back what each thread reported
  // lets it all out here, so that every folder comes after what it holds.
  virtual void FilesDecided() {}
};

// What is done with an entry the decision deletes. Each returns 0 when the
// entry is gone (or would be), otherwise the system's error code.
class DeleteAction {
 public:
  virtual ~DeleteAction() = default;
  virtual int DeleteFile(platform::FolderSession& session, const std::string& folder,
                         const platform::DirEntry& entry) = 0;
  // Called only once every entry in `folder` has been decided.
  virtual int RemoveFolder(platform::FolderSession& session, const std::string& folder) = 0;
};

// The clear's action: deletes.
class DeleteForReal final : public DeleteAction {
 public:
  int DeleteFile(platform::FolderSession& session, const std::string& folder,
                 const platform::DirEntry& entry) override;
  int RemoveFolder(platform::FolderSession& session, const std::string& folder) override;
};

// The preview's action: asks the platform what the delete would meet and
// changes nothing.
class DeleteNothing final : public DeleteAction {
 public:
  int DeleteFile(platform::FolderSession& session, const std::string& folder,
                 const platform::DirEntry& entry) override;
  int RemoveFolder(platform::FolderSession& session, const std::string& folder) override;
};

// True for the entries a clear counts as files (and advances its progress
// for): everything listed that is neither a folder nor a mount point.
inline bool IsFileEntry(const platform::DirEntry& entry) {
  return (entry.attributes & platform::kAttrDirectory) == 0 && !entry.mount_point;
}

// What became of one folder (or, in a preview, would become of it).
struct FolderOutcome {
  KeepReason reason = KeepReason::kNone;
  std::uint32_t holder = 0;  // kInUse
  int error = 0;             // kCannotDelete
};

// The decision of one clear. Every entry a folder's listing reports goes
// through Listed, and every file that Listed passes on goes through Delete
// once the listing is over (deleting while a directory is being read can make
// the platform report entries twice or skip some, except where
// FolderSession::DeletesWhileListing); every folder goes through
// DecideFolder once everything in it has been decided. A folder stays when
// it is in use, when anything in it stays, or when the system refuses to
// remove it; everything else is deleted.
class ClearDecision {
 public:
  // `outcomes` may be null. The references must outlive the decision.
  ClearDecision(const std::string& root, const platform::InUseSnapshot& in_use,
                const ClearOptions& options, DeleteAction& action, OutcomeSink* outcomes);
  ClearDecision(const ClearDecision&) = delete;
  ClearDecision& operator=(const ClearDecision&) = delete;

  // One entry of `folder`'s listing (the root's or a folder's below it),
  // from inside the listing. True for a file (link, socket, other) that is
  // to go: the caller hands it to Delete once the listing is over, or, where
  // the platform allows it (FolderSession::DeletesWhileListing), while it
  // goes on. An entry the listing left unexamined (DirEntry::examined) comes
  // here once it has been examined, wherever that is. Anything
  // else is decided here: a mount point, another user's entry in a shared
  // folder (DirEntry::others), a file in use and a file that the options
  // keep for its age stay, a folder is noted for Folders. Calls no session.
  bool Listed(const std::string& folder, const platform::DirEntry& entry);

  // Carries out the delete of a file Listed passed on (`entry` needs its
  // name, attributes, type, size and fixed flag). Returns the bytes freed,
  // 0 when it stays or was gone already (platform::IsGoneError), which
  // counts as deleted.
  std::uint64_t Delete(platform::FolderSession& session, const std::string& folder,
                       const platform::DirEntry& entry);

  // Listed and, when it passes, Delete: for walks that list and delete in
  // two steps of their own.
  std::uint64_t Entry(platform::FolderSession& session, const std::string& folder,
                      const platform::DirEntry& entry) {
    return Listed(folder, entry) ? Delete(session, folder, entry) : 0;
  }

  // Decides `folder` (below the root), which must come after every entry in
  // it, its sub-folders included: removes it unless it is in use or holds
  // an entry that stays, and counts it (one gone already counts as
  // removed). Tells the outcome sink nothing: the folders are told after
  // every file, by Folders or ReportFolders.
  FolderOutcome DecideFolder(platform::FolderSession& session, const std::string& folder);

  // Listed, Delete and DecideFolder may be called from several threads at
  // once, each with a session of its own.

  // Decides every folder of `list` (as OrderDeepestFirst left it, the root
  // last and never removed) on one thread, in the order of FolderOrder, and
  // tells the sink each outcome at once.
  void Folders(platform::FolderSession& session, const FolderList& list);
  void Folders(platform::FolderSession& session, const FolderViews& list);

  // Tells the sink what became of the folders of `list` (as Folders takes
  // it), decided already, `outcomes[i]` of `list[i]`, in the order Folders
  // would have decided them.
  void ReportFolders(const FolderList& list, const std::vector<FolderOutcome>& outcomes);
  void ReportFolders(const FolderViews& list, const std::vector<FolderOutcome>& outcomes);

  // The positions in `list` (as Folders takes it) of its folders below the
  // root, in the order Folders decides them: the list's own, except that a
  // folder the collation put in front of one of its own sub-folders waits,
  // and the folders that waited come last, deepest first. Every folder comes
  // after the folders inside it.
  std::vector<std::size_t> FolderOrder(const FolderList& list) const;
  std::vector<std::size_t> FolderOrder(const FolderViews& list) const;

  // Whether the options' stop flag is set.
  bool Stopped() const { return options_.Stopped(); }
  // A folder whose files were not all decided (the clear was stopped): it
  // stays, with every folder above it, and adds to no count.
  void NotReached(std::string_view folder) { HoldsKept(folder); }

  std::uint64_t deleted() const { return deleted_.Total(); }
  std::uint64_t kept() const { return kept_.load(); }
  // Of kept(), how many stayed for each reason, indexed by KeepReason.
  std::array<std::uint64_t, kKeepReasons> kept_because() const;

 private:
  // Notes that `folder` (the root or below it) holds an entry that stays.
  // Takes lock_.
  void HoldsKept(std::string_view folder);
  // Counts what stays and tells outcomes_ about `name` in `folder`; needs no
  // lock.
  void Report(std::string_view folder, std::string_view name, platform::EntryType type,
              std::uint64_t size, KeepReason reason, std::uint32_t holder, int error);
  // Tells outcomes_ (which must be set) about `name` in `folder`.
  void Tell(std::string_view folder, std::string_view name, platform::EntryType type,
            std::uint64_t size, KeepReason reason, std::uint32_t holder, int error) const;
  // Tells outcomes_ about one folder DecideFolder counted.
  void ReportFolder(std::string_view folder, const FolderOutcome& outcome);

  const std::string& root_;
  const platform::InUseSnapshot& in_use_;
  const ClearOptions& options_;
  DeleteAction& action_;
  OutcomeSink* outcomes_;
  const char separator_;

  // A count every thread adds to for every file: each thread adds to one of
  // a few counters on cache lines of their own, so that threads do not meet
  // on one line for every file.
  class SpreadCount {
   public:
    void Add();
    std::uint64_t Total() const;

   private:
    struct alignas(64) Counter {
      std::atomic<std::uint64_t> value{0};
    };
    static constexpr std::size_t kSpreadCounters = 16;
    std::array<Counter, kSpreadCounters> counters_;
  };

  // Counts an entry that stays for `reason`.
  void Kept(KeepReason reason);

  SpreadCount deleted_;
  std::atomic<std::uint64_t> kept_{0};
  std::array<std::atomic<std::uint64_t>, kKeepReasons> kept_because_{};
  // Taken only for what stays, so that a walk on several threads does not
  // meet here for every file.
  std::mutex lock_;                                                // guards what follows
  std::unordered_set<std::string> holding_kept_;                   // folders
  std::unordered_map<std::string, std::uint32_t> folders_in_use_;  // folder -> holder
};

}  // namespace sweepling
