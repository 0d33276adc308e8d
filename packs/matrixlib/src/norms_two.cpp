// The spectral norm: the largest singular value of a real matrix, or the square root of the
// largest eigenvalue of M^H M for a complex one.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "matrixlib/norms.h"
#include "matrixlib/svd.h"
#include "values/message_keys.h"


namespace {


// Element (i, j) of a plane, 0 when the plane is absent.
inline double at(const double* plane, int64_t stride, int i, int j) {
  return plane ? plane[i + j * stride] : 0.0;
}

// The sum over l of conj(M(l, j)) M(l, k) down columns j and k (an absent plane is zero).
scalar_val conjugate_dot(const double* mr, const double* mi, int64_t ld, int j, int k, int n) {
  double re = 0.0;
  double im = 0.0;
  if (mr && mi) {
    const double *ar = mr + j * ld, *ai = mi + j * ld, *br = mr + k * ld, *bi = mi + k * ld;
    for (int l = 0; l < n; ++l) {
      re += ar[l] * br[l] + ai[l] * bi[l];
      im += ar[l] * bi[l] - ai[l] * br[l];
    }
  } else if (mi) {
    const double *ai = mi + j * ld, *bi = mi + k * ld;
    for (int l = 0; l < n; ++l) re += ai[l] * bi[l];
  } else if (mr) {
    const double *ar = mr + j * ld, *br = mr + k * ld;
    for (int l = 0; l < n; ++l) re += ar[l] * br[l];
  }
  return {re, im};
}

}  // namespace

const char* norm2_real(XfnCallContext*, aMatrix* m, double& out) {
  out = 0.0;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  if (const char* key = svd_values(m)) return key;
  out = std::fabs(at(m->data.rvp, m->_anr, 0, 0));
  return nullptr;
}

const char* norm2_complex(XfnCallContext* ctx, aMatrix* m, double& out) {
  out = 0.0;
  if (m->rows() != m->cols()) return keys::MUST_BE_SQUARE;
  const int n = m->cols();
  const int64_t nn = static_cast<int64_t>(n) * n;
  auto block = matrixlib_detail::work_array(2 * nn + n);
  if (!block) return keys::OUT_OF_MEMORY;
  double* gr = block.get();
  double* gi = gr + nn;
  double* eigenvalues = gi + nn;

  // G(j, k) = sum over l of conj(M(l, j)) M(l, k) for j <= k; (k, j) gets the same parts.
  double* mr = m->data.rvp;
  double* mi = m->data.ivp;
  const int64_t ld = m->_anr;
  // M scaled in place, so that the Gram matrix's products neither overflow nor vanish.
  const int scale = matrixlib_detail::power_of_two_scale(mr, mi, n, n, ld);
  matrixlib_detail::scale_plane(mr, n, n, ld, scale);
  matrixlib_detail::scale_plane(mi, n, n, ld, scale);
  for (int k = 0; k < n; ++k) {
    for (int j = 0; j <= k; ++j) {
      const scalar_val p = conjugate_dot(mr, mi, ld, j, k, n);
      gr[j + k * n] = gr[k + j * n] = p.rp;
      gi[j + k * n] = gi[k + j * n] = p.ip;
    }
  }

  aMatrix g{};
  g.type = Mat;
  g._anr = n;
  g.data.allocSize = static_cast<uint32_t>(nn * 8);
  g.data.rvp = gr;
  g.data.ivp = gi;
  g.data.dims[0] = n;
  g.data.dims[1] = n;
  if (const char* key = hermitian_eigenvalues(ctx, &g, eigenvalues)) return key;
  double largest = 0.0;
  for (int k = 0; k < n; ++k) {
    const double size = std::fabs(eigenvalues[k]);
    if (size > largest) largest = size;
  }
  const long double norm = std::scalbn(std::sqrt(static_cast<long double>(largest)), scale);
  if (norm > DBL_MAX) return keys::OVERFLOW;
  out = static_cast<double>(norm);
  return nullptr;
}
