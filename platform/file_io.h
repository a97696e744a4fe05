#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs.h"

namespace sweepling::platform {

// Where the activity log goes when the executable's own folder cannot take
// it ($XDG_STATE_HOME/sweepling, %LOCALAPPDATA%\Sweepling); empty where
// the log always stays beside the executable.
std::string LogFallbackFolder();

// True when this process, with its effective credentials, may create and
// remove entries in `folder` (permissions, ACLs, read-only mounts counted).
// On Windows it creates a hidden file there that goes when it is closed.
bool CanCreateFilesIn(const std::string& folder);

// True when `folder` is one of the system's own program folders, which hold
// only what the package manager put there, whoever may write in them: on
// Linux every folder inside /usr, /bin, /sbin and /lib*, judged by where
// links lead. Never true on Windows, where the log stays beside the program.
bool IsSystemProgramFolder(const std::string& folder);

// Creates `folder` and any missing parents, new ones for the user alone.
// True when it exists as a folder afterwards.
bool EnsurePrivateFolder(const std::string& folder);

// True when `path` names an existing regular file (a link to one counts).
bool IsExistingFile(const std::string& path);

// True when `a` and `b` both exist and are one file (the same device and
// inode, or volume and file index): hard links and symbolic links to it count.
bool IsSameFile(const std::string& a, const std::string& b);

// The identities of the entry at `path` itself (a link as the link) and,
// where it is a link, of what it leads to; empty when nothing is there.
std::vector<FileId> IdentitiesOf(const std::string& path);

// `when` broken down in the user's local time zone.
std::tm LocalTime(std::time_t when);

// The file at one path, opened (created when missing) for appending and held
// under an exclusive lock until destruction, so that two processes adding to
// it at once neither interleave nor lose each other's data. A file that a
// concurrent RemoveLockedFile unlinked before the lock was taken is reopened.
class LockedAppendFile {
 public:
  explicit LockedAppendFile(const std::string& path);
  ~LockedAppendFile();
  LockedAppendFile(const LockedAppendFile&) = delete;
  LockedAppendFile& operator=(const LockedAppendFile&) = delete;

  // False when the file could not be opened or locked; every call then fails.
  bool IsOpen() const;

  // The last `count` bytes of the file (fewer when it is shorter) and the
  // offset at which they start. False on a read error.
  bool ReadTail(std::size_t count, std::string& tail, std::uint64_t& offset) const;

  // Cuts the file off at `size` bytes.
  bool Truncate(std::uint64_t size);

  // Adds `data` at the end of the file, whole or not at all: when only part
  // of it can be written (a full disk), the file is cut back to its length
  // before, under the lock, so that no part of a line stays. False unless all
  // of it was written.
  bool Append(std::string_view data);

 private:
  std::intptr_t handle_ = -1;  // a descriptor or handle, as the platform has them
};

// The whole content of the regular file at `path`, read shared with other
// readers. False (and `content` empty) when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

// Removes the file at `path`, after any LockedAppendFile on it has finished.
// True when it is gone.
bool RemoveLockedFile(const std::string& path);

}  // namespace sweepling::platform
