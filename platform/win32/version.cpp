#include "platform/version.h"

// <windows.h> (through handle.h) must come before <winver.h>.
// clang-format off
#include "platform/win32/handle.h"
#include <winver.h>
// clang-format on

#include <cstring>
#include <vector>

namespace sweepling::platform {

std::string FileVersionText(const std::string& file_name) {
  // The whole version resource; none at all gives "".
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file_name.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<char> resource(size);
  if (!GetFileVersionInfoA(file_name.c_str(), 0, size, resource.data())) return {};

  // The first translation: language and code page.
  void* translation = nullptr;
  UINT translation_size = 0;
  if (!VerQueryValueA(resource.data(), "\\VarFileInfo\\Translation", &translation,
                      &translation_size) ||
      translation == nullptr || translation_size < 2 * sizeof(WORD)) {
    return {};
  }
  WORD pair[2];
  std::memcpy(pair, translation, sizeof pair);

  // Its "FileVersion" text, as "\StringFileInfo\040904E4\FileVersion".
  const std::string query = FileVersionQuery(pair[0], pair[1]);
  void* text = nullptr;
  UINT text_size = 0;
  if (!VerQueryValueA(resource.data(), query.c_str(), &text, &text_size) || text == nullptr)
    return {};
  const char* begin = static_cast<const char*>(text);
  const char* end = resource.data() + resource.size();
  if (begin < resource.data() || begin >= end) return {};
  // The text lives in `resource`: copied out before that goes.
  return std::string(begin, strnlen(begin, static_cast<std::size_t>(end - begin)));
}

}  // namespace sweepling::platform
