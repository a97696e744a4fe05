// Placeholder until the /proc snapshot lands: nothing is known to be in use.
#include "platform/in_use.h"

namespace sweepling::platform {

InUseSnapshot InUseSnapshot::Take(const std::string&) { return {}; }

}  // namespace sweepling::platform
