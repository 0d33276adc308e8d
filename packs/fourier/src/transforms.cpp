// fft, ifft, FFT, IFFT over the power-of-two core; cfft, icfft, CFFT, ICFFT over the shared
// FFT core (any length). The transforms raise no errors of their own for faults: an infinity in
// gives NaNs out, and the caller's floating-point state is put back.
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "fourier/fft_cores.h"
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
  const int64_t N = int64_t{1} << a;
  std::vector<double> re, im;
  try {
    re.assign(static_cast<size_t>(N), 0.0);
    im.assign(static_cast<size_t>(N), 0.0);
  } catch (const std::bad_alloc&) {
    return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  }
  const double* mr = m->data.rvp;
  const double* mi = m->data.ivp;
  if (inverse == 0) {
    for (int64_t k = 0; k < N; ++k) re[k] = plane_at(mr, k);
  } else {
    // The full spectrum of a real sequence from its first N/2 + 1 values.
    for (int64_t j = 0; j <= N / 2; ++j) {
      re[j] = plane_at(mr, j);
      im[j] = plane_at(mi, j);
    }
    for (int64_t l = 1; l < N / 2; ++l) {
      re[N - l] = re[l];
      im[N - l] = -im[l];
    }
  }
  double real_scale = 1, imag_scale = -1;
  if (mode == 1) {
    const double s = 1 / std::sqrt(static_cast<double>(N));
    if (inverse) for (double& v : im) v = -v;
    real_scale = s;
    imag_scale = inverse ? -s : s;
  } else if (inverse == 0) {
    real_scale = 1 / static_cast<double>(N);
    imag_scale = -1 / static_cast<double>(N);
  }
  radix4_fft(ctx, re.data(), im.data(), a);
  bit_reverse_reorder(re.data(), im.data(), a);
  const int64_t rows = inverse == 0 ? N / 2 + 1 : N;
  const Planes out = new_planes(ctx, rows, inverse == 0);
  if (out.re == nullptr) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  for (int64_t k = 0; k < rows; ++k) {
    out.re[k] = re[k] * real_scale;
    if (out.im) out.im[k] = im[k] * imag_scale;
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
  const std::unique_ptr<double[]> pairs(new (std::nothrow) double[static_cast<size_t>(2 * n)]);
  if (!pairs) return matrix_error(ctx, keys::OUT_OF_MEMORY, 0);
  for (int j = 0; j < c; ++j)
    for (int i = 0; i < r; ++i) {
      const int64_t from = i + static_cast<int64_t>(j) * m->_anr, to = 2 * (i + static_cast<int64_t>(j) * r);
      pairs[static_cast<size_t>(to)] = plane_at(m->data.rvp, from);
      pairs[static_cast<size_t>(to + 1)] = plane_at(m->data.ivp, from);
    }
  if ((r > 1 && !ts::fft::complex_interleaved(pairs.get(), ts::fft::blocks(r, c), direction)) ||
      (c > 1 && !ts::fft::complex_interleaved(pairs.get(), {c, r, r, 1}, direction)))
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
