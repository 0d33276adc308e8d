#include "graphs/plot_limits.h"

#include <algorithm>
#include <cmath>

namespace {

bool is_value(double v) { return v > -kInfoUnset && v < kInfoUnset; }

double column_or(std::span<const double> info, int column, int fallback) {
  return info[column] == kInfoUnset ? info[fallback] : info[column];
}

// The aspect of the plot area, from the display object's pixels or else the format's grid
// units; 0 when neither gives a finite positive ratio.
double plot_aspect(const EqualScalesInput& in) {
  for (auto [h, w] : {std::pair{in.graph_height, in.graph_width},
                      std::pair{in.format_height, in.format_width}}) {
    if (w == 0) continue;
    const double a = static_cast<double>(h) / w;
    if (a != 0.0 && std::isfinite(a)) return a;
  }
  return 0.0;
}

}  // namespace

double median_of(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return (values[n / 2] + values[(n - 1) / 2]) / 2;
}

bool median_band(std::span<const std::vector<double>> traces, MedianBand& band,
                 double& smallest, double& largest) {
  std::vector<double> ys;
  for (const auto& points : traces)
    for (size_t i = 1; i < points.size(); i += 2)
      if (is_value(points[i])) ys.push_back(points[i]);
  if (ys.empty()) return false;
  band.median = median_of(ys);
  smallest = ys.front();
  largest = ys.back();
  for (double& v : ys) v = std::fabs(v - band.median);
  band.deviation = median_of(ys);
  band.lower = band.median - 25 * band.deviation;
  band.upper = band.median + 25 * band.deviation;
  return true;
}

void robust_y_range(std::span<double> info, std::span<const std::vector<double>> traces) {
  const double count = info[INFO_TRACE_COUNT];
  size_t n = 0;
  if (count > 0)
    n = count < static_cast<double>(traces.size()) ? static_cast<size_t>(count) : traces.size();
  MedianBand band;
  double smallest = 0, largest = 0;
  if (!median_band(traces.first(n), band, smallest, largest)) return;
  info[INFO_Y_MEDIAN] = band.median;
  const double span = largest - smallest;
  const double width = band.upper - band.lower;
  if (span > width && width > 0.28 * span) return;
  if (smallest < band.lower) info[INFO_BAND_LOWER] = band.lower;
  if (largest > band.upper) info[INFO_BAND_UPPER] = band.upper;
}

LimitPair separate_equal_limits(LimitPair l, bool lower_automatic, bool upper_automatic) {
  if (l.lower != l.upper) return l;
  const double v = l.lower;
  if (lower_automatic && upper_automatic) {
    if (v > 0) return {0.999 * v, 1.001 * v};
    if (v < 0) return {1.001 * v, 0.999 * v};
    return {-1, 1};
  }
  if (upper_automatic) return {v, v == 0 ? 1 : v + 0.001 * std::fabs(v)};
  if (lower_automatic) return {v == 0 ? -1 : v - 0.001 * std::fabs(v), v};
  return l;
}

bool equal_scales_y_limits(std::span<double> info, const EqualScalesInput& in, LimitPair& out) {
  double x_lo = info[INFO_X_MIN];
  double x_hi = info[INFO_X_MAX];
  const double data_span = x_hi - x_lo;
  if (in.x_lower_typed) x_lo = info[INFO_USED_X_LOWER];
  if (in.x_upper_typed) x_hi = info[INFO_USED_X_UPPER];
  if (in.x_lower_typed != in.x_upper_typed && !(x_hi > x_lo)) {
    if (in.x_lower_typed) x_hi = x_lo + data_span;
    else x_lo = x_hi - data_span;
  }

  double t = plot_aspect(in) * std::fabs(x_hi - x_lo);
  if (t == 0) {
    const double y0 = info[INFO_CENTRE_Y0];
    t = y0 != 0 && y0 != kInfoUnset ? 0.2 * y0 : 2;  // an unset column counts as 0
  }
  const double g = t / 2;
  const double d = column_or(info, INFO_BAND_LOWER, INFO_Y_MIN);
  const double u = column_or(info, INFO_BAND_UPPER, INFO_Y_MAX);
  const double median =
      info[INFO_Y_MEDIAN] == kInfoUnset ? (d + u) / 2 : info[INFO_Y_MEDIAN];

  LimitPair limits{};
  if (in.y_lower_automatic && in.y_upper_automatic) {
    const double y0 = info[INFO_CENTRE_Y0];
    const double y1 = info[INFO_CENTRE_Y1];
    bool exchange;
    double c;
    if (info[INFO_TRACE_COUNT] == 1 && info[INFO_BAND_LOWER] == kInfoUnset &&
        info[INFO_BAND_UPPER] == kInfoUnset) {
      const double m = in.first_trace_points - 1;
      const double a = std::trunc(info[INFO_CENTRE_INDEX0]);
      const double b = std::trunc(info[INFO_CENTRE_INDEX1]);
      if ((a == 0 && b == m) || (b == 0 && a == m)) c = median;
      else if (a == 0) c = y1 + t / 100;
      else if (b == m || b == 0) c = a != m ? y0 - t / 100 : y1 + t / 100;
      else c = a == m ? y1 + t / 100 : median;
      exchange = y0 > y1;
    } else {
      const bool reaches_zero = (d >= 0 && u <= 0) || (d <= 0 && u >= 0);
      c = reaches_zero ? 0 : median;
      exchange = d > u;
    }
    limits = {c - g, c + g};
    if (exchange) std::swap(limits.lower, limits.upper);
  } else if (in.y_upper_automatic) {
    limits = {info[INFO_USED_Y_LOWER], info[INFO_USED_Y_LOWER] + t};
  } else if (in.y_lower_automatic) {
    limits = {info[INFO_USED_Y_UPPER] - t, info[INFO_USED_Y_UPPER]};
  } else {
    limits = {info[INFO_USED_Y_LOWER], info[INFO_USED_Y_UPPER]};
  }
  if (!std::isfinite(limits.lower) || !std::isfinite(limits.upper)) return false;
  info[INFO_EQUAL_Y_UPPER] = limits.upper;
  info[INFO_EQUAL_Y_LOWER] = limits.lower;
  out = limits;
  return true;
}
