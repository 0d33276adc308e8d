// The mode of a sample: the longest run of (nearly) equal values after sorting.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "valueops/numeric_entry.h"
#include "statistics_pool.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/message_keys.h"
#include "xfn/statistics.h"

namespace {

using Sample = std::vector<scalar_val>;

constexpr double EPS = 0x1p-52;

// The sort order of the mode. Two real values compare by their real parts; otherwise real
// parts within one relative epsilon leave the order to the imaginary parts.
bool mode_order(const scalar_val& a, const scalar_val& b) {
  if (a.ip == 0 && b.ip == 0) return a.rp < b.rp;
  if (a.rp < b.rp) return true;
  if (a.rp > b.rp + std::fabs(a.rp) * EPS) return false;
  return a.ip < b.ip;
}

// The tolerant order is no strict weak order, which std::sort may not be given; a merge sort
// stays within its arrays whatever the comparisons answer.
void merge_sort(Sample& v) {
  Sample buffer(v.size());
  for (size_t width = 1; width < v.size(); width *= 2) {
    for (size_t lo = 0; lo < v.size(); lo += 2 * width) {
      const size_t mid = std::min(lo + width, v.size());
      const size_t hi = std::min(lo + 2 * width, v.size());
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) buffer[k++] = mode_order(v[j], v[i]) ? v[j++] : v[i++];
      while (i < mid) buffer[k++] = v[i++];
      while (j < hi) buffer[k++] = v[j++];
    }
    v.swap(buffer);
  }
}

// x belongs to the run that `first` opened.
bool joins(const scalar_val& first, const scalar_val& x) {
  return x.rp <= first.rp + std::fabs(first.rp) * EPS &&
         x.ip <= first.ip + std::fabs(first.ip) * EPS;
}

// The last element of the single longest run of the sorted sample.
const scalar_val& longest_run(const Sample& sorted) {
  size_t best_length = 0;
  size_t best_last = 0;
  bool tie = false;
  size_t start = 0;
  for (size_t i = 1; i <= sorted.size(); ++i) {
    if (i < sorted.size() && joins(sorted[start], sorted[i])) continue;
    const size_t length = i - start;
    if (length > best_length) {
      best_length = length;
      best_last = i - 1;
      tie = false;
    } else if (length == best_length) {
      tie = true;
    }
    start = i;
  }
  if (best_length == 1) throw keys::NO_DUPLICATES_ARG[1];
  if (tie) throw keys::MULTIMODAL_ARG[1];
  return sorted[best_last];
}

}  // namespace

Anyval* mode(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    Sample values;
    try {
      values = xfn_stats::pool_values(ctx, count, args, xfn_stats::PoolRule::AnyNumber);
      if (values.size() > 1) merge_sort(values);
    } catch (const std::bad_alloc&) {
      return value_of(sError_OutOfMemory);
    }
    if (values.empty()) return error_value(ctx, keys::EMPTY_MATRIX);
    if (values.size() == 1)
      return count == 1 && args[0]->type == Num ? args[0]
                                                : value_of(mkComplex(ctx, values[0]));
    return value_of(mkComplex(ctx, longest_run(values)));
  });
}
