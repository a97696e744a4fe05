/*
 * Carries the accepted root's open descriptor from TempRoot to its taker.
 */
#pragma once

#include "platform/posix/walker.h"
#include "platform/temp_root.h"

namespace sweepling::platform {

struct TempRoot::Native {
  posix::UniqueFd fd;  // O_RDONLY | O_DIRECTORY
};

}  // namespace sweepling::platform
