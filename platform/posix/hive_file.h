#pragma once

// The file behind the settings hive on Linux: where it lives, and the file
// operations that keep it whole. The text format is in hive_format.h.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/posix/hive_format.h"

namespace sweepling::platform::posix {

// $XDG_CONFIG_HOME when it is absolute, else $HOME/.config; empty when
// neither can be found.
std::string ConfigHome();

// $XDG_CONFIG_HOME/sweepling/registry.reg; empty when ConfigHome is.
std::string HiveFilePath();

// Creates `path` and its missing parents with `mode`. True when it exists as
// a folder afterwards.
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

// Removes the `path`.XXXXXX temporary files beside `path` (the target of
// ReplaceFileAtomically) that are regular, the user's own and untouched for a
// minute: what a write killed between its temporary file and its rename left.
void RemoveStaleTemporaries(const std::string& path);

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
};
FileText ReadSettingsFile(const std::string& path);

}  // namespace sweepling::platform::posix
