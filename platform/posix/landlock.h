#pragma once

// Landlock, the kernel's confinement of a thread's file-system access,
// behind FolderSession::ConfineThread: exposed so that tests can make the
// probe answer as a kernel without Landlock does.

#include <cstdint>

namespace sweepling::platform::posix {

// The Landlock ABI version the running kernel offers; 0 where it offers none
// (a kernel built without it, one that has it off among its security
// modules, a sandbox that forbids the system calls). Asked once per process.
int LandlockAbi();

// Makes LandlockAbi answer `abi` (0: none) in place of the kernel; -1 gives
// the kernel's answer back. For tests.
void SetLandlockAbiForTesting(int abi);

// The file-system rights that ABI `abi` knows and that change something:
// write and truncate a file, remove a file or a folder, make an entry of
// every kind, and move or link an entry between folders. Reading, listing
// and running files are not among them.
std::uint64_t LandlockChangeRights(int abi);

// A ruleset that handles LandlockChangeRights(abi) and grants them beneath
// the folder `folder_fd` only, or nowhere when `folder_fd` is -1. Returns
// its descriptor, or -1 with errno set.
int MakeLandlockRuleset(int abi, int folder_fd);

// Binds the calling thread, and whatever it starts, to `ruleset_fd`'s rules
// for the rest of its life (setting no_new_privs first, which the kernel
// asks of an unprivileged thread). False with errno set when the kernel
// refuses; the thread then goes on unconfined (no_new_privs may stay set,
// which only matters to a program it would start).
bool RestrictThread(int ruleset_fd);

}  // namespace sweepling::platform::posix
