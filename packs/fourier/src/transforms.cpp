// fft, ifft, FFT, IFFT (powers of two) and cfft, icfft, CFFT, ICFFT (any length) over the
// shared FFT core, through its work area. The transforms raise no errors of their own for
// faults: an infinity in gives NaNs out, and the caller's floating-point state is put back.
#include <cmath>
#include <cstdint>

#include "fourier/fourier.h"
#include "fourier_values.h"
#include "platform/fft.h"
#include "platform/fp_guard.h"
#include "valuehelpers/nan_operands.h"
#include "values/errors.h"

using namespace fourier;

namespace {

aMatrix* matrix_error(XfnCallContext* ctx, const char* key, int argno) {
  return reinterpret_cast<aMatrix*>(mkError(ctx, key, argno, 0));
}

double plane_at(const double* plane, int64_t index) { return plane ? plane[index] : 0.0; }

// The transform length of a real transform, or 0 with *error set.
int real_fft_size(XfnCallContext* ctx, const aMatrix* m, int inverse, aMatrix** error) {
  const int r = m->data.dims[0], c = m->data.dims[1];
  if (c >= 2) return *error = matrix_error(ctx, keys::MUST_BE_VECTOR, 1), 0;
  if (r <= 4) return *error = matrix_error(ctx, keys::TOO_FEW_ELEMENTS, 1), 0;
  int k = 0;
  while ((int64_t{2} << k) <= r) ++k;
  const int64_t power = int64_t{1} << k;
  if (inverse == 0 ? r != power : r != power + 1) return *error = matrix_error(ctx, keys::WRONG_SIZE_VECTOR, 1), 0;
  return inverse == 0 ? k : k + 1;
}

}  // namespace

