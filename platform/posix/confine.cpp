#include "platform/confine.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/posix/file_util.h"
#include "platform/posix/landlock.h"

namespace sweepling::platform {

std::string ConfinementText() {
  const int abi = posix::LandlockAbi();
  if (abi == 0) return "Deletions: not confined by the kernel (this system offers no Landlock)";
  // The kernel may know Landlock and a sandbox still refuse it: a thread of
  // its own, which ends at once, tries.
  int error = 0;
  std::thread trial([&] {
    const posix::UniqueFd ruleset(posix::MakeLandlockRuleset(abi, -1));
    if (!ruleset.valid() || !posix::RestrictThread(ruleset.get()))
      error = errno != 0 ? errno : EPERM;
  });
  trial.join();
  const std::string version = "Landlock ABI " + std::to_string(abi);
  if (error != 0) {
    return "Deletions: not confined by the kernel (" + version +
           " refused: " + std::strerror(error) + ")";
  }
  return "Deletions: confined to the temporary folder by the kernel (" + version + ")";
}

}  // namespace sweepling::platform
