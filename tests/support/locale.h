#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/locale.h"

namespace sweepling::test {

#ifndef _WIN32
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

// The one way a test runs under several locales: `body` once under each of
// `names`, in that order, given the name and with a ScopedLocale of it and
// `global`, each in a SCOPED_TRACE naming it. A locale the system lacks
// fails the test (Debian's locales-all has every one named here).
void ForEachLocale(const std::vector<std::string>& names, bool global,
                   const std::function<void(const std::string& name)>& body);

// `body` under each of RealLocales(), twice: with the C library's global
// locale left alone, as the silent mode runs, and set from the locale, as
// the window's application object sets it.
void ForEachRealLocale(const std::function<void(const RealLocale&)>& body);

// `pattern` with every "D" replaced by `seps.decimal` and every "T" by
// `seps.thousands`: "1D50 KB (1T536 bytes)".
std::string WithSeparators(const std::string& pattern, const platform::LocaleSeparators& seps);
#endif

// For checks that must not depend on the user's locale at all: `body` in the
// suite's own locale, then on POSIX once more under each of a few real
// locales whose separators and collation differ from it, with the global
// locale set from each as the window sets it.
void InEachLocale(const std::function<void()>& body);

}  // namespace sweepling::test
