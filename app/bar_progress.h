#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/clear.h"

namespace sweepling::app {

// Repaints of the progress bar during a clear: at most one per interval, so
// that painting does not slow a clear of many small files.
class PaintThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{30};

  // Whether a repaint at `now` is due: the first always is, later ones once
  // the interval has passed since the last repaint.
  bool Due(Clock::time_point now) const;
  // A repaint happened at `now`.
  void Painted(Clock::time_point now) { last_paint_ = now; }

 private:
  std::optional<Clock::time_point> last_paint_;
};

// The progress bar's side of a clear: one step per file, never past the
// maximum (the last scan's file count). A clear that runs on the window's
// thread processes no events until it ends, so the bar is repainted at once,
// but only as often as the throttle allows, and always at the last file.
// Each window supplies how its bar shows a position and repaints.
class BarProgress : public ProgressSink {
 public:
  void Advance() final;
  void Reset() final;

  // The bar at `met` files (never past the maximum) for a clear that runs
  // off the window's thread, whose event loop repaints the bar.
  void ShowMet(std::uint64_t met);

  // Advances past `files` leave the bar at it; a negative count is 0.
  void SetMaximum(std::int64_t files);
  std::int64_t maximum() const { return maximum_; }
  std::int64_t position() const { return position_; }

  // The range a window's bar is given for `files`, as 0 to this: the count
  // itself where the bar's 32 bits hold it, else their largest value; never
  // 0, which some bars show as busy rather than empty.
  static std::int32_t BarRange(std::int64_t files);

 protected:
  explicit BarProgress(std::int64_t maximum) : maximum_(maximum) {}
  ~BarProgress() override = default;

  // `position` lies in 0 … BarRange(maximum()): the files met, scaled down
  // where there are more than the bar counts.
  virtual void ShowPosition(std::int32_t position) = 0;
  virtual void Repaint() = 0;
  // The throttle's clock; a test puts its own in place.
  virtual PaintThrottle::Clock::time_point Now() const { return PaintThrottle::Clock::now(); }

 private:
  // `position` on the bar's scale.
  std::int32_t OnBar(std::int64_t position) const;

  std::int64_t maximum_;
  std::int64_t position_ = 0;
  PaintThrottle throttle_;
};

}  // namespace sweepling::app
