// The decomposition's driver: work storage and the order of the stages.
#include <atomic>
#include <cstdint>

#include "matrixkernels/matrix_values.h"
#include "matrixkernels/svd.h"
#include "svd_kernels.h"
#include "values/message_keys.h"

namespace matrixlib_detail {
namespace svd {
namespace {

std::atomic<int> vector_limit{static_cast<int>(SimdLevel::Avx512)};

}  // namespace

SimdLevel vector_level() {
  const int level = static_cast<int>(simd_level());
  const int limit = vector_limit.load(std::memory_order_relaxed);
  return static_cast<SimdLevel>(level < limit ? level : limit);
}

ScopedVectorLimit::ScopedVectorLimit(SimdLevel level)
    : previous_(vector_limit.exchange(static_cast<int>(level))) {}

ScopedVectorLimit::~ScopedVectorLimit() { vector_limit.store(previous_); }

}  // namespace svd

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
