// The singular value cores on matrix values: the shared decomposition on a scaled copy, the
// values sorted into descending order (an exchange sort; U's and V's columns follow) and
// brought back to the argument's units.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <utility>

#include "matrixkernels/matrix_values.h"
#include "matrixkernels/svd.h"
#include "matrixlib/svd.h"
#include "svd_scaled.h"
#include "values/embedded.h"
#include "values/message_keys.h"

using matrixlib_detail::golub_reinsch_svd;
using matrixlib_detail::power_of_two_scale;
using matrixlib_detail::scale_plane;
using matrixlib_detail::SvdProblem;
using matrixlib_detail::work_array;

namespace {

// Exchange sort into descending order; index (when given) follows the exchanges.
void sort_descending(double* w, int* index, int n) {
  for (int k = 0; k + 1 < n; ++k) {
    for (int l = k + 1; l < n; ++l) {
      if (w[k] < w[l]) {
        std::swap(w[k], w[l]);
        if (index) std::swap(index[k], index[l]);
      }
    }
  }
}

// The singular values back in the argument's units: false, w unchanged, when one is beyond
// the double range.
bool unscale(double* w, int n, int exponent) {
  for (int k = 0; k < n; ++k)
    if (std::scalbn(static_cast<long double>(w[k]), exponent) > DBL_MAX) return false;
  for (int k = 0; k < n; ++k)
    w[k] = static_cast<double>(std::scalbn(static_cast<long double>(w[k]), exponent));
  return true;
}

}  // namespace

const char* svd_decompose_scaled(aMatrix* a, aMatrix* v, aMatrix* w, int& scale) {
  scale = 0;
  if (!a || !v || !w) return keys::UNKNOWN_ERROR_CAPITAL;
  const int m = a->rows();
  const int n = a->cols();
  if (m < n) return keys::ROWS_LESS_THAN_COLUMNS;
  if (n < 1) return keys::INVALID_DIMENSION;
  if (!a->data.rvp || !v->data.rvp || !w->data.rvp) return keys::UNKNOWN_ERROR_CAPITAL;
  if (v->rows() != n || v->cols() != n || w->rows() != n) return keys::ARRAY_SIZE_MISMATCH;

  const int64_t mn = static_cast<int64_t>(m) * n;
  const int64_t nn = static_cast<int64_t>(n) * n;
  auto block = work_array(mn + nn + n);
  auto index = work_array<int>(n);
  if (!block || !index) return keys::OUT_OF_MEMORY;
  double* work_u = block.get();
  double* work_v = work_u + mn;
  double* values = work_v + nn;

  const int64_t lda = a->_anr;
  for (int j = 0; j < n; ++j) {
    const double* src = a->data.rvp + j * lda;
    double* dst = work_u + static_cast<int64_t>(j) * m;
    for (int i = 0; i < m; ++i) dst[i] = src[i];
  }
  // Scaled so that no square of the sweeps overflows or vanishes.
  scale = power_of_two_scale(work_u, nullptr, m, n, m);
  scale_plane(work_u, m, n, m, scale);
  const SvdProblem p{.a = work_u, .lda = m, .m = m, .n = n, .want_u = true, .v = work_v,
                     .ldv = n, .w = values};
  if (const char* key = golub_reinsch_svd(p)) return key;

  for (int k = 0; k < n; ++k) index[k] = k;
  sort_descending(values, index.get(), n);
  const int64_t ldv = v->_anr;
  for (int k = 0; k < n; ++k) {
    const double* from_u = work_u + static_cast<int64_t>(index[k]) * m;
    double* to_u = a->data.rvp + k * lda;
    for (int i = 0; i < m; ++i) to_u[i] = from_u[i];
    const double* from_v = work_v + static_cast<int64_t>(index[k]) * n;
    double* to_v = v->data.rvp + k * ldv;
    for (int i = 0; i < n; ++i) to_v[i] = from_v[i];
    w->data.rvp[k] = values[k];
  }
  return nullptr;
}

const char* svd_decompose(XfnCallContext*, aMatrix* a, aMatrix* v, aMatrix* w) {
  int scale = 0;
  if (const char* key = svd_decompose_scaled(a, v, w, scale)) return key;
  return unscale(w->data.rvp, a->cols(), scale) ? nullptr : keys::OVERFLOW;
}

const char* svd_values_scaled(aMatrix* a, int& scale) {
  scale = 0;
  if (!a) return keys::UNKNOWN_ERROR_CAPITAL;
  const int m = a->rows();
  const int n = a->cols();
  if (m < n) return keys::ROWS_LESS_THAN_COLUMNS;
  if (n < 1) return keys::INVALID_DIMENSION;
  double* plane = a->data.rvp;
  if (!plane) return nullptr;  // an absent plane: all values are 0
  const int64_t lda = a->_anr;
  for (int j = 0; j < n; ++j) {
    const double* cj = plane + j * lda;
    for (int i = 0; i < m; ++i)
      if (is_embedded(cj[i])) return keys::MAY_NOT_BE_NESTED;
  }

  auto values = work_array(n);
  if (!values) return keys::OUT_OF_MEMORY;
  scale = power_of_two_scale(plane, nullptr, m, n, lda);
  scale_plane(plane, m, n, lda, scale);
  const SvdProblem p{.a = plane, .lda = lda, .m = m, .n = n, .w = values.get()};
  if (const char* key = golub_reinsch_svd(p)) return key;
  sort_descending(values.get(), nullptr, n);
  for (int k = 0; k < n; ++k) plane[k + k * lda] = values[k];
  return nullptr;
}

const char* svd_values(aMatrix* a) {
  int scale = 0;
  if (const char* key = svd_values_scaled(a, scale)) return key;
  double* plane = a->data.rvp;
  if (plane == nullptr || scale == 0) return nullptr;
  const int n = a->cols();
  const int64_t step = a->_anr + 1;
  for (int k = 0; k < n; ++k)
    if (!unscale(&plane[k * step], 1, scale)) return keys::OVERFLOW;
  return nullptr;
}
