// The font of the plot's scene text. By default a small pixel font: 5 x 7 glyphs drawn with
// glBitmap at the current raster position (numbers), or as filled squares in the current model
// space (axis titles); it holds digits, letters, a space, the punctuation of titles and the
// centred dot (byte 0xB7); other characters have no glyph and take no room. Given the display
// lists of a font file (font_lists.h), text is measured and drawn through those instead.
#pragma once

#include <cstdint>
#include <string>

namespace plot3d {

class FontLists;

class GlFont {
 public:
  GlFont() = default;
  explicit GlFont(const FontLists* lists) : lists_(lists) {}
  // The font's display lists, or null for the pixel font.
  const FontLists* lists() const { return lists_; }

  static constexpr int kAdvance = 6;          // pixels per character
  static constexpr int kHeight = 7;           // glyph height
  static constexpr int kSuperscriptRise = 4;  // superscript offset above the baseline
  static constexpr int kSuperscriptSize = 0;  // superscripts are drawn at full size

  // Whether the byte has a glyph.
  static bool has_glyph(uint8_t c);
  // Draws the glyph at the current raster position and advances it.
  void draw_glyph(uint8_t c) const;

  // The width of a text in cells (one cell per character with a glyph).
  static int cell_count(const std::string& text);
  // Fills the set pixels of every glyph of `text` as squares of side 1 / kHeight in the z = 0
  // plane: the text starts at x = 0 on its baseline y = 0, a glyph is 1 high and the advance
  // is kAdvance / kHeight.
  static void fill_text(const std::string& text);

  // A title one unit high in the z = 0 plane, centred on x = 0 (either font).
  void draw_title(const std::string& text) const;
  // The superscript glyph height in pixels (the exponent shift of the flat view).
  double superscript_size() const;

 private:
  const FontLists* lists_ = nullptr;
};

// Windows text alignment flags, as the scene text uses them.
inline constexpr int kTextLeft = 0;
inline constexpr int kTextRight = 2;
inline constexpr int kTextCenter = 6;
inline constexpr int kTextTop = 0;
inline constexpr int kTextBottom = 8;
inline constexpr int kTextBaseline = 24;

}  // namespace plot3d
