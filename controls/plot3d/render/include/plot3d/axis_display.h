// How one axis of the axes box draws itself into its display list: the axis line along its box
// edge, a tick mark and a number at every tick, and the title lying in a face of the box at a
// constant size on the screen. Also the digit count of a tick number, the tick printed as an
// exact zero and the flat view's shift of numbers with a power of ten.
#pragma once

namespace plot3d {

class AxesBox;
class GlFont;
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
// Extents of the tick numbers of the axis (pixels) in the number font (none: the pixel font).
void measure_tick_labels(Axis& axis, const GlFont* font = nullptr);
// The extra distance (scene x) by which the flat view moves the X axis's numbers out when one
// carries a power of ten: the Y axis's range over the viewport height less the taller of the
// first and last number, times half the height of a superscript glyph.
double flat_exponent_shift(const Axis& x_axis, const Axis& y_axis, int viewport_height, float device_scale,
                           const GlFont* font = nullptr);

}  // namespace plot3d
