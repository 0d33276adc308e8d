// Down- and up-sampling of rows and columns; the routines allocate their output.
#include "numlib/signal.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

enum : uint8_t { DOWN = 0, UP = 1 };

// Output count of n samples by factor f in the direction.
int64_t sampled(int64_t n, int64_t f, uint8_t direction) {
  return direction == DOWN ? (n + f - 1) / f : n * f;
}

template <class T>
_mutil_errcode sample(const mutil_matrix<T>* in, int32_t a, int32_t b, uint8_t rdir,
                      uint8_t cdir, mutil_interrupt_context* ctx, mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate(in)) return e;
  if (!out) return MUTIL_ERR_NULL_POINTER;
  if (a < 1 || b < 1) return MUTIL_ERR_ILLEGAL_VALUE;
  if (rdir > UP || cdir > UP) return MUTIL_ERR_ILLEGAL_VALUE;
  const int64_t R = in->nrow, C = in->ncol;
  const int64_t P = sampled(R, a, rdir), Q = sampled(C, b, cdir);
  if (P > INT32_MAX || Q > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e =
          typed_malloc(out, static_cast<int32_t>(P), static_cast<int32_t>(Q)))
    return e;
  if (rdir == UP || cdir == UP)
    for (int64_t i = 0; i < P * Q; ++i) out->data[i] = T{};
  // Input row or column of output index i (down), or output index of input index i (up).
  const int64_t rstep = a, cstep = b;
  const int64_t rows = rdir == DOWN ? P : R, cols = cdir == DOWN ? Q : C;
  Work work(ctx);
  for (int64_t i = 0; i < rows; ++i) {
    const int64_t src_row = rdir == DOWN ? i * rstep : i;
    const int64_t dst_row = rdir == DOWN ? i : i * rstep;
    const T* x = in->data + src_row * C;
    T* y = out->data + dst_row * Q;
    if (cdir == DOWN) {
      for (int64_t j = 0; j < cols; ++j) y[j] = x[j * cstep];
    } else {
      for (int64_t j = 0; j < cols; ++j) y[j * cstep] = x[j];
    }
    if (work.add(6.0 * static_cast<double>(cols))) {
      typed_free(out);
      return MUTIL_ERR_INTERRUPT;
    }
  }
  return MUTIL_ERR_OK;
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_SAMPLE(P, M, T)                                                              \
  _mutil_errcode P##_sample(const M* in, int32_t a, int32_t b, uint8_t rdir, uint8_t cdir, \
                            mutil_interrupt_context* ctx, M* out) {                        \
    return sample(view<T>(in), a, b, rdir, cdir, ctx, view<T>(out));                       \
  }
NUMLIB_ALL_TYPES_OF(NUMLIB_SAMPLE, sig)
#undef NUMLIB_SAMPLE

_mutil_errcode siguniv_sample(const _univ_mat* in, int32_t a, int32_t b, uint8_t rdir,
                              uint8_t cdir, mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!in || !out) return MUTIL_ERR_NULL_POINTER;
  auto run = [&](auto tag) -> _mutil_errcode {
    using T = typename decltype(tag)::type;
    return sample(view<T>(in), a, b, rdir, cdir, ctx, view<T>(out));
  };
  _mutil_errcode e;
  switch (in->type) {
    case MUTIL_UINT8: e = run(Tag<uint8_t>{}); break;
    case MUTIL_UINT16:
    case MUTIL_SINT16: e = run(Tag<int16_t>{}); break;
    case MUTIL_UINT32:
    case MUTIL_SINT32:
    case MUTIL_FLOAT: e = run(Tag<float>{}); break;
    case MUTIL_DOUBLE: e = run(Tag<double>{}); break;
    case MUTIL_DCOMPLEX: e = run(Tag<dcomplex>{}); break;
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
  if (e == MUTIL_ERR_OK) out->type = in->type;
  return e;
}

}  // extern "C"
