// The index sort with stop positions, shared by the sorting and order-statistic routines.
#pragma once

#include <utility>

#include "typed.h"

namespace numlib {

// Total order of the elements: NaNs after every number and equal to each other, so the
// partition scans always meet their sentinels.
template <class T>
bool before(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (a != a) return false;
    if (b != b) return true;
  }
  return a < b;
}

template <class T>
class IndexSort {
 public:
  IndexSort(const T* data, int32_t* index, const int32_t* positions, int32_t npos,
            mutil_interrupt_context* ctx)
      : data_(data), index_(index), positions_(positions), npos_(npos), ctx_(ctx) {}

  // Orders [lo, hi]; false when interrupted. The smaller part is sorted first by recursion,
  // the larger one in the loop, so the depth stays within log2 n.
  bool run(int64_t lo, int64_t hi) {
    for (;;) {
      double mark = 0;
      if (mutil_interrupt(1, &mark, ctx_)) return false;
      if (!wanted(lo, hi)) return true;
      if (hi - lo + 1 <= 9) {
        insertion(lo, hi);
        return true;
      }
      std::swap(index_[lo + 1], index_[(lo + hi) / 2]);
      if (!before(v(lo), v(hi))) std::swap(index_[lo], index_[hi]);
      if (!before(v(lo), v(lo + 1))) std::swap(index_[lo], index_[lo + 1]);
      if (!before(v(lo + 1), v(hi))) std::swap(index_[lo + 1], index_[hi]);
      const T a = v(lo + 1);
      int64_t i = lo + 1, j = hi;
      for (;;) {
        do ++i; while (before(v(i), a));
        do --j; while (before(a, v(j)));
        if (i >= j) break;
        std::swap(index_[i], index_[j]);
      }
      std::swap(index_[lo + 1], index_[j]);
      if (j - lo - 1 > hi - i) {
        if (!run(i, hi)) return false;
        hi = j - 1;
      } else {
        if (!run(lo, j - 1)) return false;
        lo = i;
      }
    }
  }

 private:
  T v(int64_t k) const { return data_[index_[k]]; }
  bool wanted(int64_t lo, int64_t hi) const {
    if (!positions_) return true;
    for (int32_t k = 0; k < npos_; ++k)
      if (positions_[k] >= lo && positions_[k] <= hi) return true;
    return false;
  }
  void insertion(int64_t lo, int64_t hi) {
    for (int64_t k = lo + 1; k <= hi; ++k) {
      const int32_t t = index_[k];
      int64_t g = k;
      while (g > lo && before(data_[t], data_[index_[g - 1]])) {
        index_[g] = index_[g - 1];
        --g;
      }
      index_[g] = t;
    }
  }

  const T* data_;
  int32_t* index_;
  const int32_t* positions_;
  int32_t npos_;
  mutil_interrupt_context* ctx_;
};

template <class T>
_mutil_errcode sort_index_partial(const mutil_matrix<T>* data, const _s32_mat* positions,
                                  mutil_interrupt_context* ctx, _s32_mat* index) {
  if (const _mutil_errcode e = validate_all(data, index)) return e;
  if (positions)
    if (const _mutil_errcode e = validate(positions)) return e;
  if (!same_shape(data, index)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (positions)
    for (int32_t k = 0; k < positions->nelem; ++k)
      if (positions->data[k] < 0 || positions->data[k] >= data->nelem)
        return MUTIL_ERR_ILLEGAL_VALUE;
  for (int32_t k = 0; k < data->nelem; ++k) index->data[k] = k;
  IndexSort<T> sort(data->data, index->data, positions ? positions->data : nullptr,
                    positions ? positions->nelem : 0, ctx);
  return sort.run(0, data->nelem - 1) ? MUTIL_ERR_OK : MUTIL_ERR_INTERRUPT;
}

}  // namespace numlib
