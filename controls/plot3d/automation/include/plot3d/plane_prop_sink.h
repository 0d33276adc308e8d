// The pending grid settings of one back plane that the axes and back-planes pages share: made
// from the plane's values on first demand, shared while held, refilled from the plane after the
// last holder lets go, and written back through the plane's property setters.
#pragma once

#include <memory>

#include "plot3d/axis_properties.h"
#include "plot3d/back_plane_grid.h"

namespace plot3d {

class BackPlanePropSink : public BackPlaneGrid {
 public:
  BackPlanePropSink(AxesBox& box, BackPlane& plane, BoxOwner* owner);

  // Writes the eight values into the plane in property order; nothing once the plane is gone.
  void apply_to_plane() const;

 private:
  AxesBox& box_;
  BackPlane& plane_;
  BoxOwner* owner_;
  std::weak_ptr<const char> plane_alive_;
};

// The plane's sink: the one in use, or a new one filled from the plane.
std::shared_ptr<BackPlanePropSink> plane_prop_sink(AxesBox& box, BackPlane& plane, BoxOwner* owner = nullptr);

}  // namespace plot3d
