/*
 * Creates test files and folders through Win32, then reads back what is on disk. Apart from
 * ReadText, which passes its path as given, the disk helpers route paths through Long. Building
 * failures throw, while lookups report a missing item in their result.
 */
#include "win32_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace sweepling::test::win32 {

std::string Native(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The prefix turns off Win32 path normalisation, so the path must already be absolute and use
// backslashes; Native converts slashes first.
std::wstring Long(const std::string& path) {
  std::wstring wide(path.begin(), path.end());  // fixtures use ASCII names only
  return L"\\\\?\\" + wide;
}

void MakeFolder(const std::string& path, DWORD attributes) {
  if (!CreateDirectoryW(Long(path).c_str(), nullptr))
    throw std::runtime_error("cannot create " + path);
  if (attributes != 0 && !SetFileAttributesW(Long(path).c_str(), attributes)) {
    throw std::runtime_error("cannot set the attributes of " + path);
  }
}

// CREATE_NEW makes an existing file an error. The size comes from moving the end of file, so no
// data is written, and the handle is closed before a sizing failure throws.
void MakeFile(const std::string& path, std::uint64_t size, DWORD attributes) {
  HANDLE h = CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create " + path);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool sized = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
  CloseHandle(h);
  if (!sized) throw std::runtime_error("cannot size " + path);
  if (attributes != 0 && !SetFileAttributesW(Long(path).c_str(), attributes)) {
    throw std::runtime_error("cannot set the attributes of " + path);
  }
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(Long(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

DWORD Attributes(const std::string& path) { return GetFileAttributesW(Long(path).c_str()); }

namespace {

void ListInto(const std::string& root, const std::string& relative, std::vector<std::string>& out) {
  WIN32_FIND_DATAW data;
  const std::string folder = relative.empty() ? root : root + "\\" + relative;
  HANDLE find = FindFirstFileW((Long(folder) + L"\\*").c_str(), &data);
  // A folder that cannot be opened adds nothing, just like an empty one.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring wname = data.cFileName;
    if (wname == L"." || wname == L"..") continue;
    std::string name(wname.begin(), wname.end());
    const std::string path = relative.empty() ? name : relative + "\\" + name;
    const DWORD a = data.dwFileAttributes;
    // Entering a link could leave the root or loop forever. Folder "a" holding "b.tmp" yields "a\"
    // and "a\b.tmp"; a junction "j" yields just "j".
    if ((a & FILE_ATTRIBUTE_DIRECTORY) != 0 && (a & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
      out.push_back(path + "\\");
      ListInto(root, path, out);
    } else {
      out.push_back(path);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

}  // namespace

std::vector<std::string> List(const std::string& root) {
  std::vector<std::string> out;
  ListInto(root, "", out);
  // Enumeration order depends on the file system, so sorting keeps comparisons stable.
  std::sort(out.begin(), out.end());
  return out;
}

bool UnderWine() {
  // Wine's ntdll exports this function; the one in Windows does not.
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

std::string ReadText(const std::string& path) {
  std::string text;
  HANDLE h =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // A file another process has open for writing also ends here, since only read sharing is
  // allowed.
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(h, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
  CloseHandle(h);
  return text;
}

}  // namespace sweepling::test::win32
