// Two-dimensional convolution and correlation with output steps, a kernel origin and four
// boundary rules; universal and set routines.
#include "numlib/signal.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

enum Boundary : uint32_t { ZERO = 0, PERIODIC = 1, REFLECT = 2, REPLICATE = 3 };

// The input index that r reads under the rule; -1 for a zero sample.
int64_t boundary_index(int64_t r, int64_t n, uint32_t rule) {
  if (r >= 0 && r < n) return r;
  switch (rule) {
    case PERIODIC: return ((r % n) + n) % n;
    case REFLECT: {
      const int64_t p = ((r % (2 * n)) + 2 * n) % (2 * n);
      return p < n ? p : 2 * n - 1 - p;
    }
    case REPLICATE: return r < 0 ? 0 : n - 1;
    default: return -1;
  }
}

// Adds a product into the accumulator; integer sums wrap in the element's width.
template <class T>
void mul_add(T& acc, T h, T x) {
  if constexpr (std::is_same_v<T, dcomplex>) {
    acc.re += x.re * h.re - x.im * h.im;
    acc.im += x.im * h.re + x.re * h.im;
  } else if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    using W = std::conditional_t<(sizeof(U) < sizeof(unsigned)), unsigned, U>;
    acc = static_cast<T>(static_cast<U>(static_cast<W>(static_cast<U>(acc)) +
                                        static_cast<W>(static_cast<U>(h)) *
                                            static_cast<W>(static_cast<U>(x))));
  } else {
    acc += h * x;
  }
}

