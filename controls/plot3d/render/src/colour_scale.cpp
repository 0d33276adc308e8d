#include "plot3d/colour_scale.h"

#include <algorithm>
#include <cmath>

#include "plot3d/colormap_table.h"

namespace plot3d {

Rgb rainbow_colour(double t) {
  t = std::clamp(t, 0.0, 1.0);
  const double h = 4.6 - 4.55 * t;
  const int k = static_cast<int>(h);
  const double f = h - k;
  const double v = (t + 1) / 2;
  switch (k) {
    case 0: return {v, v * f, 0};
    case 1: return {v * (1 - f), v, 0};
    case 2: return {0, v, v * f};
    case 3: return {0, v * (1 - f), v};
    case 4: return {v * f, 0, v};
    default: return {v, 0, v * (1 - f)};
  }
}

Rgb scale_colour(double t, int index, const ColormapTable* table) {
  if (index == 1) return {t, t, t};
  if (index >= 2 && table) {
    if (auto c = table->colour(index - 2, t)) return *c;
  }
  return rainbow_colour(t);
}

std::optional<Rgb> colour_from_scale(double low, double high, double value, int index, const ColormapTable* table) {
  if (low == high || index < 0) return std::nullopt;
  return scale_colour((value - low) / (high - low), index, table);
}

std::optional<double> spectrum_fraction(uint32_t spectrum, const Extent& box, Vec3 vertex) {
  // Data x, y, z are drawing z, x, y.
  static constexpr int kDrawingAxis[3] = {2, 0, 1};
  double dist2 = 0, span2 = 0;
  int used = 0;
  for (int d = 0; d < 3; ++d) {
    if (!((spectrum >> d) & 1u)) continue;
    const int a = kDrawingAxis[d];
    const double off = double(vertex[a]) - box.min[a];
    const double span = double(box.max[a]) - box.min[a];
    dist2 += off * off;
    span2 += span * span;
    ++used;
  }
  if (used == 0 || span2 == 0) return std::nullopt;
  if (used == 1) {
    // One axis keeps its sign: a vertex below the box gives a negative fraction.
    for (int d = 0; d < 3; ++d) {
      if ((spectrum >> d) & 1u) {
        const int a = kDrawingAxis[d];
        return (double(vertex[a]) - box.min[a]) / (double(box.max[a]) - box.min[a]);
      }
    }
  }
  return std::sqrt(dist2 / span2);
}

}  // namespace plot3d
