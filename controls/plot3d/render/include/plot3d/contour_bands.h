// Filled contour bands: the surface is drawn once with a small texture of band colours, one
// texel a band, and every vertex gets a texture coordinate from its position. This is the
// plain part: which directions are banded, the band counts, texture sizes, the coordinate
// coefficients and the texels.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {

class ColormapTable;

// The fill flag of a data direction (0 x, 1 y, 2 z) for the model's kind: the contour-plot
// flags for a contour plot, the 3-D ones for a surface, none for other kinds.
bool fills_contours(const PlotModel& model, int direction);
void set_fill_flag(PlotModel& model, int direction, bool on);

struct ContourBands {
  static constexpr int kMaxTexels = 128;

  int colourIndex = 0;
  bool twoDimensional = false;
  int combination = 0;       // 0 x, 1 y, 2 z, 3 x and y, 4 x and z, 5 y and z
  int bands1 = 0, bands2 = 0;
  int width = 0, height = 0;  // texture size, powers of two from 2 to 128
  std::array<double, 4> s{};  // factors of drawing x, y, z and the offset
  std::array<double, 4> t{};
  Extent bandBox;
  uint8_t alpha = 255;

  // The texture slot of the model's six cached textures.
  int slot() const;
  std::array<double, 2> tex_coord(Vec3 v) const {
    return {v.x * s[0] + v.y * s[1] + v.z * s[2] + s[3], v.x * t[0] + v.y * t[1] + v.z * t[2] + t[3]};
  }
  // RGBA texels: width texels (one row) or width x height, row stride = width.
  std::vector<uint8_t> texels(const ColormapTable* table) const;
  // The band a texture coordinate falls in along the first (or second) direction, as the
  // texture's nearest filter picks it; the top of the range shows the last band.
  int band_of(double coord, bool second = false) const;
};

// The band object for the model's fill settings; none when no direction is filled or the
// first direction's count is negative (an automatic direction over an empty range). A band
// count above 128 along a direction is clamped to 128. `sceneBox` is used for every kind but
// a contour plot, which bands over its own box in force.
std::optional<ContourBands> make_contour_bands(PlotModel& model, const Extent& sceneBox);

}  // namespace plot3d
