// Maximum-overlap discrete wavelet transform with periodic extension: forward levels, the
// wavelet-packet table and the inverse.
#include <cmath>

#include "numlib/matrix.h"
#include "numlib/wavelet.h"
#include "sig_buffer.h"

namespace numlib {
namespace {

// floor(log2 n), exactly.
int32_t floor_log2(int64_t n) {
  int32_t k = 0;
  while (n > 1) n >>= 1, ++k;
  return k;
}

int64_t wrap(int64_t k, int64_t n) { return ((k % n) + n) % n; }

// A filter: double, one column.
_mutil_errcode check_filter(const _univ_mat* f) {
  if (f->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  return f->ncol == 1 ? MUTIL_ERR_OK : MUTIL_ERR_ILLEGAL_SIZE;
}

// Both filters scaled by 1/sqrt(2).
struct Filters {
  Buffer<double> h, g;
  int64_t length = 0;
  _mutil_errcode make(const _univ_mat* wf, const _univ_mat* sf) {
    length = wf->nelem;
    if (const _mutil_errcode e = h.alloc(length)) return e;
    if (const _mutil_errcode e = g.alloc(length)) return e;
    for (int64_t l = 0; l < length; ++l) {
      h[l] = static_cast<const double*>(wf->data)[l] * 0.7071067811865476;
      g[l] = static_cast<const double*>(sf->data)[l] * 0.7071067811865476;
    }
    return MUTIL_ERR_OK;
  }
};

double column(const _univ_mat* m, int64_t r, int64_t c) {
  return static_cast<const double*>(m->data)[r * m->ncol + c];
}
double& column(_univ_mat* m, int64_t r, int64_t c) {
  return static_cast<double*>(m->data)[r * m->ncol + c];
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

// The scaling-coefficient output is checked like the wavelet output: present, double, N x J.
_mutil_errcode wavuniv_transform_maximum_overlap(const _univ_mat* x, const _univ_mat* wf,
                                                 const _univ_mat* sf, int32_t J,
                                                 mutil_interrupt_context* ctx, _univ_mat* wout,
                                                 _univ_mat* vout) {
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{x, wf, sf, wout})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  if (x->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = check_filter(wf)) return e;
  if (const _mutil_errcode e = check_filter(sf)) return e;
  if (wout->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = matuniv_validate(vout)) return e;
  if (vout->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  const int64_t N = x->nelem;
  if (J > floor_log2(N)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (wf->nelem != sf->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  if (wout->ncol != J || wout->nrow != N) return MUTIL_ERR_ILLEGAL_SIZE;
  if (vout->ncol != J || vout->nrow != N) return MUTIL_ERR_ILLEGAL_SIZE;
  TempMatrix signal;
  if (const _mutil_errcode e = convert_operand(x, MUTIL_DOUBLE, ctx, signal)) return e;
  Filters f;
  if (const _mutil_errcode e = f.make(wf, sf)) return e;
  Buffer<double> v;
  if (const _mutil_errcode e = v.alloc(N)) return e;
  for (int64_t t = 0; t < N; ++t) v[t] = static_cast<const double*>(signal.m.data)[t];
  Work work(ctx);
  for (int64_t j = 0, s = 1; j < J; ++j, s *= 2) {
    for (int64_t t = N - 1; t >= 0; --t) {
      double wsum = 0, vsum = 0;
      for (int64_t l = 0; l < f.length; ++l) {
        const double sample = v[wrap(t - l * s, N)];
        wsum += f.h[l] * sample;
        vsum += f.g[l] * sample;
      }
      column(wout, t, j) = wsum;
      column(vout, t, j) = vsum;
    }
    for (int64_t t = 0; t < N; ++t) v[t] = column(vout, t, j);
    if (work.poll_with(3.0 * static_cast<double>(N))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode wavuniv_transform_maximum_overlap_packet(const _univ_mat* x,
                                                        const _univ_mat* wf,
                                                        const _univ_mat* sf, int32_t J,
                                                        mutil_interrupt_context* ctx,
                                                        _univ_mat* out) {
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{x, wf, sf, out})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  const int64_t N = x->nelem;
  if (J < 0 || J > floor_log2(N)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (wf->nelem != sf->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t P = (int64_t{2} << J) - 1;
  if (out->ncol != P || out->nrow != N) return MUTIL_ERR_ILLEGAL_SIZE;
  if (x->ncol != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = check_filter(wf)) return e;
  if (const _mutil_errcode e = check_filter(sf)) return e;
  if (out->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  TempMatrix signal;
  if (const _mutil_errcode e = convert_operand(x, MUTIL_DOUBLE, ctx, signal)) return e;
  Filters f;
  if (const _mutil_errcode e = f.make(wf, sf)) return e;
  // Node p in row p of a work table, then transposed into the output's columns.
  Buffer<double> table;
  if (const _mutil_errcode e = table.alloc(P * N)) return e;
  for (int64_t t = 0; t < N; ++t) table[t] = static_cast<const double*>(signal.m.data)[t];
  Work work(ctx);
  for (int64_t j = 1; j <= J; ++j) {
    const int64_t s = int64_t{1} << (j - 1);
    for (int64_t n = 0; n < (int64_t{1} << j); ++n) {
      const double* parent = table.get() + ((int64_t{1} << (j - 1)) - 1 + n / 2) * N;
      double* node = table.get() + ((int64_t{1} << j) - 1 + n) * N;
      const double* filt = (n % 4 == 0 || n % 4 == 3) ? f.g.get() : f.h.get();
      for (int64_t t = 0; t < N; ++t) {
        double sum = 0;
        for (int64_t l = 0; l < f.length; ++l) sum += filt[l] * parent[wrap(t - l * s, N)];
        node[t] = sum;
      }
      if (work.poll_with(3.0 * static_cast<double>(N))) return MUTIL_ERR_INTERRUPT;
    }
  }
  for (int64_t p = 0; p < P; ++p)
    for (int64_t t = 0; t < N; ++t) column(out, t, p) = table[p * N + t];
  return MUTIL_ERR_OK;
}

_mutil_errcode wavuniv_transform_maximum_overlap_inverse(const _univ_mat* coefs,
                                                         const _univ_mat* wf,
                                                         const _univ_mat* sf, int32_t J,
                                                         mutil_interrupt_context* ctx,
                                                         _univ_mat* out) {
  for (const _univ_mat* m : std::initializer_list<const _univ_mat*>{coefs, wf, sf, out})
    if (const _mutil_errcode e = matuniv_validate(m)) return e;
  if (coefs->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  if (const _mutil_errcode e = check_filter(wf)) return e;
  if (const _mutil_errcode e = check_filter(sf)) return e;
  if (out->type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  const int64_t N = out->nrow;
  if (J > floor_log2(N)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (wf->nelem != sf->nelem) return MUTIL_ERR_ILLEGAL_SIZE;
  if (coefs->ncol != int64_t{J} + 1 || coefs->nrow != out->nrow) return MUTIL_ERR_ILLEGAL_SIZE;
  if (out->ncol != int64_t{J} + 1) return MUTIL_ERR_ILLEGAL_SIZE;
  Filters f;
  if (const _mutil_errcode e = f.make(wf, sf)) return e;
  for (int64_t t = 0; t < N; ++t) column(out, t, 0) = column(coefs, t, 0);
  Work work(ctx);
  for (int64_t j = J; j >= 1; --j) {
    const int64_t s = int64_t{1} << (j - 1), a = J - j;
    for (int64_t t = 0; t < N; ++t) {
      double sum = 0;
      for (int64_t l = 0; l < f.length; ++l) {
        const int64_t k = wrap(t + l * s, N);
        sum += f.g[l] * column(out, k, a) + f.h[l] * column(coefs, k, a + 1);
      }
      column(out, t, a + 1) = sum;
    }
    if (work.poll_with(3.0 * static_cast<double>(N))) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

}  // extern "C"
