# 32-bit Windows build with Debian's MinGW-w64 cross compilers. Its tests need
# a 32-bit Wine (wine32, i386 multiarch).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SWEEPLING_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
