#pragma once

// The file behind the settings hive on Linux: where it lives and how it is
// read. The text format is in hive_format.h; the file operations that keep
// it whole (ReplaceFileAtomically, MakeFolders) are in file_util.h.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/posix/file_util.h"
#include "platform/posix/hive_format.h"

namespace sweepling::platform::posix {

// $XDG_CONFIG_HOME when it is absolute, else $HOME/.config; empty when
// neither can be found.
std::string ConfigHome();

// $XDG_CONFIG_HOME/sweepling/registry.reg; empty when ConfigHome is.
std::string HiveFilePath();

// Keeps `error` as this thread's LastWriteError; false, for returning.
bool WriteFailed(int error);

// A settings file as read, opened without blocking so that a FIFO or a
// device in its place cannot hang the program.
struct FileText {
  enum State {
    kAbsent,      // no such file: `text` is empty
    kText,        // a regular file (or a link to one), all of it in `text`
    kNotRegular,  // a FIFO, socket or device: read as absent, never written through
    kUnreadable,  // a folder, or a read error: nothing may be written over it
  } state;
  std::string text;
  int error = 0;  // for kUnreadable: why (errno)
};
FileText ReadSettingsFile(const std::string& path);

// How long after its last change a hive file must have been read before a
// session trusts its time stamps alone to say that it is unchanged. File
// times come from a clock that may lag the system's by a tick, and some file
// systems keep them coarser still (FAT: two seconds), so a file that was
// changed just before it was read may change again after the read without
// its stamp moving; until it has settled, a session compares its bytes.
inline constexpr int kHiveSettleSeconds = 3;

}  // namespace sweepling::platform::posix
