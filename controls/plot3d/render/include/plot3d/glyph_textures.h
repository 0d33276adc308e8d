// Texture-mapped glyphs of the plot's OpenGL text: each character of a font becomes an alpha
// texture with a full chain of reduced copies and a display list that draws one textured quad
// and moves on by the character's advance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plot3d {

// The font of the text: a font file and its cell height and average width in pixels.
struct GlyphFont {
  std::string file;
  int height = 0;
  int width = 0;  // 0: the font's own proportions
};

// Black box, origin and advance of a character divided by the texture size.
struct GlyphMetrics {
  float blackBoxX, blackBoxY, originX, originY, advanceX, advanceY;
};

// The texture size: 64, or the largest OpenGL texture when that is smaller.
int glyph_texture_size(int max_texture_size);
// The width of the font scaled to height `size`, keeping its proportions.
int scaled_font_width(int height, int width, int size);
// The edge lengths of a texture's chain: size, size / 2, ... 1.
std::vector<int> glyph_level_sizes(int size);
// Bytes of one row of an 8-bit image `size` pixels wide (rows padded to 4 bytes).
inline int glyph_row_bytes(int size) { return (8 * size + 31) / 32 * 4; }

// Builds the textures and display lists of characters first .. first + count - 1 with the
// current OpenGL context: texture names[i] and list first_list + i for character first + i.
// Metrics may be null. 1 when the last character was built, 0 otherwise (no font, a font that
// cannot be read or scaled: nothing built). A character without a glyph is skipped.
int build_texture_font_lists(const GlyphFont& font, int first, int count, uint32_t first_list,
                             const uint32_t* texture_names, GlyphMetrics* metrics);

}  // namespace plot3d
