#include "plot3d/contour_bands.h"

#include <algorithm>
#include <cmath>

#include "plot3d/colour_scale.h"
#include "plot3d/contour_lines.h"
#include "plot3d/nice_scale.h"

namespace plot3d {

namespace {

Flag fill_flag_of(bool contour_plot, int direction) {
  static constexpr Flag kPlot[3] = {Flag::FillXContours, Flag::FillYContours, Flag::FillZContours};
  static constexpr Flag k3D[3] = {Flag::FillXContours3D, Flag::FillYContours3D, Flag::FillZContours3D};
  return contour_plot ? kPlot[direction] : k3D[direction];
}

int band_texture_size(int bands) {
  if (bands < 3) return 2;
  int size = 4;
  while (size < bands && size < ContourBands::kMaxTexels) size *= 2;
  return size;
}

}  // namespace

bool fills_contours(const PlotModel& model, int direction) {
  const ViewAs v = model.view_as();
  if (v != ViewAs::contour && v != ViewAs::surface) return false;
  return model.flag(fill_flag_of(v == ViewAs::contour, direction));
}

void set_fill_flag(PlotModel& model, int direction, bool on) {
  const ViewAs v = model.view_as();
  if (v != ViewAs::contour && v != ViewAs::surface) return;
  model.set_flag(fill_flag_of(v == ViewAs::contour, direction), on);
}

int ContourBands::slot() const {
  static constexpr int kSlots[6] = {0, 1, 2, 3, 5, 4};
  return kSlots[combination];
}

std::vector<uint8_t> ContourBands::texels(const ColormapTable* table) const {
  auto byte = [](double c) { return static_cast<uint8_t>(std::lround(255.0 * std::clamp(c, 0.0, 1.0))); };
  std::vector<uint8_t> out;
  auto put = [&](double fraction) {
    const Rgb c = scale_colour(fraction, colourIndex, table);
    out.insert(out.end(), {byte(c[0]), byte(c[1]), byte(c[2]), alpha});
  };
  if (!twoDimensional) {
    out.reserve(static_cast<size_t>(width) * 4);
    for (int i = 0; i < width; ++i) {
      // Texels past the last band repeat it, so the top of the range shows the last band.
      const int band = std::min(i, bands1 - 1);
      put(bands1 > 1 ? double(band) / (bands1 - 1) : 0.0);
    }
    return out;
  }
  out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  const int denominator = bands1 + bands2 - 2;
  for (int i = 0; i < height; ++i) {
    for (int j = 0; j < width; ++j) {
      const int bi = std::min(i, bands2 - 1), bj = std::min(j, bands1 - 1);
      put(denominator > 0 ? double(bi + bj) / denominator : 0.0);
    }
  }
  return out;
}

int ContourBands::band_of(double coord, bool second) const {
  const int size = second ? height : width;
  const int bands = second ? bands2 : bands1;
  const int texel = static_cast<int>(std::floor(coord * size));
  return std::clamp(texel, 0, bands - 1);
}

std::optional<ContourBands> make_contour_bands(PlotModel& model, const Extent& sceneBox) {
  const bool contourPlot = model.view_as() == ViewAs::contour;
  const bool threeD = !contourPlot;
  bool fill[3];
  int count[3];
  ContourBands b;
  b.bandBox = contourPlot ? model.box_in_force() : sceneBox;
  for (int d = 0; d < 3; ++d) {
    fill[d] = fills_contours(model, d);
    count[d] = model.contour_count(d, threeD);
    if (model.auto_contour(d, threeD)) {
      const int a = drawing_axis_of(d);
      const NiceScale s = nice_scale(b.bandBox.min[a], b.bandBox.max[a], 15);
      b.bandBox.min[a] = float(s.lower);
      b.bandBox.max[a] = float(s.upper);
      count[d] = s.marks - 2;
    }
  }
  if (!fill[0] && !fill[1] && !fill[2]) return std::nullopt;
  int first, second = -1;
  if (fill[0] && fill[1]) {
    b.combination = 3, first = 0, second = 1;
  } else if (fill[0] && fill[2]) {
    b.combination = 4, first = 2, second = 0;
  } else if (fill[0]) {
    b.combination = 0, first = 0;
  } else if (fill[1] && fill[2]) {
    b.combination = 5, first = 1, second = 2;
  } else if (fill[1]) {
    b.combination = 1, first = 1;
  } else {
    b.combination = 2, first = 2;
  }
  if (count[first] < 0) return std::nullopt;
  b.twoDimensional = second >= 0;
  b.colourIndex = model.ColormapIndex;
  b.alpha = alpha_of(model.PolygonColor);
  b.bands1 = std::min(count[first] + 1, ContourBands::kMaxTexels);
  b.width = band_texture_size(b.bands1);
  b.height = 1;
  auto coefficients = [&](int direction, int bands, int size, std::array<double, 4>& c) {
    const int a = drawing_axis_of(direction);
    const double lo = b.bandBox.min[a], hi = b.bandBox.max[a];
    c = {0, 0, 0, 0};
    if (hi == lo) return;
    const double f = (double(bands) / size) / (hi - lo);
    c[static_cast<size_t>(a)] = f;
    c[3] = -lo * f;
  };
  coefficients(first, b.bands1, b.width, b.s);
  if (b.twoDimensional) {
    b.bands2 = std::clamp(count[second] + 1, 1, ContourBands::kMaxTexels);
    b.height = band_texture_size(b.bands2);
    coefficients(second, b.bands2, b.height, b.t);
  }
  return b;
}

}  // namespace plot3d
