#pragma once

// The file helpers every POSIX source of the platform layer shares: an owned
// descriptor, whole reads and writes, folders made with their parents, files
// replaced atomically, and the home folder.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <utility>

namespace sweepling::platform::posix {

// Owns one file descriptor; closes it when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset();
  // Closes now, reporting whether close succeeded (a late write error shows
  // here).
  bool Close();

 private:
  int fd_ = -1;
};

// Appends what `fd` holds up to its end to `out`, retrying interrupted
// reads. False on a read error, with what came before it in `out`.
bool ReadToEnd(int fd, std::string& out);

// Writes all of `data`, retrying interrupted and partial writes. False on a
// write error.
bool WriteAll(int fd, std::string_view data);

// The folder that holds `path`: "." when it has no slash, "/" for an entry
// of the root.
std::string ParentFolder(const std::string& path);

// fsync of a folder, so that a rename or link in it lasts.
bool SyncFolder(const std::string& folder);

// Creates `path` and its missing parents with `mode`. True when it exists as
// a folder afterwards; otherwise errno says why.
bool MakeFolders(const std::string& path, mode_t mode);

// Replaces `path` with `contents` so that a reader sees the old file or the
// new one, never a mixture, and a crash leaves one of the two: a temporary
// file in the same folder, fsync, rename over `path`, fsync of the folder.
// Where `path` is a symbolic link, its final target is replaced instead, in
// the target's folder. False, and nothing written, when the target exists as
// anything but a regular file. Temporary files of earlier writes that were
// killed midway (older than a minute, the user's own) are removed first.
bool ReplaceFileAtomically(const std::string& path, std::string_view contents, mode_t mode);

// The file at the end of `path`'s chain of symbolic links (the last
// component only; the folders are taken as they are): `path` itself when it
// is no link or does not exist; empty for a loop.
std::string ResolveLinks(const std::string& path);

// What /proc/self/fd/`fd` says of the open descriptor, as the kernel writes
// it (a path, " (deleted)" after a deleted one's); empty when it cannot say.
std::string DescriptorLink(int fd);

// Removes the `path`.XXXXXX temporary files beside `path` (the target of
// ReplaceFileAtomically) that are regular, the user's own and untouched for a
// minute: what a write killed between its temporary file and its rename left.
void RemoveStaleTemporaries(const std::string& path);

// The home folder the password database names for `user`; empty when it
// names none. Safe to call from any thread.
std::string PasswordHome(uid_t user);

// $HOME when it is set and not empty, else PasswordHome(user).
std::string HomeFolder(uid_t user);

}  // namespace sweepling::platform::posix
