#pragma once

#include "platform/temp_root.h"
#include "platform/win32/handle.h"

namespace sweepling::platform {

struct TempRoot::Native {
  win32::UniqueHandle handle;  // FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES
};

}  // namespace sweepling::platform
