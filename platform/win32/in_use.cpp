// Windows itself refuses to delete a file that another program holds open
// without delete sharing, so nothing needs to be known in advance.
#include "platform/in_use.h"

namespace sweepling::platform {

InUseSnapshot InUseSnapshot::Take(const std::string&) { return {}; }

// The snapshot names no holders here, so no name is ever asked for.
std::string ProcessName(std::uint32_t) { return {}; }

}  // namespace sweepling::platform
