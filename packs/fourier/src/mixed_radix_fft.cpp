// The mixed-radix core: a recursive decimation-in-time transform over the factors of the
// length (4s first, then 2s, then odd factors from the smallest), with butterflies for 2 and 4
// and a general one for odd factors, one line of the dimension at a time.
#include <complex>
#include <cstdint>
#include <new>
#include <vector>

#include "fourier/fft_cores.h"

namespace {

using cplx = std::complex<double>;

// The plain product: std::complex's operator* checks for infinities and NaNs on every call.
inline cplx mul(cplx a, cplx b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

struct Plan {
  int n = 0;
  double sign = 1;
  std::vector<cplx> twiddles;  // e^{sign·2πi·k/n}
  std::vector<int> factors;    // p1, m1, p2, m2, ... with m_i = n / (p1 ... p_i)
  std::vector<cplx> scratch;   // one group of the general butterfly
};

Plan make_plan(int n, int isn) {
  Plan plan;
  plan.n = n;
  plan.sign = isn < 0 ? -1 : 1;
  plan.twiddles.resize(static_cast<size_t>(n));
  const double step = 8 * std::atan(1.0) / n;
  for (int k = 0; k < n; ++k) plan.twiddles[static_cast<size_t>(k)] = std::polar(1.0, plan.sign * step * k);
  int rest = n, p = 4, largest = 1;
  while (rest > 1) {
    while (rest % p != 0) {
      p = p == 4 ? 2 : p == 2 ? 3 : p + 2;
      if (static_cast<int64_t>(p) * p > rest) p = rest;
    }
    rest /= p;
    plan.factors.push_back(p);
    plan.factors.push_back(rest);
    if (p > largest) largest = p;
  }
  plan.scratch.resize(static_cast<size_t>(largest));
  return plan;
}

void butterfly2(cplx* out, size_t fstride, const Plan& plan, int m) {
  for (int k = 0; k < m; ++k) {
    const cplx t = mul(out[m + k], plan.twiddles[k * fstride]);
    out[m + k] = out[k] - t;
    out[k] += t;
  }
}

void butterfly4(cplx* out, size_t fstride, const Plan& plan, int m) {
  const double sign = plan.sign;
  for (int k = 0; k < m; ++k) {
    const cplx s0 = mul(out[k + m], plan.twiddles[k * fstride]);
    const cplx s1 = mul(out[k + 2 * m], plan.twiddles[2 * k * fstride]);
    const cplx s2 = mul(out[k + 3 * m], plan.twiddles[3 * k * fstride]);
    const cplx s5 = out[k] - s1, s6 = out[k] + s1;
    const cplx s3 = s0 + s2, s4 = s0 - s2;
    out[k] = s6 + s3;
    out[k + 2 * m] = s6 - s3;
    const cplx js4(-sign * s4.imag(), sign * s4.real());  // ±i·s4
    out[k + m] = s5 + js4;
    out[k + 3 * m] = s5 - js4;
  }
}

void butterfly_general(cplx* out, size_t fstride, Plan& plan, int m, int p) {
  const size_t n = static_cast<size_t>(plan.n);
  for (int u = 0; u < m; ++u) {
    for (int q = 0, k = u; q < p; ++q, k += m) plan.scratch[static_cast<size_t>(q)] = out[k];
    for (int q1 = 0, k = u; q1 < p; ++q1, k += m) {
      size_t index = 0;
      cplx sum = plan.scratch[0];
      for (int q = 1; q < p; ++q) {
        index += fstride * static_cast<size_t>(k);
        index %= n;
        sum += mul(plan.scratch[static_cast<size_t>(q)], plan.twiddles[index]);
      }
      out[k] = sum;
    }
  }
}

void transform(cplx* out, const cplx* in, size_t fstride, Plan& plan, const int* factors) {
  const int p = factors[0], m = factors[1];
  if (m == 1) {
    for (int q = 0; q < p; ++q) out[q] = in[q * fstride];
  } else {
    for (int q = 0; q < p; ++q) transform(out + q * m, in + q * fstride, fstride * p, plan, factors + 2);
  }
  if (p == 2)
    butterfly2(out, fstride, plan, m);
  else if (p == 4)
    butterfly4(out, fstride, plan, m);
  else
    butterfly_general(out, fstride, plan, m, p);
}

}  // namespace

int mixed_radix_fft(double* re, double* im, int ntot, int n, int nspan, int isn) {
  if (n <= 1) return 0;
  try {
    Plan plan = make_plan(n, isn);
    std::vector<cplx> line(static_cast<size_t>(n)), result(static_cast<size_t>(n));
    const int64_t spacing = nspan / n;
    for (int64_t block = 0; block < ntot; block += nspan) {
      for (int64_t offset = 0; offset < spacing; ++offset) {
        const int64_t start = block + offset;
        for (int k = 0; k < n; ++k) line[static_cast<size_t>(k)] = {re[start + k * spacing], im[start + k * spacing]};
        transform(result.data(), line.data(), 1, plan, plan.factors.data());
        for (int k = 0; k < n; ++k) {
          re[start + k * spacing] = result[static_cast<size_t>(k)].real();
          im[start + k * spacing] = result[static_cast<size_t>(k)].imag();
        }
      }
    }
  } catch (const std::bad_alloc&) {
    return 10;
  }
  return 0;
}
