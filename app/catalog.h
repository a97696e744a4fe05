#pragma once

// The program's own reader of its translations, for what runs without Qt
// (--help, the usage and refusal messages, the preview's summary): the same
// compiled catalogs (translations/sweepling_<language>.qm, made by Qt's
// lrelease from the translation sources) that the Qt window loads into
// Qt's translators, read here without linking Qt.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::app {

// The catalogs' names ("pt_BR", "pt") for the languages the user asks for,
// best first, as the system names them (platform::UserLanguageNames): each
// is taken without its codeset and modifier, with "-" read as "_" ("de-DE",
// "pt_BR.UTF-8" give "de_DE", "pt_BR"), then as its language alone ("de",
// "pt"). The list ends at English, "C" or "POSIX": the program's own texts
// are English.
std::vector<std::string> WantedLanguages(const std::vector<std::string>& names);

// WantedLanguages of what this user asks for (platform::UserLanguageNames).
std::vector<std::string> DesktopLanguages();

// The catalog of the first wanted language that has one in the
// "translations" folder beside the program, else in
// ../share/sweepling/translations from it; empty when none has (English).
std::string FindCatalog(const std::string& executable, const std::vector<std::string>& languages);

// The translations of one compiled catalog, by context and source text.
class Catalog {
 public:
  // The catalog in `bytes`, or nothing when they are no catalog.
  static std::optional<Catalog> Parse(std::string_view bytes);
  static std::optional<Catalog> Load(const std::string& path);

  // The translation of `source` in `context` (UTF-8), with the comment
  // that tells it from the same text of another meaning, or nothing.
  const std::string* Find(std::string_view context, std::string_view source,
                          std::string_view comment = {}) const;
  std::size_t size() const { return texts_.size(); }

 private:
  // Keyed by the context, the source text and the comment, each after a
  // byte 4.
  std::map<std::string, std::string, std::less<>> texts_;
};

// Loads the catalog the environment asks for and makes platform::Tr() use
// it, for the rest of the program's run; returns the catalog's path, or
// empty for English.
std::string InstallCatalog(const std::string& executable);
// InstallCatalog for the running executable.
std::string InstallCatalog();

}  // namespace sweepling::app
