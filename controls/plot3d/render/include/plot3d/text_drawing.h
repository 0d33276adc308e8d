// Scene text through a font's display lists: the attributes each font kind needs, the
// superscript switch inside a text, the alignment by the font's metrics and the text placed
// at a 3-D point (glyph images at the raster position, outline and textured glyphs as
// geometry scaled to the font's height on the screen).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "plot3d/font_lists.h"

namespace plot3d {

// The display list that holds the text orientation matrix.
inline constexpr uint32_t kTextMatrixList = 1;
// Compiles the text orientation matrix (column order) into its list.
void set_text_matrix(const std::array<double, 16>& m);

// The list numbers of a text relative to the font's base: byte 1 switches the characters after
// it to the superscript lists (code + 256), byte 2 back; 1 and 2 stay as they are.
std::vector<uint16_t> text_list_codes(const std::string& text);
// The raster (or glyph-unit) move that aligns a text with Windows alignment flags by the
// font's average width, height, ascent and descent.
std::array<float, 2> text_alignment_offset(const FontTextMetrics& m, int alignment, const std::string& text);

class TextDrawer {
 public:
  // Begins text in the font: pushes the attributes its kind changes and sets the list base.
  // `offscreen` places glyph images through a projected raster position, valid outside the
  // viewport.
  explicit TextDrawer(const FontLists& font, bool offscreen = false);
  // Ends the text: the pushed attributes are popped.
  ~TextDrawer();
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;

  void set_alignment(int alignment) { alignment_ = alignment; }
  // One list per character, from the current position.
  void call_lists(const std::string& text) const;
  // Moves by the alignment offset (nothing for alignment 0).
  void align(const std::string& text) const;
  // The text at `position`: glyph images at its raster position; geometry glyphs translated
  // there and scaled so that an average glyph is |font height| pixels tall.
  void draw(const std::array<float, 3>& position, const std::string& text) const;

 private:
  const FontLists& font_;
  bool offscreen_ = false;
  int alignment_ = 0;
};

// The scene's units per window pixel at a point, vertically, with the current matrices and
// viewport (0 when the point cannot be projected).
double units_per_pixel_at(const std::array<float, 3>& position);
// Sets the raster position to a point projected with the current matrices, valid even when it
// lies outside the viewport.
void set_raster_pos_projected(double x, double y, double z);

}  // namespace plot3d
