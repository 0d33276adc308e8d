// The automatic limits of a 2-D plot refilled from the plot value it last received: the
// outlier-resistant y band, the separation of equal limits and the y limits of the
// equal-scales rule. The info row is row 0 of the plot value's info matrix; each trace is its
// points as x, y pairs.
#pragma once

#include <span>
#include <vector>

#include "sheetmath/plot_info.h"

// The median of a set of values (sorted in place): the mean of the two middle ones.
double median_of(std::vector<double>& values);

struct MedianBand {
  double median = 0;
  double deviation = 0;  // the median absolute deviation
  double lower = 0;      // median - 25 deviations
  double upper = 0;
};
// The band of every y value strictly between -2e307 and 2e307; false when there is none.
bool median_band(std::span<const std::vector<double>> traces, MedianBand& band,
                 double& smallest, double& largest);

// Writes the median to column 14 and, where the data reach beyond the band, its ends to
// columns 15 and 16. `traces` are the plotted traces in order (column 24 of them are read).
void robust_y_range(std::span<double> info, std::span<const std::vector<double>> traces);

struct LimitPair {
  double lower;
  double upper;
};
// Equal limits pulled apart by the rule of whichever of them is automatic; typed ones stay.
LimitPair separate_equal_limits(LimitPair limits, bool lower_automatic, bool upper_automatic);

// What the equal-scales rule knows besides the info row.
struct EqualScalesInput {
  bool x_lower_typed = false;
  bool x_upper_typed = false;
  bool y_lower_automatic = true;
  bool y_upper_automatic = true;
  int graph_width = 0;   // plot area in pixels; 0 when there is no display object
  int graph_height = 0;
  int format_width = 0;  // the format's size in grid units
  int format_height = 0;
  int first_trace_points = 0;
};
// The y limits of an X-Y graph with equal scales; written to columns 12 (upper) and 13
// (lower). False, with nothing written, when a limit would not be finite.
bool equal_scales_y_limits(std::span<double> info, const EqualScalesInput& in, LimitPair& out);
