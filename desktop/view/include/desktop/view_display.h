// Small display rules of the worksheet windows, without widgets: the scroll-bar scale (both bars
// run from 0 to 1000, thousandths of the worksheet), the grid units of a screen resolution, the
// mouse-wheel accumulator and the zoom limits.
#pragma once

#include <cstdint>

namespace desk {

// The end of both scroll bars.
inline constexpr int kScrollBarEnd = 1000;

// The position (0..1000) of a bar for the visible span [start, end] of a worksheet `total`
// long.
int scroll_thumb_position(int32_t total, int32_t start, int32_t end);

// The grid unit of a screen resolution in pixels per logical inch (a twelfth of an inch).
int grid_unit(int pixels_per_inch);

// The zoom percentages a view accepts.
inline constexpr int kMinZoom = 25;
inline constexpr int kMaxZoom = 400;
int clamp_zoom(int percent);

// The size of a window that shows a whole worksheet whose regions reach `right` and `bottom`
// (at least 100 each), at most half the screen's width and seven eighths of its height.
struct Extent {
  int width = 0;
  int height = 0;
};
Extent document_extent(int right, int bottom, int screen_width, int screen_height);

// What a turn of the mouse wheel scrolls.
enum class WheelAxis { vertical, horizontal };
enum class WheelStep { line, page };
struct WheelScroll {
  WheelAxis axis = WheelAxis::vertical;
  WheelStep step = WheelStep::line;
  // Signed steps: negative scrolls up (left), positive down (right); 0 scrolls nothing.
  int steps = 0;
};

// Collects wheel deltas (120 a notch, positive away from the user) into whole steps: Shift
// scrolls sideways, Ctrl by pages. A part of a notch waits for the next delta.
class WheelAccumulator {
 public:
  WheelScroll add(int delta, bool shift, bool ctrl);
  int pending() const { return pending_; }

 private:
  int pending_ = 0;
};

}  // namespace desk
