#include "ui/posix/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <ostream>

#include "build_config.h"
#include "platform/system.h"
#include "platform/translate.h"

namespace sweepling::ui {

std::vector<std::string> WindowModulePaths(const std::string& executable,
                                           const std::string& from_bin) {
  const std::size_t slash = executable.rfind('/');
  const std::string folder = slash == std::string::npos ? "./" : executable.substr(0, slash + 1);
  return {folder + kWindowModuleName, folder + from_bin + "/" + kWindowModuleName};
}

int RunWindowModule(int& argc, char** argv, std::ostream& errors) {
  const std::vector<std::string> paths =
      WindowModulePaths(platform::ExecutablePath(), SWEEPLING_WINDOW_MODULE_FROM_BIN);
  std::string path = paths.back();
  for (const std::string& candidate : paths) {
    if (::access(candidate.c_str(), F_OK) == 0) {
      path = candidate;
      break;
    }
  }
  // Loaded for good: the window's code runs until the program ends, and
  // Qt's threads and handlers outlive the entry's return.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  void* entry = module != nullptr ? ::dlsym(module, kWindowEntryName) : nullptr;
  if (entry == nullptr) {
    const char* why = ::dlerror();
    errors << platform::Tr(SWEEPLING_TR("Messages", "sweepling: the window cannot be shown: %1"),
                           {why != nullptr ? std::string(why) : path})
           << "\n";
    return 1;
  }
  return reinterpret_cast<WindowEntry>(entry)(&argc, argv);
}

}  // namespace sweepling::ui
