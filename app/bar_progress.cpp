#include "app/bar_progress.h"

#include <algorithm>

namespace sweepling::app {

bool PaintThrottle::Due(Clock::time_point now) const {
  return !last_paint_.has_value() || now - *last_paint_ >= kInterval;
}

void BarProgress::Advance() {
  if (position_ >= maximum_) return;  // more files than the last scan saw
  ++position_;
  ShowPosition(position_);
  const PaintThrottle::Clock::time_point now = Now();
  if (throttle_.Due(now) || position_ == maximum_) {
    Repaint();
    throttle_.Painted(now);
  }
}

void BarProgress::ShowMet(std::uint64_t met) {
  const auto position =
      static_cast<std::int32_t>(std::min<std::uint64_t>(met, static_cast<std::uint64_t>(maximum_)));
  if (position == position_) return;
  position_ = position;
  ShowPosition(position_);
}

void BarProgress::Reset() {
  position_ = 0;
  ShowPosition(0);
  Repaint();
}

void BarProgress::SetMaximum(std::int32_t files) { maximum_ = std::max(files, 0); }

}  // namespace sweepling::app
