// The plot's axes box as its stored properties make it (the box, its axes and planes as
// automation or the pages set them); values the box refuses are left out.
#pragma once

#include "plot3d/axes_box.h"
#include "plot3d/axis_properties.h"
#include "plot3d/plot_state.h"

namespace plot3d {

void fill_axes_box(AxesBox& box, const BoxProperties& stored);
// A stored value as the box's property surfaces take it, and back.
BoxPropertyValue box_property_value(const BoxValue& v);
BoxValue stored_box_value(const BoxPropertyValue& v);
// Reads and writes object `object` of a box (0 the box, 1 to 3 the X, Y and Z axes, 4 to 6 the
// XY, XZ and YZ planes) by property id.
BoxPropertyValue get_box_property(AxesBox& box, int object, int id);
void set_box_property(AxesBox& box, int object, int id, const BoxPropertyValue& v);
// Stores in `stored` every property of objects `first` to 6 whose value in `after` differs
// from its value in `before`, in the kind the property reads.
void store_box_changes(BoxProperties& stored, AxesBox& before, AxesBox& after, int first = 0);

}  // namespace plot3d
