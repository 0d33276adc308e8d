// The grid settings of one back plane: lines and tick marks in both directions, their colours
// and weights.
#pragma once

#include <cstdint>

namespace plot3d {

struct BackPlaneGrid {
  bool ShowHorizontalGridLines = false;
  bool ShowVerticalGridLines = false;
  bool ShowHorizontalTickMarks = false;
  bool ShowVerticalTickMarks = false;
  uint32_t HorizontalGridColor = 0;
  uint32_t VerticalGridColor = 0;
  int16_t HorizontalGridLineWeight = 1;  // tenths of a pixel
  int16_t VerticalGridLineWeight = 1;
  friend bool operator==(const BackPlaneGrid&, const BackPlaneGrid&) = default;
};

}  // namespace plot3d
