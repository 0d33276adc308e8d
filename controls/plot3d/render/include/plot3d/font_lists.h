// Fonts of the plot's scene text as OpenGL display lists, one list per character, read with
// FreeType from the font file that fontconfig finds for a face name. Every character has a
// list in the font's own size (list base + code) and one in the smaller superscript size
// (list base + 256 + code); list base + 1 moves the raster position up into a superscript and
// list base + 2 back down. Each glyph's size is kept, so text is measured without OpenGL.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plot3d {

enum class FontKind : int {
  bitmap = 0,    // glBitmap glyphs at the raster position
  grey = 1,      // grey-level images through the colour-index pixel maps
  textured = 2,  // alpha-textured quads
  polygons = 3,  // filled outlines, one em high
  lines = 4,     // outlines as line loops, one em high
};

// Black-box width and height, glyph origin x and y, cell increment x and y.
struct GlyphBox {
  float black_x = 0, black_y = 0, origin_x = 0, origin_y = 0, cell_x = 0, cell_y = 0;
};

// The text metrics the alignment needs, in the units of the glyph boxes.
struct FontTextMetrics {
  float height = 0, ascent = 0, descent = 0, average_width = 0;
  float superscript_x = 0, superscript_y = 0, superscript_size = 0;
};

inline constexpr uint32_t kBitmapFontListBase = 22;
inline constexpr uint32_t kOutlineFontListBase = 2022;
inline constexpr uint32_t kSuperscriptLists = 256;

// A character range word: first code in the low 16 bits, count in the high 16 bits.
constexpr uint32_t font_range(unsigned first, unsigned count) { return first | (count << 16); }
// The tick numbers' characters: '0'-'9', '.', '-' and the centred dot.
std::vector<uint32_t> number_font_ranges();
// The titles' characters: the 102 codes from 0x1A.
std::vector<uint32_t> label_font_ranges();

// The screen height of a size in tenths of a point, as a font height: negative, at least 1
// pixel (96 pixels an inch).
int point_size_to_height(int tenths);
// The font file for a face and weight (fontconfig's best match), empty when none.
std::string font_file_for_face(const std::string& face, int weight);

class FontLists {
 public:
  struct Request {
    std::string file;  // font file; empty: the file of `face`
    std::string face = "Times New Roman";
    int size = 80;  // tenths of a point
    int weight = 400;
    FontKind kind = FontKind::bitmap;
    std::vector<uint32_t> ranges;
  };

  // Builds the lists in the current OpenGL context. Null without ranges; a font file that
  // cannot be read gives a font without lists and glyphs (it draws and measures nothing).
  static std::unique_ptr<FontLists> build(const Request& request);

  FontKind kind() const { return kind_; }
  uint32_t list_base() const { return base_; }
  int height() const { return height_; }  // the font height (negative: the em in pixels)
  int glyph_count() const { return glyph_count_; }
  bool has_lists() const { return !normal_.empty(); }
  // The glyph of a character, in the superscript table while in a superscript; null if none.
  const GlyphBox* glyph(uint8_t c, bool superscript) const;
  // Averages over both tables, divided by the count of one.
  const GlyphBox& average() const { return average_; }
  const FontTextMetrics& metrics() const { return metrics_; }
  // The ranges the lists were built for.
  const std::vector<uint32_t>& ranges() const { return ranges_; }
  const std::vector<uint32_t>& texture_names() const { return textures_; }

  // Deletes the lists and textures in the current context (the font keeps its measures).
  void delete_lists();

 private:
  FontKind kind_ = FontKind::bitmap;
  uint32_t base_ = kBitmapFontListBase;
  int height_ = -1;
  int glyph_count_ = 0;
  std::vector<uint32_t> ranges_;
  std::map<uint8_t, GlyphBox> normal_, superscript_;
  GlyphBox average_;
  FontTextMetrics metrics_;
  std::vector<uint32_t> textures_;
};

// Deletes the font's lists (current context) and the font; null is ignored.
void delete_gl_font(std::unique_ptr<FontLists>& font);

// Loads the four colour-index pixel maps so that a grey level becomes the alpha of `colour`
// (red | green << 8 | blue << 16).
void set_glyph_pixel_maps(uint32_t colour);

}  // namespace plot3d
