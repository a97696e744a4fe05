#pragma once

#include <string>

namespace sweepling::platform {

// The first character of a strftime date or time format that is not part of
// a conversion, one whole UTF-8 character ("%d.%m.%Y" gives "."; composite
// conversions such as %D and %T are expanded first). Empty when none.
std::string FirstSeparator(const std::string& format);

}  // namespace sweepling::platform
