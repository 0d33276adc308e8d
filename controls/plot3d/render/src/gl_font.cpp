#include "plot3d/gl_font.h"

#include <GL/gl.h>

#include <array>
#include <string_view>

namespace plot3d {
namespace gl_font_glyphs {

struct Glyph {
  uint8_t code;
  std::array<std::string_view, 7> rows;  // top row first, '#' set
};

constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###."}},
    {0xB7, {".....", ".....", ".....", "..#..", ".....", ".....", "....."}},
};

const Glyph* find(uint8_t c) {
  for (const Glyph& g : kGlyphs)
    if (g.code == c) return &g;
  return nullptr;
}

}  // namespace gl_font_glyphs

bool GlFont::has_glyph(uint8_t c) { return gl_font_glyphs::find(c) != nullptr; }

void GlFont::draw_glyph(uint8_t c) const {
  const auto* g = gl_font_glyphs::find(c);
  if (!g) return;
  GLubyte bits[kHeight];
  for (size_t r = 0; r < kHeight; ++r) {  // glBitmap rows run bottom-up
    const std::string_view row = g->rows[kHeight - 1 - r];
    GLubyte b = 0;
    for (size_t x = 0; x < row.size(); ++x)
      if (row[x] == '#') b = static_cast<GLubyte>(b | (0x80u >> x));
    bits[r] = b;
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBitmap(5, kHeight, 0, 0, kAdvance, 0, bits);
}

}  // namespace plot3d
