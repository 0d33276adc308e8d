// A number placed in the plot's scene (tick numbers, contour labels): the plot's number format
// (fixed, or scientific with the power of ten as a superscript), its extent in a font and its
// drawing at a 3-D anchor with a text alignment.
#pragma once

#include <array>
#include <string>

namespace plot3d {

class GlFont;

// Superscript runs of a formatted number start with this byte and end with the next.
inline constexpr char kSuperscriptOn = '\x01';
inline constexpr char kSuperscriptOff = '\x02';
// The centred dot before "10" in scientific notation.
inline constexpr char kCentredDot = '\xB7';

// `value` with `digits` digits; decimal exponents from -limit + 1 to limit - 1 are written in
// fixed notation, values below 10^-smallest count as 0.
std::string format_scene_number(double value, int digits, int exponent_limit = 4, int smallest_exponent = 200);

struct TextExtent {
  int width = 0, height = 0;
};
// The extent in pixels in the pixel font; a superscript glyph counts with the superscript rise.
TextExtent measure_scene_text(const std::string& text);
// The extent in a font: the sum of the glyph advances (each partial sum whole) and the tallest
// glyph, a superscript one with the superscript offset and size added. Outline and textured
// glyphs are measured in pixels of the font's height.
TextExtent measure_scene_text(const std::string& text, const GlFont& font);

struct SceneText {
  SceneText(double v, std::array<float, 3> at, int align, int digit_count)
      : text(format_scene_number(v, digit_count)), value(v), position(at), alignment(align), digits(digit_count) {}

  bool has_exponent() const { return text.find(kSuperscriptOn) != std::string::npos; }
  TextExtent measure() const { return measure_scene_text(text); }
  TextExtent measure(const GlFont& font) const { return measure_scene_text(text, font); }
  // Draws the text in the current colour with its anchor at `position`; glyph images of a
  // font's lists go through a projected raster position when `offscreen`.
  void draw(const GlFont& font, bool offscreen = false) const;
  // A solid box in the current colour behind the text as `draw` places it: its measured size
  // and one pixel more on every side.
  void draw_background(const GlFont& font, bool offscreen = false) const;

  std::string text;
  double value = 0;
  std::array<float, 3> position{};
  int alignment = 6;  // centred, top
  int digits = 3;
};

}  // namespace plot3d
