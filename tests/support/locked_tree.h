#pragma once

// A temporary folder as an ordinary user finds it on a shared machine: POSIX,
// and only root can build it.
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/tree.h"

namespace sweepling::test {

struct FolderMode {
  std::string path;  // relative to the tree's folder
  mode_t mode;
};

// Builds in `root`, and gives to kNobody with `root` itself, the user's own
// folders that lock their owner out, each with one file of a size no other
// file has:
//   own/none (0) holds f (1 byte) and own/none/deeper (0), which holds g (2);
//   own/wx (0300) holds h (4); own/rx (0500) i (8); own/x (0100) j (16);
// and root's folders, which that user may not empty:
//   foreign (0700) holds kept (64); foreign-empty (0); foreign-open (0755)
//   holds kept (128).
// `extra` adds entries of the user's own (with the modes they name). Returns
// the mode of every folder it set, `extra`'s included, for a test that checks
// they stay. Throws when a step fails.
std::vector<FolderMode> BuildLockedTreeOfNobody(const std::string& root,
                                                const std::vector<TreeEntry>& extra = {});

}  // namespace sweepling::test
