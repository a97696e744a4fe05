#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/temp_root.h"

namespace sweepling::platform {

// Attribute bits of a directory entry, as the enumeration reports them.
enum Attribute : std::uint32_t {
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrVolume = 8,
  kAttrDirectory = 16,
  kAttrArchive = 32,
};

// Identity of a file-system object; (0, 0) when the platform gives none.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileId&, const FileId&) = default;
};

struct FileIdHash {
  std::size_t operator()(const FileId& id) const noexcept {
    return std::hash<std::uint64_t>{}(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
  }
};

// What an entry is, beyond its attribute bits.
enum class EntryType : std::uint8_t {
  kFile,    // a regular file
  kFolder,  // a folder the walk may enter
  kLink,    // a symbolic link, junction or other reparse point (never followed)
  kSocket,
  kOther,  // FIFO, device
};

struct DirEntry {
  std::string name;              // without any folder
  std::uint32_t attributes = 0;  // Attribute bits
  std::uint64_t size = 0;        // bytes
  FileId id;
  EntryType type = EntryType::kFile;
  bool fixed = false;  // immutable or append-only: nobody may delete it
  // Another file system (or a bind mount, or a folder another program holds
  // as a mount) starts here. Reported only with Report::kAllAndMountPoints,
  // then with the directory bit clear: it is neither entered nor removed.
  bool mount_point = false;
  // Another user's entry in a folder with the sticky bit (a shared folder
  // such as /tmp, where only an entry's owner may remove it): a clear leaves
  // it, and does not enter it, whoever runs the clear. Never set on
  // Windows, which has no such folders.
  bool others = false;
  // The newest of the entry's own modification and status-change times (on
  // Windows its write, creation and change times), never a link target's,
  // in nanoseconds since 1970-01-01 UTC. kChangedUnknown when the platform
  // reports none of them.
  std::int64_t changed = 0;
  // False for an entry reported by Report::kAllUnexamined before anything
  // looked at it: then only `name` and `type` (as the folder records it)
  // hold, and ExamineEntry fills in the rest.
  bool examined = true;
};

// A change time later than any other: an entry whose times are unknown
// counts as changed just now.
inline constexpr std::int64_t kChangedUnknown = INT64_MAX;

// The separator between a folder's path and an entry's name.
char PathSeparator();

// True when `error`, as FolderSession::DeleteFile, RemoveFolder and their
// checks give it, says that the entry is gone already: another program, or
// another clear, deleted it (or the folder it was in) first. A clear counts
// such an entry as deleted, with nothing freed.
bool IsGoneError(int error);

class InUseSnapshot;

// One walk over the folders below one root.
//
// The root is opened once, when the session starts (a root that is itself a
// symbolic link is resolved there and only there). Every folder below it is
// reached relative to the root's handle, component by component, never
// through a whole path string, never through a symbolic link, junction or
// mount point. A folder swapped for a link while the session works therefore
// cannot lead it outside the root.
//
// Folder arguments are the root path itself, or a path the caller formed from
// the root by appending the separator and entry names reported by Enumerate.
class FolderSession {
 public:
  enum class Mode {
    // Enumerate only (the statistics, the preview of a clear). A folder of
    // the user's own that locks its owner out is read all the same: its
    // owner's read and search permission are given for the moment of the
    // read and the mode is put back at once.
    kRead,
    kClear,  // enumerate, delete and remove; folders are made writable first
  };

  // Works on the folder `root` opened and judged: the same handle, never the
  // path looked up again. A refused root gives a session that is not open.
  // `in_use`, when given, must outlive the session: its entries are never
  // deleted or removed, and its pinned folders count as mount points.
  FolderSession(TempRoot&& root, Mode mode, const InUseSnapshot* in_use = nullptr);
  // Opens `root` by its path without judging it: for walks of folders that
  // are no temporary folder of the user's. Only the tests' and benchmarks'
  // library sweepling_unjudged defines it (platform/<os>/fs_unjudged.cpp);
  // the program does not link it, so that nothing in it can walk a root the
  // guard has not judged.
  FolderSession(const std::string& root, Mode mode, const InUseSnapshot* in_use = nullptr);
  ~FolderSession();
  FolderSession(const FolderSession&) = delete;
  FolderSession& operator=(const FolderSession&) = delete;

  // False when the root could not be opened; every call then does nothing.
  bool IsOpen() const;

