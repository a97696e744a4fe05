// The Windows side of the Wine race scripts.
//   win32_clear_probe ROOT
//     clears ROOT as the silent mode would and prints the bytes reclaimed
//     (wine_link_race.sh);
//   win32_clear_probe ROOT ROUNDS FOLDER PROFILE
//     with PROFILE as the profile folder, ROUNDS times: puts two files into
//     FOLDER and clears ROOT, a link that the script keeps pointing at FOLDER
//     and at PROFILE in turn (wine_root_flip_race.sh). Prints the rounds in
//     which something was cleared.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/clear.h"

int main(int argc, char** argv) {
  sweepling::NullProgress progress;
  if (argc == 2) {
    std::printf("%.0f\n", sweepling::ClearFolder(argv[1], progress));
    return 0;
  }
  if (argc != 5) return 2;
  SetEnvironmentVariableA("USERPROFILE", argv[4]);
  const int rounds = std::atoi(argv[2]);
  const std::string folder = argv[3];
  int cleared = 0;
  for (int round = 0; round < rounds; ++round) {
    CreateDirectoryA((folder + "\\a").c_str(), nullptr);
    for (const char* name : {"\\a\\f", "\\g"}) {
      const HANDLE h = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      DWORD written = 0;
      if (h != INVALID_HANDLE_VALUE) {
        WriteFile(h, "x", 1, &written, nullptr);
        CloseHandle(h);
      }
    }
    if (sweepling::ClearFolder(argv[1], progress) > 0) ++cleared;
  }
  std::printf("%d\n", cleared);
  return 0;
}
