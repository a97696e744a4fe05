#pragma once

// Everything Sweepling needs from the operating system. One implementation
// per platform lives in platform/posix and platform/win32; CMake picks one.
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/system.h"
