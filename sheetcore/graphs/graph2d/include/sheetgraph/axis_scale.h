// The numbers of a graph axis: the grid spacing and rounded limits of an X-Y axis, the exact
// zero of a grid, the digits of tick numbers and of the trace readout, and the mapping between
// data values and pixels along an axis (linear or in decades).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AxisScale {
  double lower = 0;
  double upper = 0;
  double spacing = 0;
};

// Rounded limits and spacing of an X-Y axis from its data limits (in decades on a logarithmic
// axis), its length in pixels and the grid unit along it. A y axis with equal scales passes
// `equal_scales` and the x axis's spacing in `spacing_in`.
AxisScale auto_axis_range(double lower, double upper, int length, bool log, int grid_unit,
                          bool equal_scales = false, double spacing_in = 0);

// The index of a grid from `lo` by `step` that stands for 0, or -1.
int grid_zero_index(double hi, double lo, double step);
// The grid values of a linear axis: `count` equal intervals when count > 0, else `spacing`
// from `start`; each inside [lower, upper], the exact zero stored as 0.
std::vector<double> linear_grid_values(double lower, double upper, double start, double spacing,
                                       int count);

// Significant digits of a tick number for a value on an axis of this spacing (2 to 13).
int label_digits(double value, double spacing);
// The text of a tick number: 3 digits on a logarithmic axis, else `label_digits`; "0" for an
// empty label.
std::string tick_label_text(double value, double spacing, bool log);
// |a - b| <= t.
bool within_tolerance(double a, double b, double t);
// Digits of the trace readout for a value.
int readout_digits(double x);

// The printf format ("%.Ng") of a readout on an axis of this span over this many pixels: the
// digits of the span's nice step plus those the pixels can tell apart, at most 16.
std::string crosshair_readout_format(double span, int pixels);

// A data range widened where it is empty: [0, 0] to [-1, 1], else by a thousandth outwards.
void widen_empty_range(double& min, double& max);

// A graph's side in pixels from its size in grid units, held to 1 ... 2000 units (a size read
// from a file may be anything).
int graph_side_pixels(int32_t units, int grid_unit);

// The place of a value along an axis of `length` pixels whose data run from `min` over `span`
// (both in decades on a logarithmic axis): pixels from the axis's start, truncated.
int axis_offset(double value, double min, double span, int length, bool log);
// The value at `offset` pixels from the axis's start.
double axis_value(int offset, double min, double span, int length, bool log);
