#include "sheetgraph/axis_scale.h"

#include <algorithm>
#include <cmath>

#include "draw/tick_labels.h"
#include "graphs/tick_generator.h"

namespace axis_scale_cpp {

bool same_multiple(double l, double u, double step) {
  return std::floor(l / step) == std::floor(u / step);
}

AxisScale round_to_spacing(double l, double u, double s) {
  AxisScale out{s * std::floor(l / s), s * std::floor(u / s), s};
  if (out.lower == out.upper) {
    const double f = out.lower;
    if (f != 0) return {0.9 * f, 1.1 * f, 0};
    return {-1, 1, 1};
  }
  if (l < u) {
    if (u - out.upper > 1e-14) out.upper += s;
    if (out.lower - l > 1e-14) out.lower -= s;
  } else {
    if (l - out.lower > 1e-14) out.lower += s;
    if (out.upper - u > 1e-14) out.upper -= s;
  }
  return out;
}

AxisScale equal_scales_range(double l, double u, int length, int grid_unit, double s) {
  if (l == u) return {l - s, u + s, s};
  if (s <= 0) s = 1e-300;
  const double want = 2.0 * grid_unit * std::fabs(u - l) / length;
  const double factors[] = {2, 2.5, 2};  // s, 2s, 5s, 10s, 20s, 50s, ...
  for (int i = 0; s < want && !same_multiple(l, u, s) && std::isfinite(s); ++i) s *= factors[i % 3];
  AxisScale out{s * std::floor(l / s + 0.5), s * std::floor(u / s + 0.5), s};
  if (out.lower == out.upper) {
    if (out.lower == 0) return {-s, s, s};
    return {l - s, u + s, s};
  }
  return out;
}

}  // namespace axis_scale_cpp

AxisScale auto_axis_range(double l, double u, int length, bool log, int grid_unit, bool equal_scales,
                          double spacing_in) {
  using namespace axis_scale_cpp;
  if (log) {
    if (equal_scales) return {l, u, spacing_in};
    const double lo = l < u ? std::floor(l) : std::ceil(l);
    const double hi = l < u ? std::ceil(u) : std::floor(u);
    return {lo, hi, hi - lo};
  }
  if (!std::isfinite(l) || !std::isfinite(u)) return {l, u, 0};
  if (equal_scales) return equal_scales_range(l, u, length > 0 ? length : 1, grid_unit, spacing_in);
  if (l == u) {
    if (l == 0) return {-1, 1, 1};
    return {0.9 * l, 1.1 * u, 1.1 * u - 0.9 * l};
  }
  const double r = 6.0 * grid_unit * std::fabs(u - l) / (length > 0 ? length : 1);
  // A span too small or too large for a power of ten keeps the limits as they are.
  if (!(r > 1e-300) || !std::isfinite(r) || r > 1e300) return {l, u, std::fabs(u - l)};
  const double e = power_of_ten(static_cast<int>(std::floor(std::log10(r))));
  double s = e;
  if (e < r && !same_multiple(l, u, 2 * e)) {
    if (2 * e >= r) {
      s = 2 * e;
    } else if (!same_multiple(l, u, 5 * e)) {
      s = 5 * e >= r ? 5 * e : (!same_multiple(l, u, 10 * e) ? 10 * e : 5 * e);
    } else {
      s = 2 * e;
    }
  }
  return round_to_spacing(l, u, s);
}

int grid_zero_index(double hi, double lo, double step) {
  if (hi <= lo) return -1;
  if (lo == 0) return 0;
  if (step == 0) return -1;
  const double r = std::remainder(lo, step);
  if (std::fabs(r / lo) < 1e-14) return static_cast<int>(-std::round(lo / step));
  return -1;
}