  // Another session on the same root, with the same mode and snapshot, for
  // another thread: it shares what the walk learnt once (the root as opened,
  // the mounts below it) and opens folders through handles of its own. One
  // session is used by one thread at a time. Not open when this one is not.
  std::unique_ptr<FolderSession> Share() const;

  // Whether one session may remove a folder while other sessions of the walk
  // still hold it, or something that was in it, open: true on Linux; false
  // on Windows, where a deleted entry stays in its folder until the last
  // handle on it closes, so that a walk there removes folders only once its
  // other sessions are gone.
  static bool RemovesFoldersHeldOpen();

  // Binds the calling thread, for the rest of its life, to what this walk's
  // mode may change: in kClear mode it can then remove, write and create
  // only beneath the root (the folder as it was opened and judged), in kRead
  // mode nowhere; reading stays free. A folder moved out of the root while
  // the walk holds it is thereby out of its reach. Call it on a thread that
  // ends with the walk, before its first change. True when the system
  // confined the thread; false where it cannot (Linux without Landlock, or
  // refusing it), and on Windows, whose walk keeps to the root by holding
  // its folders: the thread then works as before.
  bool ConfineThread() const;

  // How many threads a walk of this root is worth: the cores this process
  // may run on, at most 8, and 1 where the root lies on a rotational disk
  // (whose seeks parallel walks only multiply). A virtual disk that cannot
  // know what stores it counts as no rotational one.
  unsigned SuggestedThreads() const;

  // What a caller of Enumerate needs reported.
  enum class Report {
    kAll,
    kFolders,  // entries the platform can tell are no folders without examining them may be left
               // out
    kAllAndMountPoints,  // kAll, and mount points too (DirEntry::mount_point)
    // kAllAndMountPoints, except that in kClear mode an entry the listing
    // alone shows to be no folder may come unexamined (DirEntry::examined),
    // for ExamineEntry to look at later, on any session of the walk: the
    // listing then costs no lookup per file.
    kAllUnexamined,
  };

  // Calls `visit` for every entry of `folder`, in the platform's order.
  // Entries that are mount points are not reported. "." and ".." may be
  // reported (with the directory bit); callers skip them. Returns false when
  // the folder could not be opened (it then reports nothing). `visit` must
  // not call back into the session.
  // In kClear mode a folder of the user's own that lacks owner write or
  // search permission is given them before it is read (never the root); in
  // the other modes it has owner read and search permission only while it
  // is read.
  bool Enumerate(const std::string& folder, const std::function<void(const DirEntry&)>& visit,
                 Report report = Report::kAll);

  // Fills in `entry`, reported unexamined by Enumerate(folder), as
  // Enumerate with Report::kAllAndMountPoints would have reported it then
  // (it may now be a mount point, or even a folder: another program may
  // have swapped it); an entry that came examined is left as it is. False
  // when it vanished or cannot be examined, as such an entry is left out of
  // a listing.
  bool ExamineEntry(const std::string& folder, DirEntry& entry);

  // Whether the entries a listing has reported may be deleted, through
  // another session of the walk, while the listing goes on, without it
  // reporting any entry twice or leaving one out: true on Linux, whose file
  // systems keep a folder's read position through such deletes; false on
  // Windows.
  static bool DeletesWhileListing();

  // Clears the attributes of `entry` (as reported by Enumerate(folder)) and
  // deletes it. True only when it is gone because of this call. An entry in
  // use, one that vanished, or one that turned into a folder stays; `error`,
  // when given, then receives the system's error code (errno, GetLastError).
  bool DeleteFile(const std::string& folder, const DirEntry& entry, int* error = nullptr);

  // Clears the folder's attributes and removes it. False when it stays (not
  // empty, in use, gone, or the root, which is never removed), with the
  // system's error code in `error` when given.
  bool RemoveFolder(const std::string& folder, int* error = nullptr);

  // What DeleteFile and RemoveFolder would meet, asked without changing
  // anything (no attribute, permission or entry), in any mode: 0 when the
  // delete would succeed as far as the platform can tell beforehand, else the
  // error code it would give. A folder is judged as if it were already
  // empty. The rights a clear first gives the owner's own folders are taken
  // as given.
  int CheckDeleteFile(const std::string& folder, const DirEntry& entry);
  int CheckRemoveFolder(const std::string& folder);

 private:
  FolderSession();
  // Works on `native`, the folder `root` as opened (null: not open).
  FolderSession(const std::string& root, std::unique_ptr<TempRoot::Native> native, Mode mode,
                const InUseSnapshot* in_use);
  struct Walk;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sweepling::platform
