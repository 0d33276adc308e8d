// wave and iwave: the Daubechies D4 wavelet transform as a full pyramid. Within each level
// the detail values are stored rotated by one place, the wrap-around detail first.
#include <cmath>
#include <vector>

#include "fourier/fourier.h"
#include "fourier_values.h"
#include "platform/fp_guard.h"
#include "values/errors.h"

using namespace fourier;

namespace {

constexpr double C0 = 0.4829629131445341, C1 = 0.8365163037378077;
constexpr double C2 = 0.2241438680420134, C3 = -0.1294095225512603;

// One filter step on a[0 .. m-1]; the work area is on the heap, so a long vector cannot
// exhaust the stack.
void daub4_step(double* a, int m, int sign, std::vector<double>& w) {
  if (m < 4) return;
  const int h = m / 2;
  auto at = [&](int i) { return a[((i % m) + m) % m]; };  // a_1 .. a_m cyclic, 1-based i
  auto A = [&](int i) { return at(i - 1); };
  if (sign >= 0) {
    for (int j = 1; j <= h; ++j) {
      w[j - 1] = C0 * A(2 * j - 1) + C1 * A(2 * j) + C2 * A(2 * j + 1) + C3 * A(2 * j + 2);
      w[h + j - 1] = C3 * A(2 * j - 3) - C2 * A(2 * j - 2) + C1 * A(2 * j - 1) - C0 * A(2 * j);
    }
  } else {
    auto s = [&](int j) { return a[((j - 1) % h + h) % h]; };
    auto d = [&](int j) { return a[h + ((j - 1) % h + h) % h]; };
    for (int j = 1; j <= h; ++j) {
      w[2 * j - 2] = C2 * s(j - 1) + C1 * d(j) + C0 * s(j) + C3 * d(j + 1);
      w[2 * j - 1] = C3 * s(j - 1) - C0 * d(j) + C1 * s(j) - C2 * d(j + 1);
    }
  }
  for (int i = 0; i < m; ++i) a[i] = w[i];
}

Anyval* wavelet_entry(XfnCallContext* ctx, Anyval* v, int sign) {
  if (!is_value(v, Mat)) return kind_error(ctx, v, keys::MUST_BE_VECTOR, 1);
  const aMatrix* m = as<aMatrix>(v);
  if (m->data.ivp != nullptr) return error_value(ctx, keys::MUST_BE_REAL, 1);
  if (m->data.dims[1] != 1) return error_value(ctx, keys::MUST_BE_VECTOR, 1);
  // Nested elements would be read (and copied) as numbers.
  if (m->_flags & MATRIX_HAS_EMBEDDED) return error_value(ctx, keys::MAY_NOT_BE_NESTED, 1);
  const int n = m->data.dims[0];
  if (n <= 1) return error_value(ctx, keys::TOO_FEW_ELEMENTS, 1);
  if (nonint(std::log(static_cast<double>(n)) / std::log(2.0)) != 0)
    return error_value(ctx, keys::NUMBER_OF_ROWS_MUST_BE_POWER_OF_2, 1);
  ts::FpGuard keep_callers_state;
  const Planes out = new_planes(ctx, n, false);
  if (out.re == nullptr) return error_value(ctx, keys::OUT_OF_MEMORY, 0);
  for (int i = 0; i < n; ++i) out.re[i] = m->data.rvp ? m->data.rvp[i] : 0.0;
  try {
    wavelet_transform(out.re, n, sign);
  } catch (const std::bad_alloc&) {
    return error_value(ctx, keys::OUT_OF_MEMORY, 0);
  }
  return reinterpret_cast<Anyval*>(adopt(ctx, n, 1, out));
}

}  // namespace

void wavelet_transform(double* a, int n, int sign) {
  if (n < 4) return;
  std::vector<double> w(static_cast<size_t>(n));
  if (sign >= 0) {
    for (int m = n; m >= 4; m /= 2) daub4_step(a, m, sign, w);
  } else {
    for (int m = 4; m <= n; m *= 2) daub4_step(a, m, sign, w);
  }
}

Anyval* wave_entry(XfnCallContext* ctx, Anyval* v) { return wavelet_entry(ctx, v, 1); }
Anyval* iwave_entry(XfnCallContext* ctx, Anyval* v) { return wavelet_entry(ctx, v, -1); }