std::vector<double> linear_grid_values(double lower, double upper, double start, double spacing,
                                       int count) {
  std::vector<double> values;
  const double lo = std::fmin(lower, upper);
  const double hi = std::fmax(lower, upper);
  const double tolerance = (hi - lo) * 1e-9;
  int intervals = 0;
  int zero = -1;
  if (count > 0) {
    start = lower;
    spacing = (upper - lower) / count;
    intervals = count;
    zero = lower < upper ? grid_zero_index(upper, lower, spacing) : -1;
  } else {
    if (!(spacing > 0) || !std::isfinite(spacing)) return values;
    // A count a rounding error short of a whole number still reaches the upper limit.
    const double n = std::trunc((upper - start) / spacing * (1 + 1e-12));
    if (!(n >= 0) || n > 100000) return values;
    intervals = static_cast<int>(n);
    zero = grid_zero_index(upper, start, spacing);
  }
  for (int i = 0; i <= intervals; ++i) {
    const double v = i == zero ? 0.0 : start + i * spacing;
    if (v >= lo - tolerance && v <= hi + tolerance) values.push_back(v);
  }
  return values;
}

int label_digits(double v, double s) {
  if (v == 0 || !std::isfinite(v) || !std::isfinite(s)) return 3;
  const double ev = std::floor(std::log10(std::fabs(v)));
  const double es = s == 0 ? 0 : std::floor(std::log10(std::fabs(s)));
  int n = static_cast<int>(std::lround(std::fabs(ev - es)));
  if (ev < 0) n += 1;
  const double a = std::fabs(v);
  if (a < 0.1 && a >= 0.0001 - 2.220446e-16) n += static_cast<int>(std::fabs(ev));
  return n < 2 ? 2 : (n > 13 ? 13 : n);
}

std::string tick_label_text(double value, double spacing, bool log) {
  TickLabelFormat f;
  f.digits = log ? 3 : label_digits(value, spacing);
  std::string text;
  format_tick_label(value, text, f);
  if (text.empty()) text.push_back('0');
  return text;
}

bool within_tolerance(double a, double b, double t) { return std::fabs(a - b) <= t; }

int readout_digits(double x) {
  if (std::fabs(x) <= 1e-12 || !std::isfinite(x)) return 3;
  double a = std::fabs(x);
  double t = 1e-15;
  int c = 0;
  while (a < 1) {
    a *= 10;
    t *= 10;
    ++c;
  }
  while (a > 10) a *= 0.1;
  for (double nice : {1.0, 2.0, 5.0, 10.0})
    if (within_tolerance(a, nice, t)) {
      const int d = static_cast<int>(-std::floor(std::log10(std::fabs(x))));
      return d > 2 ? d : 2;
    }
  return c;
}

void widen_empty_range(double& min, double& max) {
  if (min != max) return;
  if (min == 0) {
    min = -1;
    max = 1;
  } else if (min < 0) {
    min *= 1.001;
    max *= 0.999;
  } else {
    min *= 0.999;
    max *= 1.001;
  }
}

namespace axis_scale_cpp {

// Pixels held to +-30000, as the trace mapping holds them; NaN gives 0.
int clamped_pixels(double v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::trunc(std::clamp(v, -30000.0, 30000.0)));
}

}  // namespace axis_scale_cpp

int axis_offset(double value, double min, double span, int length, bool log) {
  if (log) {
    const double d = std::fabs(std::trunc(span));
    if (d == 0) return 0;
    const double e = span > 0 ? std::log10(value) - min : min - std::log10(value);
    return axis_scale_cpp::clamped_pixels(length * e / d);
  }
  if (span == 0) return 0;
  return axis_scale_cpp::clamped_pixels((value - min) * length / span);
}

double axis_value(int offset, double min, double span, int length, bool log) {
  if (length == 0) return min;
  if (log) {
    const double d = std::fabs(std::trunc(span));
    return std::pow(10.0, span > 0 ? min + d * offset / length : min - d * offset / length);
  }
  return min + span * offset / length;
}

int graph_side_pixels(int32_t units, int grid_unit) {
  return std::clamp(units, int32_t{1}, int32_t{2000}) * std::clamp(grid_unit, 1, 100);
}

std::string crosshair_readout_format(double span, int pixels) {
  span = std::fabs(span);
  int d = 3;
  if (span > 0 && std::isfinite(span)) {
    const double c = std::pow(10.0, std::floor(std::log10(span)));
    const double r = span / c;
    const double m = r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10;
    d = readout_digits(c * m);
  }
  const int n = std::min(16, d + static_cast<int>(std::ceil(std::log10(std::max(pixels, 1)))));
  return "%." + std::to_string(n) + "g";
}