// Convolution visits the kernel backwards so that the input indices ascend; correlation reads
// the kernel forwards. Kernel tap m sits at input offset sign * m + shift from the centre.
template <class T>
_mutil_errcode filter(const mutil_matrix<T>* in, const mutil_matrix<T>* kernel, int32_t a,
                      int32_t b, int32_t c, int32_t d, uint32_t rule, bool convolve,
                      mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(in, kernel, out)) return e;
  if (out->nrow > in->nrow || out->ncol > in->ncol) return MUTIL_ERR_ILLEGAL_SIZE;
  if (out->data == in->data || out->data == kernel->data) return MUTIL_ERR_ILLEGAL_ADDRESS;
  constexpr bool complex = std::is_same_v<T, dcomplex>;
  if (!complex && (a < 1 || b < 1)) return MUTIL_ERR_ILLEGAL_VALUE;
  if (c < 1 || d < 1 || c > kernel->nrow || d > kernel->ncol) return MUTIL_ERR_ILLEGAL_VALUE;
  if (rule > REPLICATE) {
    out->data[0] = T{};
    return MUTIL_ERR_ILLEGAL_VALUE;
  }
  const int64_t R = in->nrow, C = in->ncol, Kr = kernel->nrow, Kc = kernel->ncol;
  const int64_t P = out->nrow, Q = out->ncol;
  // Input offset of kernel row m: convolution (c - 1) - m, correlation m - (Kr - c).
  const int64_t row_shift = convolve ? c - 1 : c - Kr;
  const int64_t col_shift = convolve ? d - 1 : d - Kc;
  const int64_t sign = convolve ? -1 : 1;
  Buffer<int64_t> cols, rows;
  if (const _mutil_errcode e = cols.alloc(Q * Kc)) return e;
  if (const _mutil_errcode e = rows.alloc(Kr)) return e;
  for (int64_t j = 0; j < Q; ++j)
    for (int64_t n = 0; n < Kc; ++n)
      cols[j * Kc + n] = boundary_index(j * b + col_shift + sign * n, C, rule);
  Work work(ctx);
  const double units = static_cast<double>(Kr) * Kc * C * (complex ? 8 : 4);
  for (int64_t i = 0; i < P; ++i) {
    for (int64_t m = 0; m < Kr; ++m) rows[m] = boundary_index(i * a + row_shift + sign * m, R, rule);
    T* y = out->data + i * Q;
    for (int64_t j = 0; j < Q; ++j) {
      T acc{};
      const int64_t* cj = cols.get() + j * Kc;
      for (int64_t mm = 0; mm < Kr; ++mm) {
        const int64_t m = convolve ? Kr - 1 - mm : mm;
        if (rows[m] < 0) continue;
        const T* x = in->data + rows[m] * C;
        const T* h = kernel->data + m * Kc;
        for (int64_t nn = 0; nn < Kc; ++nn) {
          const int64_t n = convolve ? Kc - 1 - nn : nn;
          if (cj[n] >= 0) mul_add(acc, h[n], x[cj[n]]);
        }
      }
      y[j] = acc;
    }
    if (work.add(units)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode filter_univ(const _univ_mat* in, const _univ_mat* kernel, int32_t a, int32_t b,
                           int32_t c, int32_t d, uint32_t rule, bool convolve,
                           mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !kernel || !out) return MUTIL_ERR_NULL_POINTER;
  TempMatrix ti, tk;
  if (const _mutil_errcode e = convert_operand(in, out->type, ctx, ti)) return e;
  if (const _mutil_errcode e = convert_operand(kernel, out->type, ctx, tk)) return e;
  auto run = [&](auto tag) -> _mutil_errcode {
    using T = typename decltype(tag)::type;
    return filter(view<T>(&ti.m), view<T>(&tk.m), a, b, c, d, rule, convolve, ctx, view<T>(out));
  };
  switch (out->type) {
    NUMLIB_FILTER_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

_mutil_errcode filter_set(const _mat_set* in, const _mat_set* kernels, const _s32_mat* rs,
                          const _s32_mat* cs, const _s32_mat* ro, const _s32_mat* co,
                          uint32_t rule, bool convolve, mutil_interrupt_context* ctx,
                          _mat_set* out) {
  if (const _mutil_errcode e = matset_validate(in)) return e;
  if (const _mutil_errcode e = matset_validate(kernels)) return e;
  if (const _mutil_errcode e = matset_validate(out)) return e;
  for (const _s32_mat* p : {rs, cs, ro, co})
    if (const _mutil_errcode e = validate(p)) return e;
  const int32_t n = in->nmat;
  if (kernels->nmat != n || out->nmat != n) return MUTIL_ERR_ILLEGAL_SIZE;
  if (rs->nelem != cs->nelem || rs->nelem != n) return MUTIL_ERR_ILLEGAL_SIZE;
  if (ro->nelem != co->nelem || ro->nelem != n) return MUTIL_ERR_ILLEGAL_SIZE;
  for (int32_t k = 0; k < n; ++k) {
    if (const _mutil_errcode e =
            filter_univ(&in->mats[k], &kernels->mats[k], rs->data[k], cs->data[k], ro->data[k],
                        co->data[k], rule, convolve, ctx, &out->mats[k]))
      return e;
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_FILTER(P, M, T)                                                                \
  _mutil_errcode P##_convolve(const M* in, const M* kernel, int32_t a, int32_t b, int32_t c, \
                              int32_t d, uint32_t rule, mutil_interrupt_context* ctx,        \
                              M* out) {                                                      \
    return filter(view<T>(in), view<T>(kernel), a, b, c, d, rule, true, ctx, view<T>(out));  \
  }                                                                                          \
  _mutil_errcode P##_correlate(const M* in, const M* kernel, int32_t a, int32_t b,           \
                               int32_t c, int32_t d, uint32_t rule,                          \
                               mutil_interrupt_context* ctx, M* out) {                       \
    return filter(view<T>(in), view<T>(kernel), a, b, c, d, rule, false, ctx, view<T>(out)); \
  }
NUMLIB_FILTER_TYPES(NUMLIB_FILTER)
#undef NUMLIB_FILTER

_mutil_errcode siguniv_convolve(const _univ_mat* in, const _univ_mat* kernel, int32_t a,
                                int32_t b, int32_t c, int32_t d, uint32_t rule,
                                mutil_interrupt_context* ctx, _univ_mat* out) {
  return filter_univ(in, kernel, a, b, c, d, rule, true, ctx, out);
}

_mutil_errcode siguniv_correlate(const _univ_mat* in, const _univ_mat* kernel, int32_t a,
                                 int32_t b, int32_t c, int32_t d, uint32_t rule,
                                 mutil_interrupt_context* ctx, _univ_mat* out) {
  return filter_univ(in, kernel, a, b, c, d, rule, false, ctx, out);
}

_mutil_errcode sigset_convolve(const _mat_set* in, const _mat_set* kernels, const _s32_mat* rs,
                               const _s32_mat* cs, const _s32_mat* ro, const _s32_mat* co,
                               uint32_t rule, mutil_interrupt_context* ctx, _mat_set* out) {
  return filter_set(in, kernels, rs, cs, ro, co, rule, true, ctx, out);
}

_mutil_errcode sigset_correlate(const _mat_set* in, const _mat_set* kernels, const _s32_mat* rs,
                                const _s32_mat* cs, const _s32_mat* ro, const _s32_mat* co,
                                uint32_t rule, mutil_interrupt_context* ctx, _mat_set* out) {
  return filter_set(in, kernels, rs, cs, ro, co, rule, false, ctx, out);
}

}  // extern "C"
