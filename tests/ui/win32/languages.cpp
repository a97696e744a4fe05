/*
 * Switches the process-wide translator to a catalog compiled for the tests and back, and spells
 * texts as the ANSI code page does. A Speaking object loads the catalog, points a file-level
 * pointer at it and installs a plain function that reads that pointer; its destructor undoes both,
 * so two such objects must not overlap.
 */
#include "languages.h"

#include <windows.h>

#include <algorithm>

#include "platform/translate.h"
#include "ui/win32/controls.h"

namespace sweepling::test {

namespace {

const app::Catalog* g_speaking = nullptr;

std::string FromSpeaking(const char* context, const char* source, const char* comment, int count) {
  return g_speaking != nullptr ? g_speaking->Translate(context, source, comment, count)
                               : std::string(source);
}

}  // namespace

std::vector<std::string> ShippedLanguages() {
  std::vector<std::string> languages{"en"};
  std::string list = SWEEPLING_TEST_LANGUAGES;
  for (std::size_t at = 0; at < list.size();) {
    // After the last comma find gives npos, which min turns into the list's length. "de,,fr"
    // yields "de" and "fr": the empty piece at 3 is skipped.
    const std::size_t end = std::min(list.find(',', at), list.size());
    if (end > at) languages.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return languages;
}

Speaking::Speaking(const std::string& language) : language_(language) {
  if (language != "en") {
    catalog_ = app::Catalog::Load(std::string(SWEEPLING_TEST_CATALOG_DIR) + "/sweepling_" +
                                  language + ".qm");
  }
  g_speaking = catalog_ ? &*catalog_ : nullptr;
  platform::SetTranslator(catalog_ ? FromSpeaking : nullptr);
}

Speaking::~Speaking() {
  platform::SetTranslator(nullptr);
  g_speaking = nullptr;
}

std::string InCodePage(const std::string& text) {
  const std::wstring wide = ui::win32::FromUtf8(text);
  if (wide.empty()) return {};
  // This call only measures; the explicit length keeps a terminator out of the count.
  const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size,
                        nullptr, nullptr);
  return out;
}

}  // namespace sweepling::test
