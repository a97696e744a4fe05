#pragma once

// Building Windows fixture trees with the plain Win32 calls, independent of
// the code under test. Paths use "\"; long paths go through "\\?\".
#include <windows.h>
#undef DeleteFile

#include <cstdint>
#include <string>
#include <vector>

namespace sweepling::test::win32 {

// `path` with "/" turned into "\".
std::string Native(std::string path);

// "\\?\" + path, so that Win32 calls take paths beyond MAX_PATH.
std::wstring Long(const std::string& path);

void MakeFolder(const std::string& path, DWORD attributes = 0);
void MakeFile(const std::string& path, std::uint64_t size, DWORD attributes = 0);
bool Exists(const std::string& path);
DWORD Attributes(const std::string& path);

// What `root` holds, as sorted relative paths with "\"; folders end in "\".
// Reparse points are listed, never entered.
std::vector<std::string> List(const std::string& root);

// True when the tests run under Wine rather than Windows.
bool UnderWine();

// The whole of the file at `path`, or "<missing>" when it cannot be opened.
std::string ReadText(const std::string& path);

}  // namespace sweepling::test::win32
