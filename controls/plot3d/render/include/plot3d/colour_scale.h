// The colour scale of colour-mapped drawing: a fraction 0..1 and a scale index (0 rainbow,
// 1 grey, 2 and above a loaded colormap) to red, green and blue in 0..1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "plot3d/plot_model.h"

namespace plot3d {

using Rgb = std::array<double, 3>;

class ColormapTable;

// The rainbow: hue from violet-blue (t = 0) to red (t = 1), brightness from 0.5 to 1; t is
// clamped to 0..1.
Rgb rainbow_colour(double t);
// The colour of fraction t for a scale index; a colormap index the table does not hold gives
// the rainbow. `table` may be null (no colormaps loaded).
Rgb scale_colour(double t, int index, const ColormapTable* table);
// The colour of `value` between low and high; none when low equals high or index < 0.
std::optional<Rgb> colour_from_scale(double low, double high, double value, int index, const ColormapTable* table);
// The fraction of a vertex (drawing coordinates) inside `box` by the spectrum bits (bit 0 data
// x, bit 1 data y, bit 2 data z); none without a bit or with an empty range.
std::optional<double> spectrum_fraction(uint32_t spectrum, const Extent& box, Vec3 vertex);
// The alpha byte of a colour value (red in the low byte, then green, blue, alpha).
inline uint8_t alpha_of(uint32_t colour) { return static_cast<uint8_t>(colour >> 24); }

}  // namespace plot3d
