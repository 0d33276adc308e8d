// Principal components of matrix sets: projections of the observations on the right singular
// vectors of their Gram matrix (no means removed), by the shared singular value decomposition.
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "matrixkernels/matrix_values.h"
#include "matrixkernels/svd.h"
#include "numlib/components.h"
#include "numlib/matrix.h"
#include "typed.h"
#include "values/message_keys.h"

namespace numlib {
namespace {

// The right singular vectors of the symmetric k x k matrix g (column-major) into the columns of
// v, ordered by decreasing singular value, through the shared decomposition.
_mutil_errcode right_singular_vectors(std::vector<double>& g, int64_t k, std::vector<double>& v,
                                      Work& work) {
  const int n = static_cast<int>(k);
  std::vector<double> w(static_cast<size_t>(k));
  // Scaled by a power of two, so that no square of the sweeps overflows or vanishes.
  matrixlib_detail::scale_plane(g.data(), k, k, k,
                                matrixlib_detail::power_of_two_scale(g.data(), nullptr, k, k, k));
  matrixlib_detail::SvdProblem p;
  p.a = g.data();
  p.lda = k;
  p.m = p.n = n;
  p.v = v.data();
  p.ldv = k;
  p.w = w.data();
  p.max_sweeps = 30;
  p.stop = [](void* argument) { return static_cast<Work*>(argument)->add(100.0); };
  p.stop_argument = &work;
  if (const char* key = matrixlib_detail::golub_reinsch_svd(p)) {
    if (std::strcmp(key, keys::INTERRUPTED) == 0) return MUTIL_ERR_INTERRUPT;
    if (std::strcmp(key, keys::OUT_OF_MEMORY) == 0) return MUTIL_ERR_MEM_ALLOC;
    if (std::strcmp(key, keys::TOO_MANY_ITERATIONS) == 0) return MUTIL_ERR_NOT_CONVERGING;
    return MUTIL_ERR_OVERFLOW;
  }
  for (int64_t i = 0; i + 1 < k; ++i) {
    int64_t b = i;
    for (int64_t j = i + 1; j < k; ++j)
      if (!(w[b] > w[j])) b = j;
    if (b == i) continue;
    std::swap(w[i], w[b]);
    std::swap_ranges(v.begin() + i * k, v.begin() + (i + 1) * k, v.begin() + b * k);
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode principal_components(const _mat_set* in, mutil_interrupt_context* ctx,
                                    _mat_set* out) {
  if (const _mutil_errcode e = matset_verify_allsame(in)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(out)) return e;
  if (in->mats[0].type != code_of<T>()) return MUTIL_ERR_ILLEGAL_TYPE;
  const int64_t k = in->nmat;
  if (k < 2 || out->nmat != k) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t p = in->mats[0].nelem;
  if (out->mats[0].type != MUTIL_DOUBLE || out->mats[0].nelem != p) return MUTIL_ERR_ILLEGAL_TYPE;
  for (int64_t j = 0; j < k; ++j) {
    if (const _mutil_errcode e = matuniv_validate(&in->mats[j])) return e;
    if (const _mutil_errcode e = matuniv_validate(&out->mats[j])) return e;
  }
  // The Gram path serves every p, also sets with no more elements than matrices.
  std::vector<double> gram(static_cast<size_t>(k * k)), v(static_cast<size_t>(k * k));
  for (int64_t i = 0; i < k; ++i)
    for (int64_t j = i; j < k; ++j) {
      const T* a = static_cast<const T*>(in->mats[i].data);
      const T* b = static_cast<const T*>(in->mats[j].data);
      double s = 0;
      for (int64_t r = 0; r < p; ++r) s += static_cast<double>(a[r]) * static_cast<double>(b[r]);
      gram[i + j * k] = gram[j + i * k] = s;
    }
  Work work(ctx);
  if (const _mutil_errcode e = right_singular_vectors(gram, k, v, work)) return e;
  for (int64_t c = 0; c < k; ++c) {
    double* y = static_cast<double*>(out->mats[c].data);
    for (int64_t r = 0; r < p; ++r) {
      double s = 0;
      for (int64_t i = 0; i < k; ++i)
        s += static_cast<double>(static_cast<const T*>(in->mats[i].data)[r]) * v[i + c * k];
      y[r] = s;
    }
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode guarded(const _mat_set* in, mutil_interrupt_context* ctx, _mat_set* out) {
  return memory_guarded([&] { return principal_components<T>(in, ctx, out); });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matset_principal_components_analysis(const _mat_set* in,
                                                    mutil_interrupt_context* ctx, _mat_set* out) {
  if (!in || !in->mats) return MUTIL_ERR_NULL_POINTER;
  switch (in->mats[0].type) {
    case MUTIL_UINT8: return guarded<uint8_t>(in, ctx, out);
    case MUTIL_UINT16: return guarded<uint16_t>(in, ctx, out);
    case MUTIL_SINT16: return guarded<int16_t>(in, ctx, out);
    case MUTIL_UINT32: return guarded<uint32_t>(in, ctx, out);
    case MUTIL_SINT32: return guarded<int32_t>(in, ctx, out);
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

#define NUMLIB_PCA(P, M, T)                                                              \
  _mutil_errcode P##_principal_components_analysis(const _mat_set* in,                   \
                                                   mutil_interrupt_context* ctx,         \
                                                   _mat_set* out) {                      \
    return guarded<T>(in, ctx, out);                                                     \
  }
NUMLIB_INTEGER_TYPES(NUMLIB_PCA)
#undef NUMLIB_PCA

}  // extern "C"
