// The C library's global locale from the environment (LC_ALL, LC_*, LANG),
// set before main: what Qt's QApplication does in the window.
#include <locale.h>

namespace {
[[maybe_unused]] const bool kLocaleFromEnvironment = setlocale(LC_ALL, "") != nullptr;
}  // namespace
