// Clears the folder named by its one argument, as the silent mode would,
// and prints the bytes reclaimed: the Windows side of wine_link_race.sh.
#include <cstdio>

#include "engine/clear.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  sweepling::NullProgress progress;
  std::printf("%.0f\n", sweepling::ClearFolder(argv[1], progress));
  return 0;
}
