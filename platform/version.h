#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sweepling::platform {

// The "FileVersion" text of the version information `file_name` carries;
// empty when it has none. Windows reads the VERSIONINFO resource through its
// translation table; Linux executables carry none, so there the build's
// version text stands for the running executable and any other file has none.
std::string FileVersionText(const std::string& file_name);

// The sub-block that holds "FileVersion" for one translation-table entry:
// \StringFileInfo\040904E4\FileVersion for US English, code page 1252.
inline std::string FileVersionQuery(std::uint16_t language, std::uint16_t code_page) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%.4X%.4X%s", "\\StringFileInfo\\",
                static_cast<unsigned>(language), static_cast<unsigned>(code_page), "\\FileVersion");
  return text;
}

}  // namespace sweepling::platform
