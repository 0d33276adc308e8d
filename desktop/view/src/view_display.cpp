#include "desktop/view_display.h"

#include <algorithm>

namespace desk {

int scroll_thumb_position(int32_t total, int32_t start, int32_t end) {
  int64_t range = static_cast<int64_t>(total) - (static_cast<int64_t>(end) - start) / 2;
  if (range <= total / 2) range = total;
  if (range <= 0) return start <= 0 ? 0 : kScrollBarEnd;
  if (start >= range) return kScrollBarEnd;
  return static_cast<int>(static_cast<int64_t>(start) * kScrollBarEnd / range);
}

int grid_unit(int pixels_per_inch) { return std::max(1, pixels_per_inch / 12); }

int clamp_zoom(int percent) { return std::clamp(percent, kMinZoom, kMaxZoom); }

Extent document_extent(int right, int bottom, int screen_width, int screen_height) {
  return {std::min(std::max(right, 100), screen_width / 2), std::min(std::max(bottom, 100), screen_height * 7 / 8)};
}

WheelScroll WheelAccumulator::add(int delta, bool shift, bool ctrl) {
  WheelScroll out;
  out.axis = shift ? WheelAxis::horizontal : WheelAxis::vertical;
  out.step = ctrl ? WheelStep::page : WheelStep::line;
  // Keep the sum within what a run of fast notches can reach.
  pending_ = std::clamp(pending_ + delta, -120 * 1000, 120 * 1000);
  if (pending_ > -120 && pending_ < 120) return out;
  // Away from the user (positive) scrolls up or left.
  out.steps = -(pending_ / 120);
  pending_ = 0;
  return out;
}

}  // namespace desk
