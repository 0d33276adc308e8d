#include "plot3d/scene_text.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "plot3d/font_lists.h"
#include "plot3d/gl_font.h"
#include "plot3d/text_drawing.h"

namespace plot3d {
namespace scene_text_format {

constexpr size_t kMaxText = 131;  // characters kept of a text

std::string printf_number(const char* conversion, int decimals, double m) {
  char format[16];
  std::snprintf(format, sizeof format, "%%.%dl%s", decimals, conversion);
  char out[400];
  std::snprintf(out, sizeof out, format, m);
  return out;
}

// The exponent printf writes in exponential form with `decimals` decimals.
int printf_exponent(double m, int decimals) {
  const std::string s = printf_number("e", decimals, m);
  const size_t e = s.find('e');
  return e == std::string::npos ? 0 : std::atoi(s.c_str() + e + 1);
}

// m (>= 0) in fixed or scientific form; returns the exponent split off, or 0.
int decimal(double m, int d, int c, std::string& out) {
  if (!std::isfinite(m)) {
    out = std::isnan(m) ? "nan" : "inf";
    return 0;
  }
  d = std::clamp(d, 0, 40);
  int p = m == 0 ? 0 : static_cast<int>(std::floor(std::log10(m)));
  const int border = std::abs(p) - c;
  if (m != 0 && border >= -1 && border <= 1) p = printf_exponent(m, d);
  if (-c < p && p < c) {
    int z = p > 0 && p + d >= 16 ? p + d - 15 : 0;
    if (z >= d) z = 0;
    out = printf_number("f", d - z, m) + std::string(static_cast<size_t>(z), '0');
  } else {
    out = printf_number("e", d, m);
  }
  int exponent = 0;
  const size_t e = out.find('e');
  if (e != std::string::npos) {
    exponent = std::atoi(out.c_str() + e + 1);
    out.erase(e);
  }
  // Trailing zeros after the decimal point go, the point with them when nothing is left.
  if (d > 0 && out.find('.') != std::string::npos) {
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
  }
  return exponent;
}

}  // namespace scene_text_format

std::string format_scene_number(double value, int digits, int exponent_limit, int smallest_exponent) {
  std::string text;
  const double smallest = std::pow(10.0, -smallest_exponent);
  if (value < 0 && std::fabs(value) >= smallest) text = "-";
  double m = std::fabs(value);
  if (m != 0 && std::log10(m) < -smallest_exponent) m = 0;
  std::string magnitude;
  const int exponent = scene_text_format::decimal(m, digits, exponent_limit, magnitude);
  if (!magnitude.empty() && magnitude[0] == '0' && (magnitude.size() == 1 || magnitude[1] != '.')) text.clear();
  text += magnitude;
  if (exponent != 0) {
    text += kCentredDot;
    text += "10";
    text += kSuperscriptOn;
    text += std::to_string(exponent);
    text += kSuperscriptOff;
  }
  if (text.empty()) text = "0";
  if (text.size() > scene_text_format::kMaxText) text.resize(scene_text_format::kMaxText);
  return text;
}

TextExtent measure_scene_text(const std::string& text) {
  TextExtent e;
  bool super = false;
  for (const char ch : text) {
    if (ch == kSuperscriptOn || ch == kSuperscriptOff) {
      super = ch == kSuperscriptOn;
      continue;
    }
    if (!GlFont::has_glyph(static_cast<uint8_t>(ch))) continue;
    e.width += GlFont::kAdvance;
    const int h = super ? GlFont::kSuperscriptRise + GlFont::kSuperscriptSize + GlFont::kHeight : GlFont::kHeight;
    if (h > e.height) e.height = h;
  }
  return e;
}

TextExtent measure_scene_text(const std::string& text, const GlFont& font) {
  const FontLists* lists = font.lists();
  if (!lists) return measure_scene_text(text);
  const bool pixels = lists->kind() == FontKind::bitmap || lists->kind() == FontKind::grey;
  const double unit = pixels ? 1.0 : std::abs(lists->height());
  const FontTextMetrics& m = lists->metrics();
  TextExtent e;
  double width = 0, height = 0;
  bool super = false;
  for (const char ch : text) {
    if (ch == kSuperscriptOn || ch == kSuperscriptOff) {
      super = ch == kSuperscriptOn;
      continue;
    }
    const GlyphBox* g = lists->glyph(static_cast<uint8_t>(ch), super);
    if (!g) continue;
    width = std::trunc(width + g->cell_x * unit);
    const double h = (super ? m.superscript_y + m.superscript_size + g->black_y : g->black_y) * unit;
    height = std::max(height, h);
  }
  e.width = static_cast<int>(width);
  e.height = static_cast<int>(height);
  return e;
}

namespace scene_text_format {

// Moves the raster position; an empty 1 x 1 bitmap, since display lists refuse a null one.
void move_raster(float dx, float dy) {
  static const GLubyte kNone[1] = {0};
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBitmap(1, 1, 0, 0, dx, dy, kNone);
}

// The pixel font's move from the anchor to the text's start by the measured extent.
std::array<float, 2> pixel_font_offset(const TextExtent& e, int alignment) {
  const int horizontal = alignment & 6, vertical = alignment & 24;
  const float dx = horizontal == kTextCenter ? -e.width / 2.0f : horizontal == kTextRight ? -float(e.width) : 0.0f;
  const float dy = vertical == kTextTop ? -float(e.height) : 0.0f;
  return {dx, dy};
}

}  // namespace scene_text_format

void SceneText::draw_background(const GlFont& font, bool offscreen) const {
  const TextExtent e = measure(font);
  std::array<float, 2> d{};
  if (const FontLists* lists = font.lists()) {
    d = text_alignment_offset(lists->metrics(), alignment, text);
    if (lists->kind() != FontKind::bitmap && lists->kind() != FontKind::grey) {
      const float em = float(std::abs(lists->height()));
      d = {d[0] * em, d[1] * em};
    }
  } else {
    d = scene_text_format::pixel_font_offset(e, alignment);
  }
  if (offscreen) set_raster_pos_projected(position[0], position[1], position[2]);
  else glRasterPos3f(position[0], position[1], position[2]);
  scene_text_format::move_raster(d[0], d[1]);
  const int w = e.width + 2, h = e.height + 2;
  const std::vector<GLubyte> ones(static_cast<size_t>((w + 7) / 8) * static_cast<size_t>(h), 0xFF);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBitmap(w, h, 1, 1, 0, 0, ones.data());
}

void SceneText::draw(const GlFont& font, bool offscreen) const {
  if (const FontLists* lists = font.lists()) {
    TextDrawer drawer(*lists, offscreen);
    drawer.set_alignment(alignment);
    drawer.draw(position, text);
    return;
  }
  const auto [dx, dy] = scene_text_format::pixel_font_offset(measure(), alignment);
  if (offscreen) set_raster_pos_projected(position[0], position[1], position[2]);
  else glRasterPos3f(position[0], position[1], position[2]);
  scene_text_format::move_raster(dx, dy);
  bool super = false;
  for (const char ch : text) {
    if (ch == kSuperscriptOn || ch == kSuperscriptOff) {
      const bool on = ch == kSuperscriptOn;
      if (on != super) scene_text_format::move_raster(0, on ? GlFont::kSuperscriptRise : -GlFont::kSuperscriptRise);
      super = on;
      continue;
    }
    font.draw_glyph(static_cast<uint8_t>(ch));
  }
}

}  // namespace plot3d
