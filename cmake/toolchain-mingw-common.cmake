# Shared part of the MinGW-w64 cross toolchains. Expects SWEEPLING_MINGW_TRIPLE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10)

# The "posix" thread variants: std::thread and std::mutex need them.
set(CMAKE_C_COMPILER ${SWEEPLING_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SWEEPLING_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SWEEPLING_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SWEEPLING_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: no libgcc, libstdc++ or winpthread DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# ctest and test discovery run the executables through Wine, with a prefix of
# their own inside the build folder (see cmake/wine-run).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run")
