// Tapering windows: rectangle, triangle, raised cosine, Hanning, Hamming, Blackman, Nuttall,
// Gaussian, Kaiser, Chebyshev and Born-Jordan.
#include <cmath>

#include "numlib/signal.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

constexpr double PI = 3.14159265358979323846;

// Validates the output and requires a vector.
_mutil_errcode check_vector(const _dbl_mat* w) {
  if (const _mutil_errcode e = validate(w)) return e;
  return is_vector(w) ? MUTIL_ERR_OK : MUTIL_ERR_ILLEGAL_SIZE;
}

_mutil_errcode done(mutil_interrupt_context* ctx, double units) {
  Work work(ctx);
  return work.add(units) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

// Fills w[i] = f(i) for every sample.
template <class F>
_mutil_errcode formula(mutil_interrupt_context* ctx, _dbl_mat* w, double units_per_sample,
                       F&& f) {
  if (const _mutil_errcode e = check_vector(w)) return e;
  const int64_t n = w->nelem;
  for (int64_t i = 0; i < n; ++i) w->data[i] = f(static_cast<double>(i), static_cast<double>(n));
  return done(ctx, units_per_sample * static_cast<double>(n));
}

// Fills the first n/2 samples by f, mirrors them and puts 1 in the middle of an odd length.
template <class F>
void mirrored(_dbl_mat* w, F&& f) {
  const int64_t n = w->nelem;
  for (int64_t i = 0; i < n / 2; ++i) w->data[i] = w->data[n - 1 - i] = f(static_cast<double>(i));
  if (n % 2) w->data[n / 2] = 1;
}

// Modified Bessel function of order zero (polynomial approximations).
double bessel_i0(double x) {
  const double ax = std::fabs(x);
  if (ax < 3.75) {
    const double t = x * x * 0.07111111111111111;
    return 1 + t * (3.5156229 + t * (3.0899424 + t * (1.2067492 +
               t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
  }
  const double u = 3.75 / ax;
  return std::exp(ax) / std::sqrt(ax) *
         (0.39894228 + u * (0.01328592 + u * (0.00225319 + u * (-0.00157565 +
          u * (0.00916281 + u * (-0.02057706 + u * (0.02635537 +
          u * (-0.01647633 + u * 0.00392377))))))));
}

double acosh_log(double x) { return std::log(x + std::sqrt(x * x - 1)); }

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode sigdbl_window_rectangle(mutil_interrupt_context* ctx, _dbl_mat* w) {
  return formula(ctx, w, 5, [](double, double) { return 1.0; });
}

_mutil_errcode sigdbl_window_triangle(mutil_interrupt_context* ctx, _dbl_mat* w) {
  if (const _mutil_errcode e = check_vector(w)) return e;
  const double n = w->nelem;
  mirrored(w, [&](double i) { return 2 * (i + 1) / (n + 1); });
  return done(ctx, 5 * n);
}

_mutil_errcode sigdbl_window_raised_cosine(double r, mutil_interrupt_context* ctx, _dbl_mat* w) {
  if (!(r >= 0 && r <= 1)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (const _mutil_errcode e = check_vector(w)) return e;
  const int64_t n = w->nelem;
  for (int64_t i = 0; i < n; ++i) w->data[i] = 1;
  Work work(ctx);
  if (work.add(5.0 * n)) return MUTIL_ERR_INTERRUPT;
  if (r == 0) return MUTIL_ERR_OK;
  const int64_t m = static_cast<int64_t>(std::floor(r * static_cast<double>(n)));
  for (int64_t i = 0; i < m / 2; ++i)
    w->data[i] = w->data[n - 1 - i] =
        0.5 * (1 - std::cos(2 * PI * static_cast<double>(i + 1) / static_cast<double>(m + 1)));
  return work.add(10.0 * n) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

_mutil_errcode sigdbl_window_hanning(mutil_interrupt_context* ctx, _dbl_mat* w) {
  return formula(ctx, w, 50,
                 [](double i, double n) { return 0.5 * (1 - std::cos(2 * PI * (i + 1) / (n + 1))); });
}

// Length 1 is the single peak sample, 1.
_mutil_errcode sigdbl_window_hamming(mutil_interrupt_context* ctx, _dbl_mat* w) {
  return formula(ctx, w, 50, [](double i, double n) {
    return n == 1 ? 1.0 : 0.54 - 0.46 * std::cos(2 * PI * i / (n - 1));
  });
}

_mutil_errcode sigdbl_window_blackman(mutil_interrupt_context* ctx, _dbl_mat* w) {
  return formula(ctx, w, 100, [](double i, double n) {
    const double t = 2 * PI * (i + 1) / (n + 1);
    return 0.42 - 0.5 * std::cos(t) + 0.08 * std::cos(2 * t);
  });
}

_mutil_errcode sigdbl_window_nuttall(mutil_interrupt_context* ctx, _dbl_mat* w) {
  return formula(ctx, w, 200, [](double i, double n) {
    if (i == 0 || i == n - 1) return 0.0;
    const double t = 2 * PI * i / (n - 1);
    return 0.3635819 - 0.4891775 * std::cos(t) + 0.1365995 * std::cos(2 * t) -
           0.0106411 * std::cos(3 * t);
  });
}

_mutil_errcode sigdbl_window_gaussian(double alpha, mutil_interrupt_context* ctx, _dbl_mat* w) {
  if (const _mutil_errcode e = check_vector(w)) return e;
  if (!(alpha > 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  const double n = w->nelem;
  mirrored(w, [&](double i) {
    const double e = alpha * (0.5 - i / (n - 1));
    return std::exp(-0.5 * (2 * e) * (2 * e));
  });
  return done(ctx, 100 * n);
}

// Sample i sits at t = (2i - n + 1)/(n - 1), from -1 at the first sample to 1 at the last;
// length 1 is the single peak sample, 1.
_mutil_errcode sigdbl_window_kaiser(double beta, mutil_interrupt_context* ctx, _dbl_mat* w) {
  if (const _mutil_errcode e = check_vector(w)) return e;
  if (!(beta >= 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t n = w->nelem;
  if (n == 1) {
    w->data[0] = 1;
    return done(ctx, 210);
  }
  const double nn = static_cast<double>(n);
  const double b = PI * beta * (nn - 1) / nn;
  for (int64_t i = 0; i < n; ++i) {
    const double t = (2 * static_cast<double>(i) - nn + 1) / (nn - 1);
    const double s = 1 - t * t;
    w->data[i] = b * std::sqrt(s > 0 ? s : 0);
  }
  Work work(ctx);
  if (work.add(200 * nn)) return MUTIL_ERR_INTERRUPT;
  const double peak = bessel_i0(b);
  for (int64_t i = 0; i < n; ++i) w->data[i] = bessel_i0(w->data[i]);
  if (work.add(500 * (nn + 1))) return MUTIL_ERR_INTERRUPT;
  for (int64_t i = 0; i < n; ++i) w->data[i] /= peak;
  return work.add(10 * nn) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

// Dolph-Chebyshev window from its frequency samples. Arguments within rounding of [-1, 1]
// take the cosine branch, so every sample stays finite.
_mutil_errcode sigdbl_window_chebyshev(double attenuation, mutil_interrupt_context* ctx,
                                       _dbl_mat* w) {
  if (const _mutil_errcode e = check_vector(w)) return e;
  if (!(attenuation >= 0)) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t n = w->nelem;
  const double nn = static_cast<double>(n);
  Buffer<double> re, im;
  if (const _mutil_errcode e = re.alloc(n)) return e;
  if (const _mutil_errcode e = im.alloc(n)) return e;
  Work work(ctx);
  if (work.add(100 * nn)) return MUTIL_ERR_INTERRUPT;
  if (n == 1) {
    w->data[0] = 1;
    return MUTIL_ERR_OK;
  }
  const double d = std::pow(10.0, attenuation * -0.05);
  const double f0 = std::acos(1 / std::cosh(acosh_log((1 + d) / d) / (nn - 1))) / PI;
  const double c = std::cos(2 * PI * f0);
  const double x0 = (3 - c) / (1 + c);
  const double alpha = (x0 + 1) / 2, beta = (x0 - 1) / 2;
  const double order = (nn - 1) / 2;
  for (int64_t j = 0; j < n; ++j) {
    const double f = static_cast<double>(j) / nn;
    double x = alpha * std::cos(2 * PI * f) + beta;
    double p;
    if (std::fabs(x) > 1 + 1e-12) {
      p = x > 0 ? d * std::cosh(order * acosh_log(x))
                // cosh of n acosh(x) for x < -1: (-1)^n-like continuation of the polynomial
                : d * std::cosh(order * acosh_log(-x)) * std::cos(order * PI);
    } else {
      x = x > 1 ? 1 : (x < -1 ? -1 : x);
      p = d * std::cos(order * std::acos(x));
    }
    if (n % 2) {
      re[j] = p, im[j] = 0;
    } else {
      re[j] = p * std::cos(PI * f);
      im[j] = -p * std::sin(PI * f);
      if (j > n / 2) re[j] = -re[j], im[j] = -im[j];
    }
  }
  const int64_t h = (n + 1) / 2;
  Buffer<double> s;
  if (const _mutil_errcode e = s.alloc(h)) return e;
  for (int64_t k = 0; k < h; ++k) {
    double sum = 0;
    for (int64_t j = 0; j < n; ++j) {
      const double a = 2 * PI * static_cast<double>((k * j) % n) / nn;
      sum += re[j] * std::cos(a) + im[j] * std::sin(a);
    }
    s[k] = sum;
    if (work.add(50 * nn)) return MUTIL_ERR_INTERRUPT;
  }
  if (n % 2) {
    w->data[h - 1] = 1;
    for (int64_t k = 1; k < h; ++k) w->data[h - 1 + k] = w->data[h - 1 - k] = s[k] / s[0];
  } else {
    w->data[h - 1] = w->data[h] = 1;
    for (int64_t k = 1; k < h; ++k) w->data[h + k] = w->data[h - 1 - k] = s[k] / s[0];
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode sigdbl_window_born_jordan(mutil_interrupt_context* ctx, _dbl_mat* w) {
  if (const _mutil_errcode e = check_vector(w)) return e;
  const int64_t n = w->nelem, c = (n - 1) / 2;
  for (int64_t i = 0; i <= c; ++i)
    w->data[i] = w->data[n - 1 - i] = 1.0 / static_cast<double>(c - i + 1);
  return done(ctx, 5.0 * n);
}

#define NUMLIB_UNIV(NAME)                                                                   \
  _mutil_errcode siguniv_window_##NAME(mutil_interrupt_context* ctx, _univ_mat* w) {        \
    if (const _mutil_errcode e = require_doubles(w)) return e;                              \
    return sigdbl_window_##NAME(ctx, view<double>(w));                                      \
  }
#define NUMLIB_UNIV_PARAM(NAME, PARAMETER)                                                  \
  _mutil_errcode siguniv_window_##NAME(double p, mutil_interrupt_context* ctx,              \
                                       _univ_mat* w) {                                      \
    if (const _mutil_errcode e = require_doubles(w)) return e;                              \
    return sigdbl_window_##NAME(p, ctx, view<double>(w));                                   \
  }
NUMLIB_WINDOW_KINDS(NUMLIB_UNIV, NUMLIB_UNIV_PARAM)
#undef NUMLIB_UNIV
#undef NUMLIB_UNIV_PARAM

}  // extern "C"
