// The pending grid settings of one back plane that the axes and back-planes pages share: made
// from the plane's values on first demand, shared while held, refilled from the plane after the
// last holder lets go, and written back through the plane's property setters.
#pragma once

#include <cstdint>
#include <memory>

#include "plot3d/axis_properties.h"

namespace plot3d {

class BackPlanePropSink {
 public:
  BackPlanePropSink(AxesBox& box, BackPlane& plane, BoxOwner* owner);

  // Writes the eight values into the plane in property order; nothing once the plane is gone.
  void apply_to_plane() const;

  bool ShowHorizontalGridLines = false;
  bool ShowVerticalGridLines = false;
  bool ShowHorizontalTickMarks = false;
  bool ShowVerticalTickMarks = false;
  uint32_t HorizontalGridColor = 0;
  uint32_t VerticalGridColor = 0;
  int16_t HorizontalGridLineWeight = 1;  // tenths of a pixel
  int16_t VerticalGridLineWeight = 1;

 private:
  AxesBox& box_;
  BackPlane& plane_;
  BoxOwner* owner_;
  std::weak_ptr<const char> plane_alive_;
};

// The plane's sink: the one in use, or a new one filled from the plane.
std::shared_ptr<BackPlanePropSink> plane_prop_sink(AxesBox& box, BackPlane& plane, BoxOwner* owner = nullptr);

}  // namespace plot3d
