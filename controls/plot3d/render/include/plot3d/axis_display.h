// How one axis of the axes box draws itself into its display list: the axis line along its box
// edge, a tick mark and a number at every tick. Also the digit count of a tick number and the
// tick printed as an exact zero.
#pragma once

namespace plot3d {

class AxesBox;
struct Axis;
struct BoxFrame;

struct AxisDrawContext {
  const AxesBox* box = nullptr;
  const BoxFrame* frame = nullptr;
};

// Digits of the number format for tick value `a` with tick step `s` (2 to 13).
int tick_label_digits(double a, double s);
// The index of the tick that is zero on ticks lo, lo + s, ... up to hi, or -1.
int zero_tick_index(double hi, double lo, double s);
// The value of tick i of n between lo and hi, with the zero tick exactly 0.
double tick_value(double lo, double hi, int n, int i);

// Builds (and executes) the axis's list in the current context; drops it when the axis is not
// drawn (the Z axis in the flat view, every axis with style none outside it).
void build_axis_list(Axis& axis, const AxisDrawContext& dc);
// Extents of the tick numbers of the axis (pixels).
void measure_tick_labels(Axis& axis);

}  // namespace plot3d
