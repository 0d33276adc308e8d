// A control that takes only some sizes (a table holds whole cells): the container's handle drag
// asks it to snap the dragged rectangle and hands it the final one.
#pragma once

#include <cstdint>

#include "lwfc/control_interfaces.h"

// Rectangles are in container pixels; handles 0 top-left, 1 top-right, 2 bottom-right,
// 3 bottom-left, 4 top, 5 right, 6 bottom, 7 left.
struct ILWSizeTracking : IUnknown {
  static constexpr IID iid = ts::make_guid("2E6A9C14-7B3D-4F58-A1C0-5D8E3B7F9A62");

  // Sets the edges `handle` drags back so that `rect` has a size the control can take; the
  // other edges stay. E_INVALIDARG for another handle.
  virtual HRESULT SnapTrackedRect(int32_t handle, LWRect* rect) = 0;
  // The drag ended on `rect`: the control takes its snapped size (its extent follows).
  virtual HRESULT EndTracking(const LWRect* rect) = 0;
};
