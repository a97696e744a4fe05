#include "platform/startup.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/autostart.h"
#include "platform/posix/file_util.h"
#include "platform/posix/hive_file.h"

namespace sweepling::platform {

StartupEntry ReadStartupEntry() {
  const std::string path = posix::AutostartFilePath();
  if (path.empty()) return {};
  // A FIFO or device in the entry's place reads as no entry.
  const posix::FileText file = posix::ReadSettingsFile(path);
  if (file.state != posix::FileText::kText) return {};
  const auto value = posix::ExecValue(file.text);
  if (!value) return {};
  StartupEntry entry;
  entry.switched_off = posix::IsSwitchedOff(file.text);
  auto args = posix::DecodeExec(*value);
  // An Exec line that cannot be taken apart is still someone's entry: its
  // raw text keeps it from reading as "no entry".
  if (!args || args->empty()) {
    entry.command = *value;
    return entry;
  }
  if ((*args)[0].find('/') == std::string::npos) {
    const char* search = ::getenv("PATH");
    // Without PATH the launcher searches the system's default folders.
    std::string found =
        posix::FindInPath((*args)[0], search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin");
    if (!found.empty()) (*args)[0] = std::move(found);
  }
  entry.command = posix::JoinStartupCommand(*args);
  return entry;
}

std::string ReadStartupCommand() { return ReadStartupEntry().command; }

bool WriteStartupCommand(const std::string& command) {
  const std::string config = posix::ConfigHome();
  const std::vector<std::string> args = posix::SplitStartupCommand(command);
  if (config.empty()) return posix::WriteFailed(ENOENT);  // no home folder
  if (args.empty()) return posix::WriteFailed(0);
  if (!posix::MakeFolders(config, 0700) || !posix::MakeFolders(config + "/autostart", 0755) ||
      !posix::ReplaceFileAtomically(posix::AutostartFilePath(),
                                    posix::DesktopEntry(posix::EncodeExec(args), args[0]), 0644)) {
    return posix::WriteFailed(errno);
  }
  return true;
}

bool RemoveStartupCommand() {
  const std::string path = posix::AutostartFilePath();
  if (path.empty()) return false;
  // Only an entry that reads as one is removed: a FIFO or device in its
  // place is not ours. A symbolic link to an entry goes, its target stays.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::unlink(path.c_str()) == 0;
}

std::string StartupEntryLocation() { return posix::AutostartFilePath(); }

}  // namespace sweepling::platform
