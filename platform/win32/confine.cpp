#include "platform/confine.h"

#include "platform/translate.h"

namespace sweepling::platform {

std::string ConfinementText() {
  return Tr(SWEEPLING_TR("Version",
                         "Deletions: not confined by the system; each folder being emptied is "
                         "held against moves and checked to lie in the temporary folder"));
}

}  // namespace sweepling::platform
