// Kurtosis and skewness of complex samples.
#include <cmath>

#include "valueops/numeric_entry.h"
#include "statistics_pool.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "xfn/statistics.h"

namespace {

using real = long double;
using Sample = std::vector<scalar_val>;

struct Complex {
  real re = 0;
  real im = 0;
};

Complex square(Complex d) { return {d.re * d.re - d.im * d.im, 2 * d.re * d.im}; }
Complex cube(Complex d) {
  return {d.re * d.re * d.re - 3 * d.re * d.im * d.im, 3 * d.re * d.re * d.im - d.im * d.im * d.im};
}

// Means of the real and the imaginary parts.
Complex mean_of(const Sample& values) {
  Complex sum;
  for (const scalar_val& x : values) {
    sum.re += x.rp;
    sum.im += x.ip;
  }
  const real n = static_cast<real>(values.size());
  return {sum.re / n, sum.im / n};
}

Complex deviation(const scalar_val& x, Complex m) { return {x.rp - m.re, x.ip - m.im}; }

// Past this magnitude of the mean, cubes of raw deviations may leave the double range.
constexpr real LARGE_MEAN = 1e102L;

aComplex* kurtosis(XfnCallContext* ctx, const Sample& values) {
  const real n = static_cast<real>(values.size());
  if (values.size() <= 3) throw keys::NOT_ENOUGH_SAMPLE_POINTS;
  const Complex m = mean_of(values);
  real s2 = 0, sr = 0, si = 0;
  Complex s4;
  for (const scalar_val& x : values) {
    const Complex d = deviation(x, m);
    s2 += d.re * d.re + d.im * d.im;
    sr += d.re;
    si += d.im;
    const Complex d4 = square(square(d));
    s4.re += d4.re;
    s4.im += d4.im;
  }
  const real variance = (s2 - (sr * sr + si * si) / n) / (n - 1);
  const real v2 = variance * variance;
  const real factor = n * (n + 1) / ((n - 1) * (n - 2) * (n - 3));
  const real shift = 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
  return mkComplex(ctx, static_cast<double>(factor * s4.re / v2 - shift),
                   static_cast<double>(factor * s4.im / v2));
}

aComplex* skewness(XfnCallContext* ctx, const Sample& values) {
  if (values.size() <= 2) throw keys::NOT_ENOUGH_SAMPLE_POINTS;
  const real n = static_cast<real>(values.size());
  const Complex m = mean_of(values);
  const bool large = std::fabs(m.re) >= LARGE_MEAN || std::fabs(m.im) >= LARGE_MEAN;
  real squares = 0;
  Complex sum;
  for (const scalar_val& x : values) {
    const Complex d = deviation(x, m);
    squares += d.re * d.re + d.im * d.im;
    sum.re += d.re;
    sum.im += d.im;
  }
  // On the large path the correction takes the real parts of the sum only.
  const real correction = large ? sum.re * sum.re : sum.re * sum.re + sum.im * sum.im;
  const real s = std::sqrt((squares - correction / n) / (n - 1));
  Complex cubes;
  for (const scalar_val& x : values) {
    Complex d = deviation(x, m);
    if (large) d = {d.re / s, d.im / s};
    const Complex c = cube(d);
    cubes.re += c.re;
    cubes.im += c.im;
  }
  if (!large) {
    const real s3 = s * s * s;
    cubes = {cubes.re / s3, cubes.im / s3};
  }
  const real factor = n / ((n - 1) * (n - 2));
  return mkComplex(ctx, static_cast<double>(factor * cubes.re),
                   static_cast<double>(factor * cubes.im));
}

template <class Statistic>
Anyval* moment_entry(XfnCallContext* ctx, int32_t count, Anyval** args, Statistic statistic) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    const Sample values = xfn_stats::pool_values(ctx, count, args, xfn_stats::PoolRule::AnyNumber);
    return value_of(statistic(ctx, values));
  });
}

}  // namespace

Anyval* kurt(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return moment_entry(ctx, count, args, kurtosis);
}

Anyval* skew(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return moment_entry(ctx, count, args, skewness);
}
