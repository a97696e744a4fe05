/*
 * Runs a test body under chosen C locales and puts the earlier state back after each.
 * ForEachLocale makes a ScopedLocale for every name, which sets LC_ALL and, if asked, the global
 * locale; ForEachRealLocale and InEachLocale pass it their own names. Environment and global
 * locale belong to the whole process, so scopes must nest and other threads must not use either
 * meanwhile.
 */
#include "support/locale.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

namespace sweepling::test {

#ifndef _WIN32
namespace {
// Marks an LC_ALL that was not set at all, which has to be put back differently from one set to an
// empty value.
constexpr const char* kUnset = "\x01";
}

ScopedLocale::ScopedLocale(const std::string& name, bool global) {
  const char* env = getenv("LC_ALL");
  saved_env_ = env != nullptr ? env : kUnset;
  // A null locale only asks for the current one; the answer is copied because a later setlocale
  // may overwrite it.
  const char* current = setlocale(LC_ALL, nullptr);
  saved_global_ = current != nullptr ? current : "C";
  setenv("LC_ALL", name.c_str(), 1);
  // Whether the locale exists is asked of setlocale even when the global
  // locale is to stay: a missing locale would make every check vacuous.
  ok_ = setlocale(LC_ALL, "") != nullptr;
  if (!global) setlocale(LC_ALL, saved_global_.c_str());
}

ScopedLocale::~ScopedLocale() {
  if (saved_env_ == kUnset) {
    unsetenv("LC_ALL");
  } else {
    setenv("LC_ALL", saved_env_.c_str(), 1);
  }
  setlocale(LC_ALL, saved_global_.c_str());
}

const std::vector<RealLocale>& RealLocales() {
  static const std::vector<RealLocale> locales = {
      {"C", {".", ",", "/", ":"}},
      {"en_US.UTF-8", {".", ",", "/", ":"}},
      {"de_DE.UTF-8", {",", ".", ".", ":"}},
      {"fr_FR.UTF-8", {",", "\xE2\x80\xAF", "/", ":"}},  // narrow no-break space
      {"de_CH.UTF-8", {".", "\xE2\x80\x99", ".", ":"}},  // right single quotation mark
      // No thousands separator of its own, and "," is its decimal one.
      {"pt_PT.UTF-8", {",", ".", "/", ":"}},
  };
  return locales;
}

void ForEachLocale(const std::vector<std::string>& names, bool global,
                   const std::function<void(const std::string& name)>& body) {
  for (const std::string& name : names) {
    SCOPED_TRACE(name + (global ? " with setlocale" : " without setlocale"));
    const ScopedLocale scoped(name, global);
    if (!scoped.ok()) {
      ADD_FAILURE() << name << " is not installed (locales-all)";
      // Carries on with the next name, so one run reports every missing locale.
      continue;
    }
    body(name);
  }
}

void ForEachRealLocale(const std::function<void(const RealLocale&)>& body) {
  for (const RealLocale& locale : RealLocales()) {
    for (const bool global : {false, true})
      ForEachLocale({locale.name}, global, [&](const std::string&) { body(locale); });
  }
}

// A pattern cannot hold a capital D or T as plain text. With the de_DE separators, "1D50 KB (1T536
// bytes)" becomes "1,50 KB (1.536 bytes)".
std::string WithSeparators(const std::string& pattern, const platform::LocaleSeparators& seps) {
  std::string out;
  for (const char c : pattern) {
    if (c == 'D') {
      out += seps.decimal;
    } else if (c == 'T') {
      out += seps.thousands;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

#endif

void InEachLocale(const std::function<void()>& body) {
  body();
#ifndef _WIN32
  ForEachLocale(
      {"de_DE.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8", "pt_PT.UTF-8", "th_TH.UTF-8", "sv_SE.UTF-8"},
      true, [&](const std::string&) { body(); });
#endif
}

}  // namespace sweepling::test
