// The two fonts of a plot's scene: the tick numbers in bitmap glyphs and the titles in filled
// outlines, sized for the zoom and for the output (a printer or a bitmap of higher resolution
// gets larger glyphs, so that text keeps its size on paper).
#pragma once

#include <memory>
#include <string>

#include "plot3d/font_lists.h"
#include "plot3d/gl_font.h"

namespace plot3d {

// A font size in tenths of a point for a size in points: divided by the depth scale outside
// the flat view, at most 1280, then times the output's scale (rounded).
int scene_font_size(int points, double depth_scale, bool flat_view, double output_scale);

// How much taller than its font a title glyph in a box face is drawn.
inline constexpr double kTitleTextScale = 2.0;
// The pixel height of the axis titles' glyphs for the title font's point size: the font's height
// (scene_font_size, point_size_to_height) times kTitleTextScale.
double scene_title_height(int title_points, double depth_scale, bool flat_view, double output_scale);

struct SceneFontSettings {
  std::string number_face = "Times New Roman";
  int number_points = 8;
  std::string title_face = "Times New Roman";
  int title_points = 10;
  int title_weight = 400;
};

class SceneFonts {
 public:
  // Makes both fonts in the current context (the previous ones' lists are deleted first).
  void make(const SceneFontSettings& s, double depth_scale, bool flat_view, double output_scale);
  // Deletes the lists (current context) and the fonts.
  void clear();
  bool valid() const { return numbers_ != nullptr; }
  const GlFont& number_font() const { return number_font_; }
  const GlFont& label_font() const { return label_font_; }
  const FontLists* number_lists() const { return numbers_.get(); }
  const FontLists* label_lists() const { return labels_.get(); }

 private:
  std::unique_ptr<FontLists> numbers_, labels_;
  GlFont number_font_, label_font_;
};

}  // namespace plot3d
