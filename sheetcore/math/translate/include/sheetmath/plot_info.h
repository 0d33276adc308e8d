// The info row of a 2-D plot's answer: row 0 of the info matrix the answer's element 0 refers
// to, one number a column; what each column holds and how a column beyond the row reads.
#pragma once

#include <cstddef>
#include <span>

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
  // The columns every row the limits are refilled from has; those after them may be missing.
  INFO_COLUMNS = 29,
  INFO_Y_MARKER2 = 29, INFO_Y_MARKER1 = 30, INFO_X_MARKER1 = 31, INFO_X_MARKER2 = 32,
  // The variables the engine chose for a plot without x expressions (an embedded list).
  INFO_VARIABLES = 34
};

// The column's value; kInfoUnset for a column beyond the row.
inline double info_at(std::span<const double> info, int column) {
  return column >= 0 && static_cast<size_t>(column) < info.size() ? info[static_cast<size_t>(column)] : kInfoUnset;
}
