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

// The whole content of the regular file at `path`, read shared with other
// readers. False (and `content` empty) when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace sweepling::platform
