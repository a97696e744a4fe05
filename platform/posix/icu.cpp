#include "platform/posix/icu.h"

#include <dlfcn.h>
#include <unicode/uvernum.h>

namespace sweepling::platform::posix {

namespace {

// ICU's headers rename every function to carry the version (ucol_open is
// ucol_open_72): the name the library exports, as text.
#define SWEEPLING_ICU_TEXT(name) #name
#define SWEEPLING_ICU_SYMBOL(name) SWEEPLING_ICU_TEXT(name)
#define SWEEPLING_ICU_LIBRARY(name) "lib" name ".so." SWEEPLING_ICU_SYMBOL(U_ICU_VERSION_MAJOR_NUM)

template <typename Function>
bool Find(void* library, const char* symbol, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, symbol));
  return function != nullptr;
}

// The library the program was built against, the one its headers describe
// (libicui18n.so.72, which brings libicuuc.so.72 with it). It stays loaded
// for the rest of the process: the functions found in it are kept.
bool Load(IcuFunctions& icu) {
  void* library = ::dlopen(SWEEPLING_ICU_LIBRARY("icui18n"), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  return Find(library, SWEEPLING_ICU_SYMBOL(ucol_open), icu.open_collator) &&
         Find(library, SWEEPLING_ICU_SYMBOL(ucol_close), icu.close_collator) &&
         Find(library, SWEEPLING_ICU_SYMBOL(ucol_setStrength), icu.set_strength) &&
         Find(library, SWEEPLING_ICU_SYMBOL(ucol_setAttribute), icu.set_attribute) &&
         Find(library, SWEEPLING_ICU_SYMBOL(ucol_strcollUTF8), icu.collate_utf8) &&
         Find(library, SWEEPLING_ICU_SYMBOL(ucol_getRules), icu.rules) &&
         Find(library, SWEEPLING_ICU_SYMBOL(ucol_getUnsafeSet), icu.unsafe_set) &&
         Find(library, SWEEPLING_ICU_SYMBOL(uset_openEmpty), icu.open_set) &&
         Find(library, SWEEPLING_ICU_SYMBOL(uset_contains), icu.set_contains) &&
         Find(library, SWEEPLING_ICU_SYMBOL(uset_close), icu.close_set) &&
         Find(library, SWEEPLING_ICU_SYMBOL(u_charType), icu.char_type);
}

}  // namespace

const IcuFunctions* Icu() {
  static const IcuFunctions* const loaded = [] {
    static IcuFunctions icu;
    return Load(icu) ? &icu : nullptr;
  }();
  return loaded;
}

}  // namespace sweepling::platform::posix
