#include "colour/colour_models.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

struct Unit {
  double r, g, b, max, min, d;
};

Unit unit(int r, int g, int b) {
  Unit u{(r & 0xFF) / 255.0, (g & 0xFF) / 255.0, (b & 0xFF) / 255.0, 0, 0, 0};
  u.max = std::max({u.r, u.g, u.b});
  u.min = std::min({u.r, u.g, u.b});
  u.d = u.max - u.min;
  return u;
}

double hue_of(const Unit& u) {
  const double rc = (u.max - u.r) / u.d, gc = (u.max - u.g) / u.d, bc = (u.max - u.b) / u.d;
  double h = u.r == u.max ? bc - gc : u.g == u.max ? 2 + rc - bc : 4 + gc - rc;
  h *= 60;
  if (h < 0) h += 360;
  return h;
}

void store(double x, uint8_t* out) {
  if (!out) return;
  const double whole = std::fmod(std::floor(x * 255 + 0.5), 256.0);
  // Out of the range of a 64-bit integer (or NaN) the low bits are 0.
  *out = std::isfinite(whole) ? static_cast<uint8_t>(static_cast<int64_t>(whole) & 0xFF) : 0;
}

void put(double* out, double x) {
  if (out) *out = x;
}

double level(double m1, double m2, double h) {
  if (h > 360) h -= 360;
  else if (h < 0) h += 360;
  if (h < 60) return m1 + (m2 - m1) * h / 60;
  if (h < 180) return m2;
  if (h < 240) return m1 + (m2 - m1) * (240 - h) / 60;
  return m1;
}

}  // namespace

void rgb_to_hsv(int r, int g, int b, double* hue, double* saturation, double* value) {
  const Unit u = unit(r, g, b);
  const double s = u.max != 0 ? u.d / u.max : 0;
  put(hue, s != 0 ? hue_of(u) : 0);
  put(saturation, s * 255);
  put(value, u.max * 255);
}

void rgb_to_hls(int r, int g, int b, double* hue, double* lightness, double* saturation) {
  const Unit u = unit(r, g, b);
  const double l = (u.max + u.min) / 2;
  double s = 0, h = 0;
  if (u.max != u.min) {
    s = l <= 0.5 ? u.d / (u.max + u.min) : u.d / (2 - (u.max + u.min));
    h = hue_of(u);
  }
  put(hue, h);
  put(lightness, l * 255);
  put(saturation, s * 255);
}

void hsv_to_rgb(const double* hue, const double* saturation, const double* value, uint8_t* red, uint8_t* green,
                uint8_t* blue) {
  double h = *hue;
  const double s = *saturation / 255, v = *value / 255;
  double rgb[3] = {v, v, v};
  if (s != 0) {
    if (h == 360) h = 0;
    double f = h / 60;
    const double i = std::floor(f);
    f -= i;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const int sector = i >= 0 && i <= 4 ? static_cast<int>(i) : 5;
    const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    std::copy(table[sector], table[sector] + 3, rgb);
  }
  store(rgb[0], red);
  store(rgb[1], green);
  store(rgb[2], blue);
}

void hls_to_rgb(const double* hue, const double* lightness, const double* saturation, uint8_t* red, uint8_t* green,
                uint8_t* blue) {
  const double h = *hue, l = *lightness / 255, s = *saturation / 255;
  const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
  const double m1 = 2 * l - m2;
  double rgb[3] = {l, l, l};
  if (s != 0) {
    rgb[0] = level(m1, m2, h + 120);
    rgb[1] = level(m1, m2, h);
    rgb[2] = level(m1, m2, h - 120);
  }
  store(rgb[0], red);
  store(rgb[1], green);
  store(rgb[2], blue);
}

}  // namespace colour
