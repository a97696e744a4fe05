#pragma once

#include <cstdint>
#include <string>

#include "platform/locale.h"

namespace sweepling {

using platform::LocaleSeparators;

// `value` with exactly `decimals` decimals after the locale's decimal
// separator and no grouping ("%.2f", "%.0f"). Rounded from the value's 18
// significant digits, halves away from zero.
std::string FormatFixed(double value, int decimals, const LocaleSeparators& seps);

// `value` with no decimals and the locale's thousands separator between every
// group of three digits ("%.0n"), rounded as FormatFixed rounds.
std::string FormatGrouped(double value, const LocaleSeparators& seps);

// A count ("%.0n" of a whole number): `count` with the locale's thousands
// separator between every group of three digits, "200,000".
std::string FormatCount(std::uint64_t count, const LocaleSeparators& seps);

}  // namespace sweepling
