// A small pixel font for the numbers of the plot's scene: 5 x 7 glyphs drawn with glBitmap at
// the current raster position. It holds the digits, signs, the decimal point, 'e' and the
// centred dot (byte 0xB7); other characters have no glyph and take no room.
#pragma once

#include <cstdint>

namespace plot3d {

class GlFont {
 public:
  static constexpr int kAdvance = 6;          // pixels per character
  static constexpr int kHeight = 7;           // glyph height
  static constexpr int kSuperscriptRise = 4;  // superscript offset above the baseline
  static constexpr int kSuperscriptSize = 0;  // superscripts are drawn at full size

  // Whether the byte has a glyph.
  static bool has_glyph(uint8_t c);
  // Draws the glyph at the current raster position and advances it.
  void draw_glyph(uint8_t c) const;
};

// Windows text alignment flags, as the scene text uses them.
inline constexpr int kTextLeft = 0;
inline constexpr int kTextRight = 2;
inline constexpr int kTextCenter = 6;
inline constexpr int kTextTop = 0;
inline constexpr int kTextBottom = 8;
inline constexpr int kTextBaseline = 24;

}  // namespace plot3d
