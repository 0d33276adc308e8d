// Axis autoscaling.
#include "autoscale.h"

#include <cmath>

#include "robust_range.h"

namespace plot {

int AxisLimits(bool upper_free, double upper, bool lower_free, double lower, const double* info,
               bool is_x, bool y_scaling, double& lower_out, double& upper_out) {
  double U = 0;
  double L = 0;
  if (is_x) {
    U = !upper_free ? upper : info[kQuickHighX] != kUnset ? info[kQuickHighX] : info[kMaxX];
    L = !lower_free ? lower : info[kQuickLowX] != kUnset ? info[kQuickLowX] : info[kMinX];
  } else {
    U = !upper_free   ? upper
        : y_scaling   ? info[kScaleHighY]
        : info[kQuickHighY] != kUnset ? info[kQuickHighY]
                                      : info[kMaxY];
    L = !lower_free   ? lower
        : y_scaling   ? info[kScaleLowY]
        : info[kQuickLowY] != kUnset ? info[kQuickLowY]
                                     : info[kMinY];
  }
  const double m = (std::fabs(L) + std::fabs(U)) / 2;
  const bool degenerate = L == U || m == 0 || std::fabs(L - U) / m <= 1e-15;
  if (degenerate) {
    if (upper_free && lower_free) {
      if (L == 0) {
        L = -1;
        U = 1;
      } else if (L < 0) {
        L *= 1.001;
        U *= 0.999;
      } else {
        L *= 0.999;
        U *= 1.001;
      }
    } else if (upper_free) {
      U = L == 0 ? 1 : U + 0.001 * std::fabs(L);
    } else if (lower_free) {
      L = U == 0 ? -1 : L - 0.001 * std::fabs(U);
    }
  }
  lower_out = L;
  upper_out = U;
  return kDone;
}

int AutoscaleAxes(XfnCallContext* ctx, const AxisRequest& r, PlotWorkingSet& ws) {
  double* info = ws.info;
  if (ws.table.empty() || ws.table[0].count == 0) return kDone;
  if (info[kMinX] == kEmptyMin && info[kMinY] == kEmptyMin && info[kMaxX] == kEmptyMax &&
      info[kMaxY] == kEmptyMax)
    return kDone;
  if (r.polar && std::fabs(info[kMinY]) == std::fabs(info[kMaxY]) && !r.x_log) info[kMinY] = 0;
  if (const int code = RobustYRange(ctx, ws, info[kRobustLowY], info[kRobustHighY], info[kMedianY]);
      code != kDone)
    return code;
  if (!(info[kMinX] <= info[kMaxX]) || !(info[kMinY] <= info[kMaxY])) return kDone;
  if (!r.polar)
    AxisLimits(r.x_upper_free, r.x_upper, r.x_lower_free, r.x_lower, info, true, false,
               info[kAxisLowX], info[kAxisHighX]);
  if (r.polar || !r.y_scaling)
    AxisLimits(r.y_upper_free, r.y_upper, r.y_lower_free, r.y_lower, info, false, r.y_scaling,
               info[kAxisLowY], info[kAxisHighY]);
  return kDone;
}

}  // namespace plot
