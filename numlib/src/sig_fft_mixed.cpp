// Mixed-radix FFT: a self-sorting (Stockham) sweep per factor of the length, with dedicated
// butterflies for the factors 2, 3 and 4 and a direct sum for the other factors.
#include <cmath>
#include <utility>

#include "sig_buffer.h"
#include "sig_fft.h"

namespace numlib {
namespace {

constexpr double PI = 3.14159265358979323846;

inline dcomplex add(dcomplex a, dcomplex b) { return {a.re + b.re, a.im + b.im}; }
inline dcomplex sub(dcomplex a, dcomplex b) { return {a.re - b.re, a.im - b.im}; }
inline dcomplex mul(dcomplex a, dcomplex b) {
  return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
// a times sign * i.
inline dcomplex rot(dcomplex a, int sign) { return {-sign * a.im, sign * a.re}; }

// Factors of n: fours first, then a two, then the odd primes ascending.
int factorize(int64_t n, int64_t* f) {
  int k = 0;
  while (n % 4 == 0) f[k++] = 4, n /= 4;
  if (n % 2 == 0) f[k++] = 2, n /= 2;
  for (int64_t p = 3; p * p <= n; p += 2)
    while (n % p == 0) f[k++] = p, n /= p;
  if (n > 1) f[k++] = n;
  return k;
}

class Plan {
 public:
  _mutil_errcode make(int64_t n, int sign) {
    n_ = n;
    sign_ = sign;
    count_ = factorize(n, factors_);
    int64_t largest = 0;
    for (int i = 0; i < count_; ++i) largest = factors_[i] > largest ? factors_[i] : largest;
    if (const _mutil_errcode e = tw_.alloc(n)) return e;
    for (int64_t t = 0; t < n; ++t) {
      const double a = 2 * PI * static_cast<double>(t) / static_cast<double>(n);
      tw_[t] = {std::cos(a), sign * std::sin(a)};
    }
    if (const _mutil_errcode e = in_.alloc(largest)) return e;
    if (const _mutil_errcode e = out_.alloc(largest)) return e;
    return y_.alloc(n);
  }

  // One block in place.
  _mutil_errcode run(dcomplex* block, Work& work) {
    dcomplex* x = block;
    dcomplex* y = y_.get();
    int64_t s = 1, len = n_;
    for (int f = 0; f < count_; ++f) {
      const int64_t r = factors_[f], m = len / r;
      for (int64_t p = 0; p < m; ++p) {
        for (int64_t q = 0; q < s; ++q) {
          for (int64_t j = 0; j < r; ++j) in_[j] = x[q + s * (p + j * m)];
          butterfly(r);
          for (int64_t k = 0; k < r; ++k)
            y[q + s * (r * p + k)] = k == 0 ? out_[0] : mul(out_[k], tw_[p * k * s]);
        }
      }
      std::swap(x, y);
      s *= r;
      len = m;
      if (work.add(static_cast<double>(n_) * (r + 4))) return MUTIL_ERR_INTERRUPT;
    }
    if (x != block)
      for (int64_t i = 0; i < n_; ++i) block[i] = x[i];
    if (sign_ > 0) {
      const double scale = 1.0 / static_cast<double>(n_);
      for (int64_t i = 0; i < n_; ++i) block[i].re *= scale, block[i].im *= scale;
    }
    return MUTIL_ERR_OK;
  }

 private:
  void butterfly(int64_t r) {
    const dcomplex* a = in_.get();
    dcomplex* b = out_.get();
    switch (r) {
      case 2:
        b[0] = add(a[0], a[1]);
        b[1] = sub(a[0], a[1]);
        return;
      case 3: {
        const dcomplex t = add(a[1], a[2]);
        const dcomplex m1 = {a[0].re - 0.5 * t.re, a[0].im - 0.5 * t.im};
        const dcomplex d = sub(a[1], a[2]);
        const dcomplex m2 = rot({0.8660254037844386 * d.re, 0.8660254037844386 * d.im}, sign_);
        b[0] = add(a[0], t);
        b[1] = add(m1, m2);
        b[2] = sub(m1, m2);
        return;
      }
      case 4: {
        const dcomplex s02 = add(a[0], a[2]), d02 = sub(a[0], a[2]);
        const dcomplex s13 = add(a[1], a[3]), d13 = rot(sub(a[1], a[3]), sign_);
        b[0] = add(s02, s13);
        b[1] = add(d02, d13);
        b[2] = sub(s02, s13);
        b[3] = sub(d02, d13);
        return;
      }
      default: {
        const int64_t stride = n_ / r;
        for (int64_t k = 0; k < r; ++k) {
          dcomplex acc = a[0];
          for (int64_t j = 1; j < r; ++j) {
            const dcomplex w = tw_[((j * k) % r) * stride];
            acc.re += a[j].re * w.re - a[j].im * w.im;
            acc.im += a[j].re * w.im + a[j].im * w.re;
          }
          b[k] = acc;
        }
      }
    }
  }

  int64_t n_ = 0;
  int sign_ = -1;
  int count_ = 0;
  int64_t factors_[64] = {};
  Buffer<dcomplex> tw_, in_, out_, y_;
};

}  // namespace

_mutil_errcode fft_blocks(dcomplex* data, int64_t total, int64_t n, int sign, Work& work) {
  if (n < 2) return MUTIL_ERR_OK;
  Plan plan;
  if (const _mutil_errcode e = plan.make(n, sign)) return e;
  for (int64_t b = 0; b + n <= total; b += n)
    if (const _mutil_errcode e = plan.run(data + b, work)) return e;
  return MUTIL_ERR_OK;
}

}  // namespace numlib
