#include "sheetcore/colors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint8_t BASIC[8][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                 {255, 0, 0},   {255, 0, 255}, {128, 64, 0},  {255, 255, 255}};

uint8_t to_byte(double x) { return static_cast<uint8_t>(std::lround(x * 255)); }

}  // namespace

tsryRGBcolor system_window_text_color() { return {0, 0, 0}; }

void tsryRGBcolor::init(tsry_color code) {
  if (code >= 0 && code < 8) {
    set_color(BASIC[code][0], BASIC[code][1], BASIC[code][2]);
    return;
  }
  switch (code) {
    case TSRY_WINDOW_TEXT:
    case TSRY_WINDOW_TEXT_2: *this = system_window_text_color(); break;
    case TSRY_DARK_GREEN: set_color(0, 128, 0); break;
    case TSRY_PALE_YELLOW: set_color(255, 255, 128); break;
    case TSRY_LIGHT_GREY: set_color(192, 192, 192); break;
    default: break;
  }
}

uint32_t tsryRGBcolor::DistanceToSq(const tsryRGBcolor& c) const {
  const int dr = m_red - c.m_red, dg = m_green - c.m_green, db = m_blue - c.m_blue;
  return static_cast<uint32_t>(dr * dr + dg * dg + db * db);
}

void tsryRGBcolor::GrayScale(double x) {
  const uint8_t g = to_byte(x);
  set_color(g, g, g);
}

void tsryRGBcolor::SetFromHSV(double h, double s, double v) {
  const double hh = 4.6 - 4.55 * h;
  const double fi = std::floor(hh);
  if (!(fi >= 0 && fi <= 5)) return;  // far outside 0 to 1 (or NaN): unchanged
  const int i = static_cast<int>(fi);
  const double f = hh - fi;
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
  set_color(to_byte(rgb[i][0]), to_byte(rgb[i][1]), to_byte(rgb[i][2]));
}

int tsryRGBcolor::read(const char* text) {
  if (text == nullptr) return 0;
  uint8_t parts[3] = {m_red, m_green, m_blue};
  int n = 0;
  const char* p = text;
  for (; n < 3; ++n) {
    char* end = nullptr;
    // %u accepts a sign and wraps; strtoull does the same, and only the low byte is kept.
    const unsigned long long v = std::strtoull(p, &end, 10);
    if (end == p) break;
    parts[n] = static_cast<uint8_t>(v);
    p = end;
  }
  set_color(parts[0], parts[1], parts[2]);
  return n;
}

void tsryRGBcolor::write(char* buffer, unsigned size) const {
  if (buffer == nullptr || size == 0) return;
  std::snprintf(buffer, size, "%u %u %u", static_cast<unsigned>(m_red),
                static_cast<unsigned>(m_green), static_cast<unsigned>(m_blue));
}
