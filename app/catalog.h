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

// The translations of one compiled catalog, by context and source text, and
// the plural rules of its language, which choose among the forms of a text
// that shows a count as Qt's translators choose.
class Catalog {
 public:
  // The catalog in `bytes`, or nothing when they are no catalog, or when
  // their plural rules are malformed (Qt's translators refuse such a file
  // too, and the texts stay English in the window as here).
  static std::optional<Catalog> Parse(std::string_view bytes);
  static std::optional<Catalog> Load(const std::string& path);

  // The translation of `source` in `context` (UTF-8), with the comment
  // that tells it from the same text of another meaning (else the text
  // without a comment, as Qt finds it), or nothing; of a text with plural
  // forms, its first.
  const std::string* Find(std::string_view context, std::string_view source,
                          std::string_view comment = {}) const;
  // The form of the translation of `source` that the language gives
  // `count`, or nothing: also when the text has not as many forms as the
  // rules tell apart (a text translated without forms, or a catalog that
  // lost its rules), where no form can be trusted to fit.
  const std::string* FindCount(std::string_view context, std::string_view source,
                               std::string_view comment, std::uint64_t count) const;
  // Which of the language's plural forms `count` takes, from 0, and how
  // many forms the rules tell apart (1 without rules: one form for every
  // count, as in Japanese).
  std::size_t FormOf(std::uint64_t count) const;
  // What platform::Tr() shows through this catalog: the translation (the
  // form for `count` where it is not -1), else `source` itself.
  std::string Translate(const char* context, const char* source, const char* comment,
                        int count) const;
  std::size_t FormCount() const { return forms_; }
  std::size_t size() const { return texts_.size(); }

 private:
  const std::vector<std::string>* Message(std::string_view context, std::string_view source,
                                          std::string_view comment) const;

  // Keyed by the context, the source text and the comment, each after a
  // byte 4; one translation, or one per plural form.
  std::map<std::string, std::vector<std::string>, std::less<>> texts_;
  // The plural rules as lrelease writes them (Qt's numerus rules): one rule
  // per form but the last, each comparisons of the count joined by "and"
  // and "or"; the first rule that holds gives the form, else the last.
  std::string rules_;
  std::size_t forms_ = 1;
};

// Loads the catalog the environment asks for and makes platform::Tr() use
// it, for the rest of the program's run; returns the catalog's path, or
// empty for English.
std::string InstallCatalog(const std::string& executable);
// InstallCatalog for the running executable.
std::string InstallCatalog();

}  // namespace sweepling::app
