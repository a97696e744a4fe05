#include "engine/format.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace sweepling {

namespace {

constexpr int kSignificantDigits = 18;

// A non-negative decimal number as a digit string and the count of those
// digits that stand before the decimal point.
struct Decimal {
  std::string digits;  // no leading zeros except for the value 0
  int integer_digits = 0;
};

// Rounds |value| to `decimals` places from its first 18 significant digits,
// halves away from zero. printf rounds the binary value instead, so 1.125
// can print as 1.12 where this gives 1.13.
Decimal RoundedDecimal(double value, int decimals) {
  Decimal out;
  value = std::fabs(value);
  if (!std::isfinite(value) || value == 0.0) {
    out.digits = std::string(static_cast<std::size_t>(decimals) + 1, '0');
    out.integer_digits = 1;
    return out;
  }
  // std::to_chars, unlike printf, never looks at the C library's locale:
  // the window's setlocale(LC_ALL, "") would otherwise turn the "." into ","
  // there and only there.
  char buffer[64];
  const std::to_chars_result printed = std::to_chars(
      buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
  // buffer: d.ddddddddddddddddde[+-]xx
  std::string mantissa;
  const char* p = buffer;
  for (; p != printed.ptr && *p != 'e'; ++p) {
    if (*p != '.') mantissa.push_back(*p);
  }
  int exponent = 0;
  if (p != printed.ptr) {
    const char* digits = p + 1;
    if (digits != printed.ptr && *digits == '+') ++digits;  // from_chars takes no "+"
    std::from_chars(digits, printed.ptr, exponent);
  }

  // The digit string describes mantissa × 10^(exponent + 1 − 18). Keep the
  // digits down to 10^−decimals and round on the first one dropped.
  const int keep = exponent + 1 + decimals;  // digits of the mantissa kept
  std::string kept;
  bool round_up = false;
  if (keep <= 0) {
    round_up = keep == 0 && mantissa[0] >= '5';
  } else if (keep >= static_cast<int>(mantissa.size())) {
    kept = mantissa + std::string(static_cast<std::size_t>(keep) - mantissa.size(), '0');
  } else {
    kept = mantissa.substr(0, static_cast<std::size_t>(keep));
    round_up = mantissa[static_cast<std::size_t>(keep)] >= '5';
  }
  int integer_digits = exponent + 1;
  if (kept.empty()) {
    // Only zeros stand before the first kept place.
    kept = std::string(static_cast<std::size_t>(decimals), '0');
    integer_digits = 0;
  }
  if (round_up) {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
      kept[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++kept[static_cast<std::size_t>(i)];
    } else {
      kept.insert(kept.begin(), '1');
      ++integer_digits;
    }
  }
  // Pad with leading zeros so that at least one integer digit stands.
  if (integer_digits <= 0) {
    kept.insert(0, static_cast<std::size_t>(1 - integer_digits), '0');
    integer_digits = 1;
  }
  // kept now holds integer_digits + decimals digits.
  out.digits = std::move(kept);
  out.integer_digits = integer_digits;
  return out;
}

bool IsZero(const std::string& digits) {
  return digits.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::string FormatFixed(double value, int decimals, const LocaleSeparators& seps) {
  if (decimals < 0) decimals = 0;
  const Decimal d = RoundedDecimal(value, decimals);
  std::string out;
  if (std::signbit(value) && !IsZero(d.digits)) out.push_back('-');
  out.append(d.digits, 0, static_cast<std::size_t>(d.integer_digits));
  if (decimals > 0) {
    out.append(seps.decimal);
    out.append(d.digits, static_cast<std::size_t>(d.integer_digits), std::string::npos);
  }
  return out;
}

namespace {

// `digits` with `seps.thousands` between every group of three.
void AppendGroups(std::string& out, std::string_view digits, const LocaleSeparators& seps) {
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i != 0 && (n - i) % 3 == 0) out.append(seps.thousands);
    out.push_back(digits[i]);
  }
}

}  // namespace

std::string FormatGrouped(double value, const LocaleSeparators& seps) {
  const Decimal d = RoundedDecimal(value, 0);
  std::string out;
  if (std::signbit(value) && !IsZero(d.digits)) out.push_back('-');
  AppendGroups(
      out, std::string_view(d.digits).substr(0, static_cast<std::size_t>(d.integer_digits)), seps);
  return out;
}

std::string FormatCount(std::uint64_t count, const LocaleSeparators& seps) {
  char digits[24];
  const std::to_chars_result printed = std::to_chars(digits, digits + sizeof digits, count);
  std::string out;
  AppendGroups(out, std::string_view(digits, static_cast<std::size_t>(printed.ptr - digits)), seps);
  return out;
}

}  // namespace sweepling
