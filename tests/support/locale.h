#pragma once

#include <string>
#include <vector>

#include "platform/locale.h"

namespace sweepling::test {

// Sets LC_ALL in the environment to `name` and, when `global` is true, the C
// library's global locale from it with setlocale(LC_ALL, ""), the way Qt's
// QApplication does for the window. Both are put back when it goes.
class ScopedLocale {
 public:
  explicit ScopedLocale(const std::string& name, bool global = true);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the system has no such locale (setlocale refused it).
  bool ok() const { return ok_; }

 private:
  std::string saved_env_;  // "\x01" when LC_ALL was unset
  std::string saved_global_;
  bool ok_ = false;
};

// Locales whose separators differ in every way that matters, with the
// separators glibc gives them (after the defaults for what a locale leaves
// empty).
struct RealLocale {
  const char* name;
  platform::LocaleSeparators seps;
};
const std::vector<RealLocale>& RealLocales();

// `pattern` with every "D" replaced by `seps.decimal` and every "T" by
// `seps.thousands`: "1D50 KB (1T536 bytes)".
std::string WithSeparators(const std::string& pattern, const platform::LocaleSeparators& seps);

}  // namespace sweepling::test
