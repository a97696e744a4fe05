/*
 * Answers questions about files and folders for the rest of the program: where a log may go,
 * whether a folder can be written to or belongs to the system, which file a path really names, and
 * what a file holds. The functions share no state, and no call depends on an earlier one.
 * Descriptors are held in a UniqueFd, so an early return closes them too.
 */
#include "platform/file_io.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix/file_util.h"

namespace sweepling::platform {

using posix::UniqueFd;

std::string LogFallbackFolder() {
  // Relative values are invalid by the XDG base-directory rules and ignored.
  if (const char* state = getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return std::string(state) + "/sweepling";
  }
  const std::string home = posix::HomeFolder(geteuid());
  if (home.empty()) return {};
  return home + "/.local/state/sweepling";
}

bool CanCreateFilesIn(const std::string& folder) {
  // Write permission adds entries and search permission reaches them; AT_EACCESS asks for the
  // effective user, not the real one.
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsSystemProgramFolder(const std::string& folder) {
  std::string path = folder;
  // Links are resolved first: where /tools points to /usr/bin, the folder counts as the system's.
  // A path that cannot be resolved is judged as written.
  if (char* resolved = realpath(folder.c_str(), nullptr); resolved != nullptr) {
    path = resolved;
    free(resolved);
  }
  for (const char* tree : {"/usr", "/bin", "/sbin", "/lib"}) {
    const std::size_t length = std::strlen(tree);
    if (path.compare(0, length, tree) != 0) continue;
    // "/lib" also names /lib32, /lib64 and /libx32; the others are whole names.
    if (path.size() == length || path[length] == '/' || std::strcmp(tree, "/lib") == 0) return true;
  }
  return false;
}

bool EnsurePrivateFolder(const std::string& folder) { return posix::MakeFolders(folder, 0700); }

bool IsExistingFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::vector<FileId> IdentitiesOf(const std::string& path) {
  std::vector<FileId> ids;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return ids;
  ids.push_back(FileId{st.st_dev, st.st_ino});
  // A link has two identities, its own and its target's; a dangling one keeps just the first.
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) == 0)
    ids.push_back(FileId{st.st_dev, st.st_ino});
  return ids;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, which the S_ISREG test then
  // refuses.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  struct stat st {};
  bool ok = fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
  // Room for the whole file at once: a large log is then held once, not
  // grown (and copied) in steps.
  if (ok && st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size) + 1);
  ok = ok && posix::ReadToEnd(fd.get(), content);
  if (!ok) content.clear();
  return ok;
}

}  // namespace sweepling::platform
