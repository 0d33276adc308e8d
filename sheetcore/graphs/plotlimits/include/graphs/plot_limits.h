// The automatic limits of a 2-D plot refilled from the plot value it last received: the
// outlier-resistant y band, the separation of equal limits and the y limits of the
// equal-scales rule. The info row is row 0 of the plot value's info matrix; each trace is its
// points as x, y pairs.
#pragma once

#include <span>
#include <vector>

// A column that is not set.
inline constexpr double kInfoUnset = 2e307;
// Columns of the info row.
enum PlotInfoColumn : int {
  INFO_X_MIN = 0, INFO_X_MAX = 1, INFO_Y_MIN = 2, INFO_Y_MAX = 3,
  INFO_CENTRE_Y0 = 6, INFO_CENTRE_Y1 = 7,
  INFO_AUTO_Y_LOWER = 8, INFO_AUTO_Y_UPPER = 9, INFO_AUTO_X_LOWER = 10, INFO_AUTO_X_UPPER = 11,
  INFO_EQUAL_Y_UPPER = 12, INFO_EQUAL_Y_LOWER = 13,
  INFO_Y_MEDIAN = 14, INFO_BAND_LOWER = 15, INFO_BAND_UPPER = 16,
  INFO_CENTRE_INDEX0 = 17, INFO_CENTRE_INDEX1 = 18,
  INFO_TRACE_COUNT = 24,
  INFO_USED_X_UPPER = 25, INFO_USED_X_LOWER = 26, INFO_USED_Y_UPPER = 27, INFO_USED_Y_LOWER = 28,
  INFO_COLUMNS = 29
};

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
