#include "platform/confine.h"

namespace sweepling::platform {

std::string ConfinementText() {
  return "Deletions: not confined by the system; each folder being emptied is held against "
         "moves and checked to lie in the temporary folder";
}

}  // namespace sweepling::platform
