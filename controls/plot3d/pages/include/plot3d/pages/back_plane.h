// A back plane of the plot's axes box as the pages edit it, and its shared pending grid
// settings: the axes and back-planes pages of one sheet edit the same sink, which reaches the
// plane when a page applies it.
#pragma once

#include <cstdint>
#include <memory>

#include "plot3d/back_plane_grid.h"

namespace plot3d::pages {

using plot3d::BackPlaneGrid;

class BackPlaneSink;

struct BackPlane {
  bool Fill = false, Border = false;
  bool ShowHorizontalSubTickMarks = false, ShowVerticalSubTickMarks = false;
  bool ShowHorizontalSubdivisions = false, ShowVerticalSubdivisions = false;
  uint32_t FillColor = 0xFFFFFF;
  uint32_t HorizontalSubdivisionColor = 0x00FFFF, VerticalSubdivisionColor = 0x00FFFF;
  int16_t HorizontalSubdivisionWeight = 5, VerticalSubdivisionWeight = 5;
  BackPlaneGrid grid;

  // The plane's sink: the one in use, or a new one filled from the plane's grid. The last
  // holder's release forgets it, so the next demand starts from the plane's values again.
  std::shared_ptr<BackPlaneSink> prop_sink();

 private:
  std::weak_ptr<BackPlaneSink> sink_;
};

class BackPlaneSink {
 public:
  explicit BackPlaneSink(BackPlane* plane) : values(plane->grid), plane_(plane) {}
  // Writes the pending values into the plane.
  void apply_to_plane() const {
    if (plane_) plane_->grid = values;
  }
  BackPlaneGrid values;

 private:
  BackPlane* plane_;
};

inline std::shared_ptr<BackPlaneSink> BackPlane::prop_sink() {
  if (auto s = sink_.lock()) return s;
  auto s = std::make_shared<BackPlaneSink>(this);
  sink_ = s;
  return s;
}

}  // namespace plot3d::pages
