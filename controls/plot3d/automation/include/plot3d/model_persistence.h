// The saved form of a plot model's settings, versioned: major version in the high 16 bits,
// minor in the low 16 bits; the current version is 0x90001. Older versions load into the
// current flag layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot3d/plot_model.h"

namespace plot3d {

class ColormapTable;

inline constexpr uint32_t kModelVersion = 0x90001;

// The version written for a host of worksheet format generation G.
uint32_t model_version_for_generation(int generation);

// The settings at `version` (0x80006, 0x90000 or 0x90001; a bar or patch model computes its
// box first when it is not valid).
std::vector<uint8_t> save_model(PlotModel& model, uint32_t version = kModelVersion);

// Loads into `model`; false when the data end early (the values read before stay). The
// colormap name picks the colormap index in `colormaps` (rainbow and grey without a table).
bool load_model(PlotModel& model, const uint8_t* data, size_t size, const ColormapTable* colormaps = nullptr);

// The old 32-bit flag word (before 0x80001) in the current layout: bits 0-6 kept, 7 and 8
// dropped, 9-31 moved down by two.
uint64_t convert_old_flags(uint32_t old);

}  // namespace plot3d
