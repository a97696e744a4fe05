#pragma once

// What every fuzz target shares: the check of a property, which stops the
// run with the property's text so that libFuzzer keeps the input that broke
// it, and the split of the fuzzer's bytes into parts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: the property does not hold: %s\n", file, line, what);
  std::abort();
}

// The fuzzer's bytes as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// `text` cut at every NUL byte: the parts of a list that cannot hold one
// (command-line arguments).
inline std::vector<std::string> SplitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t nul = text.find('\0');
    parts.emplace_back(text.substr(0, nul));
    if (nul == std::string_view::npos) return parts;
    text.remove_prefix(nul + 1);
  }
}

}  // namespace sweepling::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::sweepling::fuzz::Fail(#condition, __FILE__, __LINE__))
