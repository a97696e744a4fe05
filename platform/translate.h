#pragma once

// The program's texts in the user's language. Every text a person reads is
// written in English in the source, with the context it belongs to, through
// SWEEPLING_TR (lupdate reads it as QT_TRANSLATE_NOOP: scripts/translations),
// and turned into the user's language where it is shown, by Tr(). What Tr()
// uses is installed once at start, before any thread runs: the program's own
// catalog reader (app/catalog.h), then Qt's translators in the window once
// Qt runs (a scan already running may ask meanwhile: the switch is atomic).
// With none installed every text is the English source, as it stands.
//
// A text that shows a count is a CountText (SWEEPLING_TR_N, lupdate's
// QT_TRANSLATE_N_NOOP): its translation has one form for each plural form of
// the language, and Tr() passes the count on, so that the translator picks
// the form the language's rule gives it ("21 объект", "22 объекта",
// "25 объектов"; "0 élément", "2 éléments").
//
// What is a stored format or read by other programs (the log line, the
// preview's fields, the settings' names, the switches) never passes here.

#include <atomic>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sweepling::platform {

// A source text, the context it is translated in, and where one context has
// the same text twice with different meanings, a comment that tells them
// apart (nullptr for none).
struct SourceText {
  const char* context;
  const char* text;
  const char* comment = nullptr;
};

// A text that shows a count. Its English is `text` for every count but one,
// and `one` for a count of one where that differs ("%1 entry"): the
// translations have forms of their own, lupdate never sees `one`.
struct CountText {
  const char* context;
  const char* text;
  const char* comment = nullptr;
  const char* one = nullptr;

  // This text with `english` for a count of one.
  constexpr CountText WhenOne(const char* english) const {
    return CountText{context, text, comment, english};
  }
};

// Turns a source text into the user's language; returns the source itself
// when it has no translation. `count` is -1 for a text without a count, else
// the count the plural form is chosen for (PluralCount).
using Translator = std::string (*)(const char* context, const char* source, const char* comment,
                                   int count);

// `n` as the count a translator chooses the plural form for: Qt's
// translators take an int, and every plural rule they know reads the count
// only through its last two digits, its leading group of three digits
// (1,234,567 leads with 1) and comparisons with numbers below 256. A count
// beyond an int becomes one that agrees with it in all of these.
constexpr int PluralCount(std::uint64_t n) {
  if (n <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(n);
  std::uint64_t lead = n;
  while (lead >= 1000) lead /= 1000;
  return static_cast<int>(lead * 1000000 + n % 1000);
}

inline std::atomic<Translator>& InstalledTranslator() {
  static std::atomic<Translator> translator = nullptr;
  return translator;
}

// Installs `translator` (nullptr: English) for every later Tr().
inline void SetTranslator(Translator translator) { InstalledTranslator().store(translator); }

inline std::string Tr(const SourceText& text) {
  const Translator translator = InstalledTranslator().load();
  return translator != nullptr ? translator(text.context, text.text, text.comment, -1)
                               : std::string(text.text);
}

// `text` in the form the user's language gives `count`. Untranslated, it is
// the English for that count.
inline std::string Tr(const CountText& text, std::uint64_t count) {
  const Translator translator = InstalledTranslator().load();
  std::string found = translator != nullptr
                          ? translator(text.context, text.text, text.comment, PluralCount(count))
                          : std::string(text.text);
  if (count == 1 && text.one != nullptr && found == text.text) found = text.one;
  return found;
}

// `pattern` with %1 to %9 replaced by `args` in order, as Qt's arg() does
// for the same patterns; a marker without an argument stays as it is.
inline std::string FormatText(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

inline std::string Tr(const SourceText& text, std::initializer_list<std::string> args) {
  return FormatText(Tr(text), args);
}

// The count's form of `text` with `args` put in: the count itself is usually
// one of them, as the locale writes it ("1,536"), while the form is chosen
// for the number.
inline std::string Tr(const CountText& text, std::uint64_t count,
                      std::initializer_list<std::string> args) {
  return FormatText(Tr(text, count), args);
}

}  // namespace sweepling::platform

// A source text with its context, for lupdate to find and Tr() to translate.
#define SWEEPLING_TR(context, text) \
  ::sweepling::platform::SourceText { context, text }
// The same with the comment that tells two equal texts of a context apart
// (lupdate reads it as QT_TRANSLATE_NOOP3).
#define SWEEPLING_TR3(context, text, comment) \
  ::sweepling::platform::SourceText { context, text, comment }
// A text that shows a count (lupdate reads it as QT_TRANSLATE_N_NOOP: a
// numerus text), in English `text` for every count; .WhenOne("...") gives
// the English for a count of one where it differs.
#define SWEEPLING_TR_N(context, text) \
  ::sweepling::platform::CountText { context, text }
// The same with a comment that tells two equal texts of a context apart
// (QT_TRANSLATE_N_NOOP3).
#define SWEEPLING_TR_N3(context, text, comment) \
  ::sweepling::platform::CountText { context, text, comment }
