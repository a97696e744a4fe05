#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The Qt window lives in a module of its own (sweepling-window.so), which
// the program loads only when it shows the window: the log-on clear,
// --dry-run, --help and --version never load the toolkit's libraries.

namespace sweepling::ui {

// The module's file name, and the function it exports: the window's entry,
// RunWindow with the program's settings store and activity log.
inline constexpr char kWindowModuleName[] = "sweepling-window.so";
inline constexpr char kWindowEntryName[] = "sweepling_run_window";
using WindowEntry = int (*)(int* argc, char** argv);

// Where the program at `executable` looks for the module, in this order:
// beside itself (the build tree, a program unpacked as it was built), then
// in its private library folder as installed, `from_bin` (the path of that
// folder relative to the program's own, such as
// "../lib/x86_64-linux-gnu/sweepling") from its folder.
std::vector<std::string> WindowModulePaths(const std::string& executable,
                                           const std::string& from_bin);

// Loads the first module of WindowModulePaths(platform::ExecutablePath())
// that exists and runs the window in it; returns its exit status. A module
// that is missing or cannot be loaded (the toolkit's libraries are not
// installed) is said on `errors`, with status 1.
int RunWindowModule(int& argc, char** argv, std::ostream& errors);

}  // namespace sweepling::ui
