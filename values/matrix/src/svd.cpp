// The decomposition's driver: work storage and the order of the stages.
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "matrixkernels/svd.h"
#include "svd_kernels.h"
#include "values/message_keys.h"

namespace matrixlib_detail {

const char* golub_reinsch_svd(const SvdProblem& p) {
  if (!p.a || !p.w || p.n < 1 || p.m < p.n || p.lda < p.m || (p.v && p.ldv < p.n))
    return keys::UNKNOWN_ERROR_CAPITAL;
  auto work = work_array(static_cast<int64_t>(p.n) + p.m);
  if (!work) return keys::OUT_OF_MEMORY;
  double* rv1 = work.get();
  double* scratch = rv1 + p.n;
  double anorm = 0.0;
  if (const char* key = svd::bidiagonalize(p, rv1, scratch, anorm)) return key;
  if (p.v)
    if (const char* key = svd::accumulate_right(p, rv1, scratch)) return key;
  if (p.want_u)
    if (const char* key = svd::accumulate_left(p)) return key;
  return svd::diagonalize(p, rv1, anorm);
}

}  // namespace matrixlib_detail