aMatrix* real_fft(XfnCallContext* ctx, aMatrix* m, int inverse, int mode) {
  if (m->_flags & MATRIX_HAS_EMBEDDED) return matrix_error(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (inverse == 0 && m->data.ivp != nullptr) return matrix_error(ctx, keys::MUST_BE_REAL, 1);
  aMatrix* error = nullptr;
  const int a = real_fft_size(ctx, m, inverse, &error);
  if (a == 0) return error;
  const int64_t N = int64_t{1} << a, half = N / 2 + 1;
  // The N values and the N/2 + 1 pairs of the half spectrum, in the core's work area.
  double* values = ts::fft::work_area(static_cast<size_t>(N + 2 * half));
  if (values == nullptr) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  double* pairs = values + N;
  const double* mr = m->data.rvp;
  const double* mi = m->data.ivp;
  // fft: exponent +1 (the conjugate of the core's spectrum), ifft: exponent -1 (the core's
  // inverse of the conjugate spectrum), both scaled 1/√N; FFT: exponent -1, scaled 1/N; IFFT:
  // exponent +1, unscaled.
  const double scale = mode == 1 ? 1 / std::sqrt(static_cast<double>(N)) : inverse == 0 ? 1 / static_cast<double>(N) : 1;
  const double conjugate = mode == 1 ? -1 : 1;
  const int64_t rows = inverse == 0 ? half : N;
  if (inverse == 0) {
    for (int64_t k = 0; k < N; ++k) values[k] = plane_at(mr, k);
    if (!ts::fft::real_to_half(values, pairs, N)) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  } else {
    for (int64_t j = 0; j < half; ++j) {
      pairs[2 * j] = plane_at(mr, j);
      pairs[2 * j + 1] = conjugate * plane_at(mi, j);
    }
    if (!ts::fft::half_to_real(pairs, values, N)) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  }
  const Planes out = new_planes(ctx, rows, inverse == 0);
  if (out.re == nullptr) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  for (int64_t k = 0; k < rows; ++k) {
    if (inverse == 0) {
      out.re[k] = pairs[2 * k] * scale;
      out.im[k] = pairs[2 * k + 1] * (conjugate * scale);
    } else {
      out.re[k] = values[k] * scale;
    }
  }
  return adopt(ctx, static_cast<int>(rows), 1, out);
}

aMatrix* complex_fft(XfnCallContext* ctx, aMatrix* m, int direction, int mode) {
  if (m->_flags & MATRIX_HAS_EMBEDDED)
    return reinterpret_cast<aMatrix*>(patch_error(ctx, keys::MAY_NOT_BE_NESTED, reinterpret_cast<Anyval*>(m), 0));
  const int r = m->data.dims[0], c = m->data.dims[1];
  const int64_t n = static_cast<int64_t>(r) * c;
  const Planes out = new_planes(ctx, n, true);
  if (out.re == nullptr) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  // The values as interleaved pairs in column order, transformed there (the core keeps one plan
  // a shape), scaled on the way out.
  double* pairs = ts::fft::work_area(static_cast<size_t>(2 * n));
  if (!pairs) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  for (int j = 0; j < c; ++j)
    for (int i = 0; i < r; ++i) {
      const int64_t from = i + static_cast<int64_t>(j) * m->_anr, to = 2 * (i + static_cast<int64_t>(j) * r);
      pairs[static_cast<size_t>(to)] = plane_at(m->data.rvp, from);
      pairs[static_cast<size_t>(to + 1)] = plane_at(m->data.ivp, from);
    }
  if ((r > 1 && !ts::fft::complex_interleaved(pairs, ts::fft::blocks(r, c), direction)) ||
      (c > 1 && !ts::fft::complex_interleaved(pairs, {c, r, r, 1}, direction)))
    return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  const double scale = mode == 1 ? 1 / std::sqrt(static_cast<double>(n)) : direction == 1 ? 1 : 1 / static_cast<double>(n);
  for (int64_t k = 0; k < n; ++k) {
    out.re[k] = pairs[static_cast<size_t>(2 * k)] * scale;
    out.im[k] = pairs[static_cast<size_t>(2 * k + 1)] * scale;
  }
  return adopt(ctx, r, c, out);
}

namespace {

// The kind test of an entry, then the transform with the caller's floating-point state kept.
template <class F>
Anyval* transform_entry(XfnCallContext* ctx, Anyval* v, const char* kind_key, F&& transform) {
  if (!is_value(v, Mat)) return kind_error(ctx, v, kind_key, 1);
  // NaN data are refused as the elementary functions refuse them (a transform would spread it).
  const sMatrix* m = as<sMatrix>(v);
  const int64_t rows = m->data.dims[0], cols = m->data.dims[1];
  if (plane_holds_nan(m->data.rvp, rows, cols, rows) || plane_holds_nan(m->data.ivp, rows, cols, rows))
    return error_value(ctx, keys::FLOATING_POINT_ERROR, 1);
  ts::FpGuard keep_callers_state;
  return reinterpret_cast<Anyval*>(transform(as<aMatrix>(v)));
}

}  // namespace

Anyval* fft_entry(XfnCallContext* ctx, Anyval* v) {
  if (is_value(v, Mat) && as<aMatrix>(v)->data.ivp != nullptr) return error_value(ctx, keys::MUST_BE_REAL, 1);
  return transform_entry(ctx, v, keys::MUST_BE_VECTOR, [&](aMatrix* m) { return real_fft(ctx, m, 0, 1); });
}
Anyval* ifft_entry(XfnCallContext* ctx, Anyval* v) {
  return transform_entry(ctx, v, keys::MUST_BE_VECTOR, [&](aMatrix* m) { return real_fft(ctx, m, 1, 1); });
}
Anyval* FFT_entry(XfnCallContext* ctx, Anyval* v) {
  return transform_entry(ctx, v, keys::MUST_BE_VECTOR, [&](aMatrix* m) { return real_fft(ctx, m, 0, -1); });
}
Anyval* IFFT_entry(XfnCallContext* ctx, Anyval* v) {
  return transform_entry(ctx, v, keys::MUST_BE_VECTOR, [&](aMatrix* m) { return real_fft(ctx, m, 1, -1); });
}
Anyval* cfft_entry(XfnCallContext* ctx, Anyval* v) {
  return transform_entry(ctx, v, keys::MUST_BE_ARRAY, [&](aMatrix* m) { return complex_fft(ctx, m, 1, 1); });
}
Anyval* icfft_entry(XfnCallContext* ctx, Anyval* v) {
  return transform_entry(ctx, v, keys::MUST_BE_ARRAY, [&](aMatrix* m) { return complex_fft(ctx, m, -1, 1); });
}
aMatrix* CFFT(XfnCallContext* ctx, Anyval* v) {
  return reinterpret_cast<aMatrix*>(
      transform_entry(ctx, v, keys::MUST_BE_ARRAY, [&](aMatrix* m) { return complex_fft(ctx, m, -1, -1); }));
}
aMatrix* ICFFT(XfnCallContext* ctx, Anyval* v) {
  return reinterpret_cast<aMatrix*>(
      transform_entry(ctx, v, keys::MUST_BE_ARRAY, [&](aMatrix* m) { return complex_fft(ctx, m, 1, -1); }));
}
