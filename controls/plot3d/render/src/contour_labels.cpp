#include "plot3d/contour_labels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "plot3d/gl_font.h"

namespace plot3d {

double contour_label_spacing(int width, int height, int margin_x, int margin_y) {
  return std::max(width - margin_x, height - margin_y) / 3.0;
}

void place_line_labels(const std::vector<std::array<double, 3>>& points,
                       const std::vector<std::array<double, 2>>& window, double level, double spacing,
                       const std::function<TextExtent(const SceneText&)>& measure, std::vector<ContourLabel>& labels) {
  const size_t n = std::min(points.size(), window.size());
  bool placed = false;
  double walked = 0;
  for (size_t k = 1; k < n; ++k) {
    const double dx = std::round(window[k][0] - window[k - 1][0]);
    const double dy = std::round(window[k][1] - window[k - 1][1]);
    walked += std::trunc(std::sqrt(dx * dx + dy * dy));
    if (placed && walked < spacing) continue;
    const auto& p = points[k];
    SceneText text(level, {float(p[0]), float(p[1]), float(p[2])}, kContourLabelAlignment, 3);
    const TextExtent e = measure(text);
    const int x = static_cast<int>(std::floor(window[k][0])), y = static_cast<int>(std::floor(window[k][1]));
    const LabelRect rect{x, y, x + e.width, y + e.height};
    if (std::any_of(labels.begin(), labels.end(), [&](const ContourLabel& l) { return l.rect.overlaps(rect); }))
      continue;
    labels.push_back({std::move(text), level, rect});
    placed = true;
    walked = 0;
  }
}

bool label_text_white(const Rgb& c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2] < 0.3; }

namespace contour_labels_detail {

void colour_of(uint32_t c) { glColor3ub(GLubyte(c), GLubyte(c >> 8), GLubyte(c >> 16)); }

}  // namespace contour_labels_detail

void draw_contour_labels(const std::vector<ContourLabel>& labels, const LabelStyle& style) {
  if (!style.font || labels.empty()) return;
  glPushAttrib(GL_SCISSOR_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  const auto& c = style.clip;
  if (c[2] > c[0] && c[3] > c[1]) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(c[0], c[1], c[2] - c[0], c[3] - c[1]);
  }
  if (!style.filled) {
    contour_labels_detail::colour_of(style.back_colour);
    for (const ContourLabel& l : labels) l.text.draw_background(*style.font, style.offscreen);
    contour_labels_detail::colour_of(style.text_colour);
    for (const ContourLabel& l : labels) l.text.draw(*style.font, style.offscreen);
  } else {
    for (const ContourLabel& l : labels) {
      const bool white = style.band_colour && label_text_white(style.band_colour(l.level));
      contour_labels_detail::colour_of(white ? 0xFFFFFF : 0);
      l.text.draw(*style.font, style.offscreen);
    }
  }
  glPopAttrib();
}

}  // namespace plot3d
