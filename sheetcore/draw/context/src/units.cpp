#include "draw/units.h"

#include <cstdlib>

namespace {

// a * b / c rounded half away from zero; false on overflow or for c = 0.
bool mul_div(int32_t a, int32_t b, int32_t c, int32_t* out) {
  if (c == 0) return false;
  const int64_t p = static_cast<int64_t>(a) * b;
  const int64_t d = std::llabs(c);
  int64_t q = (std::llabs(p) + d / 2) / d;
  if ((p < 0) != (c < 0)) q = -q;
  if (q > INT32_MAX || q < INT32_MIN) return false;
  *out = static_cast<int32_t>(q);
  return true;
}

}  // namespace

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  int32_t q = -1;
  return mul_div(a, b, c, &q) ? q : -1;
}

int32_t units_per_inch(int32_t map_mode) {
  switch (map_mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
  }
}

namespace {

int convert(int32_t map_mode, int dpi_x, int dpi_y, DEVPOINT* points, int count, bool to_device) {
  const int32_t upi = units_per_inch(map_mode);
  if (upi == 0) return 1;  // pixels already
  if (dpi_x == 0 || dpi_y == 0) return 0;
  for (int i = 0; i < count; ++i) {
    DEVPOINT& p = points[i];
    int32_t x = 0, y = 0;
    const bool ok = to_device ? mul_div(p.x, dpi_x, upi, &x) && mul_div(p.y, dpi_y, upi, &y)
                              : mul_div(p.x, upi, dpi_x, &x) && mul_div(p.y, upi, dpi_y, &y);
    if (!ok) return 0;
    p.x = x;
    p.y = -y;
  }
  return 1;
}

}  // namespace

int logical_to_device(int32_t map_mode, int dpi_x, int dpi_y, DEVPOINT* points, int count) {
  return convert(map_mode, dpi_x, dpi_y, points, count, true);
}

int device_to_logical(int32_t map_mode, int dpi_x, int dpi_y, DEVPOINT* points, int count) {
  return convert(map_mode, dpi_x, dpi_y, points, count, false);
}

void screen_pixels_to_himetric(int32_t* x, int32_t* y) {
  *x = static_cast<int32_t>(static_cast<int64_t>(*x) * 2540 / 96);
  *y = static_cast<int32_t>(static_cast<int64_t>(*y) * 2540 / 96);
}
