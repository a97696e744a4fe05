#pragma once

#include "engine/clear.h"

namespace sweepling::test {

// Counts the steps and the resets of a clear's progress.
class CountingProgress final : public ProgressSink {
 public:
  void Advance() override {
    ++advances;
    if (resets > 0) ++advances_after_reset;
  }
  void Reset() override { ++resets; }
  int advances = 0;
  int resets = 0;
  int advances_after_reset = 0;  // steps reported after the first reset
};

}  // namespace sweepling::test
