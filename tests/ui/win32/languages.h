#pragma once

// The window tests' languages: the shipped ones, spoken from the catalogs
// the build compiles for these tests.
#include <optional>
#include <string>
#include <vector>

#include "app/catalog.h"

namespace sweepling::test {

// The languages the program ships, English (its source texts) first.
std::vector<std::string> ShippedLanguages();

// While it lives, every Tr() speaks `language` from the catalog the build
// compiled for the tests ("en": the source texts); English again after.
class Speaking {
 public:
  explicit Speaking(const std::string& language);
  ~Speaking();
  Speaking(const Speaking&) = delete;
  Speaking& operator=(const Speaking&) = delete;
  // False when the language has no catalog.
  bool loaded() const { return language_ == "en" || catalog_.has_value(); }

 private:
  std::string language_;
  std::optional<app::Catalog> catalog_;
};

// `text` (UTF-8) as the ANSI code page spells it, as GetWindowTextA gives a
// caption back.
std::string InCodePage(const std::string& text);

}  // namespace sweepling::test
