#pragma once

// ICU, loaded the first time a collation or the class of a character past
// ASCII is needed, not linked: a start that needs neither (the log-on clear,
// --help, --version) neither loads nor relocates its libraries, which are
// most of a small command's start.

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uset.h>

namespace sweepling::platform::posix {

// The ICU functions Sweepling calls, by the names it calls them.
struct IcuFunctions {
  decltype(&ucol_open) open_collator = nullptr;
  decltype(&ucol_close) close_collator = nullptr;
  decltype(&ucol_setStrength) set_strength = nullptr;
  decltype(&ucol_setAttribute) set_attribute = nullptr;
  decltype(&ucol_strcollUTF8) collate_utf8 = nullptr;
  decltype(&ucol_getRules) rules = nullptr;
  decltype(&ucol_getUnsafeSet) unsafe_set = nullptr;
  decltype(&uset_openEmpty) open_set = nullptr;
  decltype(&uset_contains) set_contains = nullptr;
  decltype(&uset_close) close_set = nullptr;
  decltype(&u_charType) char_type = nullptr;
};

// ICU's functions, its libraries loaded on the first call (from any thread)
// and kept for the rest of the process; nullptr when they cannot be loaded.
const IcuFunctions* Icu();

}  // namespace sweepling::platform::posix
