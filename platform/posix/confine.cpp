#include "platform/confine.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/posix/file_util.h"
#include "platform/posix/landlock.h"
#include "platform/translate.h"

namespace sweepling::platform {

std::string ConfinementText() {
  const int abi = posix::LandlockAbi();
  if (abi == 0) {
    return Tr(SWEEPLING_TR(
        "Version", "Deletions: not confined by the kernel (this system offers no Landlock)"));
  }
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
    //: %1 is "Landlock ABI" and its number, %2 the system's reason
    return Tr(SWEEPLING_TR("Version", "Deletions: not confined by the kernel (%1 refused: %2)"),
              {version, std::strerror(error)});
  }
  //: %1 is "Landlock ABI" and its number
  return Tr(
      SWEEPLING_TR("Version", "Deletions: confined to the temporary folder by the kernel (%1)"),
      {version});
}

}  // namespace sweepling::platform
