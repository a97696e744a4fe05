#include "app/bar_progress.h"

#include <algorithm>
#include <limits>

namespace sweepling::app {

bool PaintThrottle::Due(Clock::time_point now) const {
  return !last_paint_.has_value() || now - *last_paint_ >= kInterval;
}

void BarProgress::Advance() {
  if (position_ >= maximum_) return;  // more files than the last scan saw
  ++position_;
  ShowPosition(OnBar(position_));
  const PaintThrottle::Clock::time_point now = Now();
  if (throttle_.Due(now) || position_ == maximum_) {
    Repaint();
    throttle_.Painted(now);
  }
}

void BarProgress::ShowMet(std::uint64_t met) {
  const auto position =
      static_cast<std::int64_t>(std::min<std::uint64_t>(met, static_cast<std::uint64_t>(maximum_)));
  if (position == position_) return;
  position_ = position;
  ShowPosition(OnBar(position_));
}

void BarProgress::Reset() {
  position_ = 0;
  ShowPosition(0);
  Repaint();
}

void BarProgress::SetMaximum(std::int64_t files) { maximum_ = std::max<std::int64_t>(files, 0); }

std::int32_t BarProgress::BarRange(std::int64_t files) {
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(files, 1, kLargest));
}

std::int32_t BarProgress::OnBar(std::int64_t position) const {
  constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
  if (maximum_ <= kLargest) return static_cast<std::int32_t>(position);
  return static_cast<std::int32_t>(static_cast<double>(position) / static_cast<double>(maximum_) *
                                   static_cast<double>(kLargest));
}

}  // namespace sweepling::app
