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
bool ReplaceFileAtomically(const std::string& path, std::string_view contents, mode_t mode);

}  // namespace sweepling::platform::posix
