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
    // With n a multiple of 4, each quarter turn is the one before it rotated by sign * i.
    const int64_t direct = n % 4 == 0 ? n / 4 : n;
    for (int64_t t = 0; t < direct; ++t) {
      const double a = 2 * PI * static_cast<double>(t) / static_cast<double>(n);
      tw_[t] = {std::cos(a), sign * std::sin(a)};
    }
    for (int64_t t = direct; t < n; ++t) tw_[t] = rot(tw_[t - direct], sign);
    if (const _mutil_errcode e = in_.alloc(largest)) return e;
    return y_.alloc(n);
  }

  // One block in place.
  _mutil_errcode run(dcomplex* block, Work& work) {
    dcomplex* x = block;
    dcomplex* y = y_.get();
    int64_t s = 1, len = n_;
    for (int f = 0; f < count_; ++f) {
      const int64_t r = factors_[f], m = len / r;
      switch (r) {
        case 2: stage2(x, y, m, s); break;
        case 3: stage3(x, y, m, s); break;
        case 4: stage4(x, y, m, s); break;
        default: stage_general(x, y, r, m, s);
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
  // One self-sorting sweep of radix r: inputs x[q + s (p + j m)], outputs
  // y[q + s (r p + k)] = (sum_j x_j w_r^(jk)) w_len^(pk), with len = r m and w_len^t = tw[t s].
  void stage2(const dcomplex* x, dcomplex* y, int64_t m, int64_t s) {
    const dcomplex* tw = tw_.get();
    for (int64_t p = 0; p < m; ++p) {
      const dcomplex w1 = tw[p * s];
      const dcomplex* a = x + s * p;
      dcomplex* b = y + s * 2 * p;
      for (int64_t q = 0; q < s; ++q) {
        const dcomplex a0 = a[q], a1 = a[q + s * m];
        b[q] = add(a0, a1);
        b[q + s] = mul(sub(a0, a1), w1);
      }
    }
  }

  void stage3(const dcomplex* x, dcomplex* y, int64_t m, int64_t s) {
    const dcomplex* tw = tw_.get();
    const double h = 0.8660254037844386;
    for (int64_t p = 0; p < m; ++p) {
      const dcomplex w1 = tw[p * s], w2 = tw[2 * p * s];
      const dcomplex* a = x + s * p;
      dcomplex* b = y + s * 3 * p;
      for (int64_t q = 0; q < s; ++q) {
        const dcomplex a0 = a[q], a1 = a[q + s * m], a2 = a[q + 2 * s * m];
        const dcomplex t = add(a1, a2);
        const dcomplex m1 = {a0.re - 0.5 * t.re, a0.im - 0.5 * t.im};
        const dcomplex d = sub(a1, a2);
        const dcomplex m2 = rot({h * d.re, h * d.im}, sign_);
        b[q] = add(a0, t);
        b[q + s] = mul(add(m1, m2), w1);
        b[q + 2 * s] = mul(sub(m1, m2), w2);
      }
    }
  }

  void stage4(const dcomplex* x, dcomplex* y, int64_t m, int64_t s) {
    const dcomplex* tw = tw_.get();
    for (int64_t p = 0; p < m; ++p) {
      const dcomplex w1 = tw[p * s], w2 = tw[2 * p * s], w3 = tw[3 * p * s];
      const dcomplex* a = x + s * p;
      dcomplex* b = y + s * 4 * p;
      for (int64_t q = 0; q < s; ++q) {
        const dcomplex a0 = a[q], a1 = a[q + s * m], a2 = a[q + 2 * s * m], a3 = a[q + 3 * s * m];
        const dcomplex s02 = add(a0, a2), d02 = sub(a0, a2);
        const dcomplex s13 = add(a1, a3), d13 = rot(sub(a1, a3), sign_);
        b[q] = add(s02, s13);
        b[q + s] = mul(add(d02, d13), w1);
        b[q + 2 * s] = mul(sub(s02, s13), w2);
        b[q + 3 * s] = mul(sub(d02, d13), w3);
      }
    }
  }

  // Other factors: the r-point sum taken directly.
  void stage_general(const dcomplex* x, dcomplex* y, int64_t r, int64_t m, int64_t s) {
    const dcomplex* tw = tw_.get();
    const int64_t stride = n_ / r;
    dcomplex* a = in_.get();
    for (int64_t p = 0; p < m; ++p) {
      for (int64_t q = 0; q < s; ++q) {
        for (int64_t j = 0; j < r; ++j) a[j] = x[q + s * (p + j * m)];
        for (int64_t k = 0; k < r; ++k) {
          dcomplex acc = a[0];
          for (int64_t j = 1, jk = k; j < r; ++j, jk = (jk + k) % r) {
            const dcomplex w = tw[jk * stride];
            acc.re += a[j].re * w.re - a[j].im * w.im;
            acc.im += a[j].re * w.im + a[j].im * w.re;
          }
          y[q + s * (r * p + k)] = k == 0 ? acc : mul(acc, tw[p * k * s]);
        }
      }
    }
  }

  int64_t n_ = 0;
  int sign_ = -1;
  int count_ = 0;
  int64_t factors_[64] = {};
  Buffer<dcomplex> tw_, in_, y_;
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
