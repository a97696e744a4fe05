/*
 * Builds a folder tree with mixed owners and modes, in an order that matters: create the entries,
 * hand them over, then lock the folders. It has to run as root, because lchown gives entries to
 * another user.
 */
#include "support/locked_tree.h"

#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "support/child_process.h"

namespace sweepling::test {

std::vector<FolderMode> BuildLockedTreeOfNobody(const std::string& root,
                                                const std::vector<TreeEntry>& extra) {
  // These sizes are distinct powers of two, so a sum tells which of the files are in it: 9 is f
  // (1) and i (8).
  std::vector<TreeEntry> entries = {
      File("own/none/f", 1),   File("own/none/deeper/g", 2),
      File("own/wx/h", 4),     File("own/rx/i", 8),
      File("own/x/j", 16),     File("foreign/kept", 64),
      Folder("foreign-empty"), File("foreign-open/kept", 128),
  };
  entries.insert(entries.end(), extra.begin(), extra.end());
  BuildTree(root, entries);

  const auto give = [&](const std::string& relative, uid_t user) {
    const std::string path = relative.empty() ? root : root + "/" + relative;
    if (::lchown(path.c_str(), user, user) != 0)
      throw std::runtime_error("BuildLockedTreeOfNobody: cannot hand over " + path);
  };
  for (const std::string& relative : ListTree(root)) give(relative, kNobody);
  give("", kNobody);
  // Must follow the loop above, which gave these entries to kNobody as well.
  for (const char* relative :
       {"foreign", "foreign/kept", "foreign-empty", "foreign-open", "foreign-open/kept"}) {
    give(relative, 0);
  }

  // own/none/deeper comes before own/none, so its parent is not yet locked when its mode is set.
  // For the owner, 0300 allows changes but no listing, 0500 listing but no changes, and 0100 only
  // passing through.
  std::vector<FolderMode> modes = {{"own/none/deeper", 0}, {"own/none", 0},       {"own/wx", 0300},
                                   {"own/rx", 0500},       {"own/x", 0100},       {"foreign", 0700},
                                   {"foreign-empty", 0},   {"foreign-open", 0755}};
  for (const FolderMode& m : modes) {
    const std::string path = root + "/" + m.path;
    if (::chmod(path.c_str(), m.mode) != 0)
      throw std::runtime_error("BuildLockedTreeOfNobody: cannot set the mode of " + path);
  }
  // Only adds to the returned list; a mode of 0 counts, a negative one is left out.
  for (const TreeEntry& e : extra) {
    if (e.kind == TreeEntry::Kind::kFolder && e.mode >= 0)
      modes.push_back({e.path, static_cast<mode_t>(e.mode)});
  }
  return modes;
}

}  // namespace sweepling::test
