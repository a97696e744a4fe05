# 64-bit Windows build with Debian's MinGW-w64 cross compilers.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SWEEPLING_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
