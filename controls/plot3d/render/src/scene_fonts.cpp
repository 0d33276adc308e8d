#include "plot3d/scene_fonts.h"

#include <algorithm>
#include <cmath>

namespace plot3d {

int scene_font_size(int points, double depth_scale, bool flat_view, double output_scale) {
  double size = points * 10.0;
  if (!flat_view && depth_scale > 0) size /= depth_scale;
  size = std::min(size, 1280.0);
  return static_cast<int>(std::floor(size * output_scale + 0.5));
}

double scene_title_height(int title_points, double depth_scale, bool flat_view, double output_scale) {
  const int size = scene_font_size(title_points, depth_scale, flat_view, output_scale);
  return std::abs(point_size_to_height(size)) * kTitleTextScale;
}

void SceneFonts::make(const SceneFontSettings& s, double depth_scale, bool flat_view, double output_scale) {
  clear();
  FontLists::Request numbers;
  numbers.face = s.number_face;
  numbers.size = scene_font_size(s.number_points, depth_scale, flat_view, output_scale);
  numbers.weight = 400;
  numbers.kind = FontKind::bitmap;
  numbers.ranges = number_font_ranges();
  numbers_ = FontLists::build(numbers);
  FontLists::Request labels;
  labels.face = s.title_face;
  labels.size = scene_font_size(s.title_points, depth_scale, flat_view, output_scale);
  labels.weight = s.title_weight;
  labels.kind = FontKind::polygons;
  labels.ranges = label_font_ranges();
  labels_ = FontLists::build(labels);
  number_font_ = GlFont(numbers_.get());
  label_font_ = GlFont(labels_.get());
}

void SceneFonts::clear() {
  delete_gl_font(numbers_);
  delete_gl_font(labels_);
  number_font_ = GlFont();
  label_font_ = GlFont();
}

}  // namespace plot3d
