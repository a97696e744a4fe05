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
// What is a stored format or read by other programs (the log line, the
// preview's fields, the settings' names, the switches) never passes here.

#include <atomic>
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

// Turns a source text into the user's language; returns the source itself
// when it has no translation.
using Translator = std::string (*)(const char* context, const char* source, const char* comment);

inline std::atomic<Translator>& InstalledTranslator() {
  static std::atomic<Translator> translator = nullptr;
  return translator;
}

// Installs `translator` (nullptr: English) for every later Tr().
inline void SetTranslator(Translator translator) { InstalledTranslator().store(translator); }

inline std::string Tr(const SourceText& text) {
  const Translator translator = InstalledTranslator().load();
  return translator != nullptr ? translator(text.context, text.text, text.comment)
                               : std::string(text.text);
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

}  // namespace sweepling::platform

// A source text with its context, for lupdate to find and Tr() to translate.
#define SWEEPLING_TR(context, text) \
  ::sweepling::platform::SourceText { context, text }
// The same with the comment that tells two equal texts of a context apart
// (lupdate reads it as QT_TRANSLATE_NOOP3).
#define SWEEPLING_TR3(context, text, comment) \
  ::sweepling::platform::SourceText { context, text, comment }
