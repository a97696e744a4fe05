#pragma once

#include <string>

namespace sweepling::platform {

// The first character of a strftime date or time format that is not part of
// a conversion, one whole UTF-8 character ("%d.%m.%Y" gives "."; composite
// conversions such as %D and %T are expanded first). Empty when none.
std::string FirstSeparator(const std::string& format);

// True when `character` (one UTF-8 character) may separate the parts of a
// date or a time: punctuation or a space. A letter or an ideograph (ja_JP's
// "年" and "時", ps_AF's "د") is a word of the format, not a separator.
bool IsDateTimeSeparator(const std::string& character);

}  // namespace sweepling::platform
