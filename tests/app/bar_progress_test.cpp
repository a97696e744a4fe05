#include "app/bar_progress.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace sweepling::app {
namespace {

using std::chrono::milliseconds;

// A bar that records what it is shown, on a clock the test moves.
class RecordingBar final : public BarProgress {
 public:
  explicit RecordingBar(std::int64_t maximum) : BarProgress(maximum) {}
  std::vector<std::int32_t> shown;
  std::vector<std::int32_t> painted;  // the position at each repaint
  PaintThrottle::Clock::time_point now{};

 private:
  void ShowPosition(std::int32_t position) override { shown.push_back(position); }
  void Repaint() override { painted.push_back(shown.empty() ? -1 : shown.back()); }
  PaintThrottle::Clock::time_point Now() const override { return now; }
};

TEST(PaintThrottleTest, FirstRepaintIsDueThenOnceAnIntervalHasPassed) {
  PaintThrottle throttle;
  const PaintThrottle::Clock::time_point start{};
  EXPECT_TRUE(throttle.Due(start));
  throttle.Painted(start);
  EXPECT_FALSE(throttle.Due(start));
  EXPECT_FALSE(throttle.Due(start + milliseconds(29)));
  EXPECT_TRUE(throttle.Due(start + milliseconds(30)));
}

// Every step shows its position; repaints come at the first step, then no
// more often than every 30 ms, and always at the last file.
TEST(BarProgressTest, RepaintsAreThrottledButTheLastStepIsAlwaysPainted) {
  RecordingBar bar(5);
  bar.now += milliseconds(1000);
  bar.Advance();  // 1: the first repaint
  bar.now += milliseconds(10);
  bar.Advance();  // 2: too soon
  bar.now += milliseconds(19);
  bar.Advance();  // 3: 29 ms after the last repaint
  bar.now += milliseconds(1);
  bar.Advance();  // 4: 30 ms
  bar.Advance();  // 5: the last file, however soon
  EXPECT_EQ(bar.shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(bar.painted, (std::vector<std::int32_t>{1, 4, 5}));
  EXPECT_EQ(bar.position(), 5);
}

TEST(BarProgressTest, StepsPastTheMaximumChangeNothingAndResetRepaintsAtZero) {
  RecordingBar bar(2);
  bar.Advance();
  bar.Advance();
  bar.Advance();  // a file the last scan did not see
  EXPECT_EQ(bar.shown, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(bar.position(), 2);

  bar.Reset();
  EXPECT_EQ(bar.position(), 0);
  EXPECT_EQ(bar.shown.back(), 0);
  EXPECT_EQ(bar.painted.back(), 0) << "a reset is painted at once";

  bar.SetMaximum(-3);
  EXPECT_EQ(bar.maximum(), 0);
  bar.Advance();
  EXPECT_EQ(bar.position(), 0) << "an empty scan leaves no room to advance";
}

// A bar counts in 32 bits; a scan may count more files than that. The bar
// then shows the share met on its own scale, and reaches its end with the
// last file.
TEST(BarProgressTest, MoreFilesThanTheBarCountsAreScaledToItsRange) {
  constexpr std::int64_t kFiles = 6'000'000'000;
  constexpr std::int32_t kLargest = 2'147'483'647;
  EXPECT_EQ(BarProgress::BarRange(kFiles), kLargest);
  EXPECT_EQ(BarProgress::BarRange(12), 12);
  EXPECT_EQ(BarProgress::BarRange(0), 1) << "an empty range shows as busy";

  RecordingBar bar(kFiles);
  EXPECT_EQ(bar.maximum(), kFiles);
  bar.ShowMet(3'000'000'000);
  EXPECT_EQ(bar.position(), 3'000'000'000);
  EXPECT_EQ(bar.shown.back(), kLargest / 2);
  bar.ShowMet(kFiles + 5);
  EXPECT_EQ(bar.position(), kFiles);
  EXPECT_EQ(bar.shown.back(), kLargest);
}

}  // namespace
}  // namespace sweepling::app
