#include "graphs/tick_generator.h"

#include <cmath>
#include <utility>

namespace {

// Ends beyond this are cut so that the span and the widened scale stay finite.
constexpr double kLargestEnd = 1e306;
// The walk never takes more steps than this (a scale of a few ticks needs a handful).
constexpr int kMostSteps = 10000;

double finite_end(double v) {
  if (!std::isfinite(v)) return 0.0;
  return std::fmax(-kLargestEnd, std::fmin(kLargestEnd, v));
}

// Ticks from one end to the other, counted as the scale does; at most the walk's bound.
int tick_count(double span, double step) {
  const double n = span / step + 0.5;
  if (!(n >= 0.0)) return 1;
  return n >= kMostSteps ? kMostSteps + 1 : static_cast<int>(n) + 1;
}

}  // namespace

double power_of_ten(int k) {
  double p = 1.0;
  for (int i = 0; i < k; ++i) p *= 10.0;
  for (int i = 0; i > k; --i) p *= 0.1;
  return p;
}

double nice_number(double x, bool nearest) {
  if (!(x > 0.0) || !std::isfinite(x)) return 0.0;
  const double p = power_of_ten(static_cast<int>(std::floor(std::log10(x))));
  const double q = x / p;
  double f;
  if (nearest) {
    f = q < 1.5 ? 1.0 : q < 3.0 ? 2.0 : q < 7.0 ? 5.0 : 10.0;
  } else {
    f = q <= 1.0 ? 1.0 : q <= 2.0 ? 2.0 : q <= 5.0 ? 5.0 : 10.0;
  }
  return p * f;
}

tick_generator::tick_generator(double lo_value, double hi_value, int requested)
    : lo(lo_value), hi(hi_value), requested_ticks(requested == 0 ? 5 : requested) {}

void tick_generator::compute() {
  lo = finite_end(lo);
  hi = finite_end(hi);
  if (lo > hi) std::swap(lo, hi);
  if (lo == hi) hi += std::fabs(lo * 1e-8);
  if (lo == hi) hi = lo == 0.0 ? 1.0 : lo + std::fabs(lo);
  const int ticks = requested_ticks < 2 ? 2 : requested_ticks;

  const double r = nice_number(hi - lo, false);
  step = nice_number(r / (ticks - 1), true);
  if (!(step > 0.0)) step = r > 0.0 ? r : 1.0;
  nice_lo = std::floor(lo / step) * step;
  nice_hi = std::ceil(hi / step) * step;

  const double a = lo - nice_lo;
  const double b = hi - nice_lo;
  const double end = nice_hi - nice_lo + step / 2;
  bool first_set = false;
  bool last_set = false;
  double s = 0.0;
  int i = 0;
  for (; i < kMostSteps; ++i) {
    s = i * step;
    if (!(s < end)) break;
    if (!first_set && s >= a) {
      first_tick = s + nice_lo;
      first_set = true;
    }
    if (s == b) {
      last_tick = s + nice_lo;
      last_set = true;
      break;
    }
    if (s > b) {
      last_tick = s + nice_lo - step;
      last_set = true;
      break;
    }
  }
  if (!last_set) last_tick = s + nice_lo - step;
  if (!first_set) first_tick = nice_lo;

  total_ticks = tick_count(nice_hi - nice_lo, step);
  inner_ticks = tick_count(last_tick - first_tick, step);
}

double nice_upper_limit(double x) {
  if (x == 0.0) return 0.0;
  tick_generator g(0.0, x, 5);
  g.compute();
  return g.nice_hi;
}
