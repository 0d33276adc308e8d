// The level numbers on the z contour lines of a flat contour plot: placed along each traced
// line at a spacing on the screen, skipped where they would overlap a number already placed,
// and drawn over a background box or, on filled bands, in white or black by the band's
// luminance.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "plot3d/colour_scale.h"
#include "plot3d/scene_text.h"

namespace plot3d {

class GlFont;

// A label's rectangle in window pixels (edges included).
struct LabelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool overlaps(const LabelRect& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

struct ContourLabel {
  SceneText text;
  double level = 0;
  LabelRect rect;
};

// The contour labels' alignment: centred on the baseline.
inline constexpr int kContourLabelAlignment = 30;

// One third of the larger of the viewport's width and height, each less its margin.
double contour_label_spacing(int width, int height, int margin_x, int margin_y);

// Places labels along one line. `points` are its points in drawing coordinates and `window`
// their window positions. The pixel distance walked from the previous label (whole pixels
// between rounded positions) is added point by point from the second point on; a label is
// tried at every point until the line has one, then wherever the distance reached the
// spacing. A label overlapping one in `labels` (touching counts) is skipped.
void place_line_labels(const std::vector<std::array<double, 3>>& points,
                       const std::vector<std::array<double, 2>>& window, double level, double spacing,
                       const std::function<TextExtent(const SceneText&)>& measure, std::vector<ContourLabel>& labels);

// White text (true) on a colour whose luminance (0.299 R + 0.587 G + 0.114 B) is below 0.3.
bool label_text_white(const Rgb& band);

// How the labels are drawn.
struct LabelStyle {
  const GlFont* font = nullptr;
  bool offscreen = false;
  bool filled = false;           // on filled bands: no background, text by the band colour
  uint32_t back_colour = 0xFFFFFF;  // red | green << 8 | blue << 16
  uint32_t text_colour = 0;
  // The band colour of a level when filled.
  std::function<Rgb(double level)> band_colour;
  // The window rectangle the labels are clipped to: x0, y0, x1, y1.
  std::array<int, 4> clip{0, 0, 0, 0};
};

// Draws the labels in the current context.
void draw_contour_labels(const std::vector<ContourLabel>& labels, const LabelStyle& style);

}  // namespace plot3d
