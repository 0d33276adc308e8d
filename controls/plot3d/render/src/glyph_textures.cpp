#include "plot3d/glyph_textures.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "freetype_face.h"

namespace plot3d {

namespace glyph_textures_detail {

// The chain of grey images of one glyph bitmap (white on black) placed at the cell's baseline,
// each level half the one before, rows padded to 4 bytes.
std::vector<std::vector<uint8_t>> glyph_chain(const FT_Bitmap& bm, int left, int top, int ascender, int s) {
  std::vector<std::vector<uint8_t>> chain;
  std::vector<uint8_t> full(static_cast<size_t>(glyph_row_bytes(s)) * static_cast<size_t>(s), 0);
  // Texture rows run bottom-up: row 0 is the cell's bottom.
  for (unsigned r = 0; r < bm.rows; ++r) {
    const int y = s - 1 - (ascender - top + static_cast<int>(r));
    if (y < 0 || y >= s) continue;
    for (unsigned c = 0; c < bm.width; ++c) {
      const int x = left + static_cast<int>(c);
      if (x < 0 || x >= s) continue;
      full[static_cast<size_t>(y) * static_cast<size_t>(glyph_row_bytes(s)) + static_cast<size_t>(x)] =
          bm.buffer[static_cast<size_t>(r) * static_cast<size_t>(std::abs(bm.pitch)) + c];
    }
  }
  chain.push_back(std::move(full));
  for (int o = s / 2; o >= 1; o /= 2) {
    const auto& prev = chain.back();
    const int po = o * 2, prow = glyph_row_bytes(po), row = glyph_row_bytes(o);
    std::vector<uint8_t> level(static_cast<size_t>(row) * static_cast<size_t>(o), 0);
    for (int y = 0; y < o; ++y) {
      for (int x = 0; x < o; ++x) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += prev[static_cast<size_t>((2 * y + dy) * prow + 2 * x + dx)];
        level[static_cast<size_t>(y * row + x)] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
    chain.push_back(std::move(level));
  }
  return chain;
}

}  // namespace glyph_textures_detail

int glyph_texture_size(int max_texture_size) { return max_texture_size > 0 ? std::min(64, max_texture_size) : 64; }

int scaled_font_width(int height, int width, int size) {
  if (height == 0) return 0;
  return static_cast<int>(std::floor(static_cast<double>(width) / height * size + 0.5));
}

std::vector<int> glyph_level_sizes(int size) {
  std::vector<int> out;
  for (int o = size; o >= 1; o /= 2) out.push_back(o);
  return out;
}

int build_texture_font_lists(const GlyphFont& font, int first, int count, uint32_t first_list,
                             const uint32_t* texture_names, GlyphMetrics* metrics) {
  using namespace glyph_textures_detail;
  if (font.file.empty() || font.height <= 0 || count <= 0 || !texture_names) return 0;
  FreetypeFace h;
  if (!h.open(font.file)) return 0;
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  const int s = glyph_texture_size(max_size);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const int width = font.width > 0 ? scaled_font_width(font.height, font.width, s) : 0;
  if (FT_Set_Pixel_Sizes(h.face, static_cast<FT_UInt>(width), static_cast<FT_UInt>(s)) != 0) return 0;
  const int ascender = static_cast<int>(h.face->size->metrics.ascender >> 6);
  const double cell_height = static_cast<double>(h.face->size->metrics.height >> 6);
  int result = 0;
  for (int i = 0; i < count; ++i) {
    const FT_UInt index = FT_Get_Char_Index(h.face, static_cast<FT_ULong>(first + i));
    if (FT_Load_Glyph(h.face, index, FT_LOAD_RENDER) != 0) {
      result = 0;
      continue;
    }
    const FT_GlyphSlot g = h.face->glyph;
    const double adv = static_cast<double>(g->advance.x >> 6) / s;
    const double ht = cell_height / s;
    const auto chain = glyph_chain(g->bitmap, g->bitmap_left, g->bitmap_top, ascender, s);
    glBindTexture(GL_TEXTURE_2D, texture_names[i]);
    int level = 0;
    for (int o : glyph_level_sizes(s)) {
      glTexImage2D(GL_TEXTURE_2D, level, GL_LUMINANCE8_ALPHA8, o, o, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                   chain[static_cast<size_t>(level)].data());
      ++level;
    }
    glNewList(first_list + static_cast<uint32_t>(i), GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, texture_names[i]);
    glBegin(GL_QUADS);
    const double corners[4][2] = {{0, 0}, {adv, 0}, {adv, ht}, {0, ht}};
    for (const auto& c : corners) {
      glTexCoord2d(c[0], c[1]);
      glVertex2d(c[0], c[1]);
    }
    glEnd();
    glTranslated(adv, 0, 0);
    glEndList();
    if (metrics) {
      const float fs = static_cast<float>(s);
      metrics[i] = {static_cast<float>(g->metrics.width >> 6) / fs, static_cast<float>(g->metrics.height >> 6) / fs,
                    static_cast<float>(g->metrics.horiBearingX >> 6) / fs,
                    static_cast<float>(g->metrics.horiBearingY >> 6) / fs, static_cast<float>(adv),
                    static_cast<float>(g->advance.y >> 6) / fs};
    }
    result = 1;
  }
  return result;
}

}  // namespace plot3d
