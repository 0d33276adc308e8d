// The axis limits of the answer, from the given limits, the free flags and the extents.
#pragma once

#include "values/allocator.h"
#include "working_set.h"

namespace plot {

struct AxisRequest {
  bool y_lower_free;
  bool y_upper_free;
  bool x_lower_free;
  bool x_upper_free;
  double y_upper;
  double y_lower;
  double x_upper;
  double x_lower;
  bool y_log;
  bool x_log;
  bool polar;
  bool y_scaling;
};

// Chooses plot info slots 25 to 28; kDone, kInterrupted or kFailed.
int AutoscaleAxes(XfnCallContext* ctx, const AxisRequest& request, PlotWorkingSet& ws);

// One axis: the given limits, else the robust or scaled bounds, else the extents; a degenerate
// interval is opened a little on its free side.
int AxisLimits(bool upper_free, double upper, bool lower_free, double lower, const double* info,
               bool is_x, bool y_scaling, double& lower_out, double& upper_out);

}  // namespace plot
