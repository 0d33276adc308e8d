// Interruptible sort, medians and robust bounds.
#include "robust_range.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "values/engine_callback.h"

namespace plot {

namespace {

XfnCallContext* sorting_context = nullptr;  // the call whose sort is running

struct Segment {
  int64_t lo;
  int64_t hi;
};

void insertion_sort(double* a, int64_t n) {
  for (int64_t i = 1; i < n; ++i) {
    const double v = a[i];
    int64_t j = i - 1;
    while (j >= 0 && a[j] > v) {
      a[j + 1] = a[j];
      --j;
    }
    a[j + 1] = v;
  }
}

// Median of three into a[lo] <= a[mid] <= a[hi]; the pivot goes to hi - 1. Gives the split.
int64_t partition(double* a, int64_t lo, int64_t hi) {
  const int64_t mid = lo + (hi - lo) / 2;
  if (a[lo] > a[mid]) std::swap(a[lo], a[mid]);
  if (a[lo] > a[hi]) std::swap(a[lo], a[hi]);
  if (a[mid] > a[hi]) std::swap(a[mid], a[hi]);
  std::swap(a[mid], a[hi - 1]);
  const double pivot = a[hi - 1];
  int64_t i = lo;
  int64_t j = hi - 1;
  for (;;) {
    do ++i; while (a[i] < pivot);
    do --j; while (a[j] > pivot);
    if (i >= j) break;
    std::swap(a[i], a[j]);
  }
  std::swap(a[i], a[hi - 1]);
  return i;
}

}  // namespace

int SortInterruptible(double* a, int64_t n, SortPoll poll) {
  if (n < 2) return kDone;
  // The larger part is deferred and the smaller continued, so the stack stays within log2 n.
  std::vector<Segment> deferred;
  Segment s{0, n - 1};
  for (;;) {
    while (s.hi - s.lo > 8) {
      const int64_t i = partition(a, s.lo, s.hi);
      if (s.hi - i < i - s.lo) {
        deferred.push_back({s.lo, i - 1});
        s = {i + 1, s.hi};
      } else {
        deferred.push_back({i + 1, s.hi});
        s = {s.lo, i - 1};
      }
      if (poll != nullptr) {
        try {
          if (poll()) return kInterrupted;
        } catch (...) {
          return kFailed;
        }
      }
    }
    if (deferred.empty()) break;
    s = deferred.back();
    deferred.pop_back();
  }
  insertion_sort(a, n);
  return kDone;
}

bool PollInterrupt() {
  return sorting_context != nullptr && sorting_context->callback->ContinuingAction(1) == 1;
}

int MedianOf(XfnCallContext* ctx, double* data, int64_t n, double& median) {
  sorting_context = ctx;
  int code = kFailed;
  try {
    code = SortInterruptible(data, n, &PollInterrupt);
  } catch (...) {
    sorting_context = nullptr;
    throw;
  }
  sorting_context = nullptr;
  median = (data[(n - 1) / 2] + data[n / 2]) / 2;
  return code;
}

int RobustRange(XfnCallContext* ctx, double* data, int64_t n, double& lower, double& upper,
                double& median) {
  if (n < 1) return kDone;  // nothing gathered: the bounds stay as they were
  std::vector<double> dev;
  try {
    dev.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  double med = 0;
  if (const int code = MedianOf(ctx, data, n, med); code != kDone) return code;
  for (int64_t i = 0; i < n; ++i) dev[static_cast<size_t>(i)] = std::fabs(data[i] - med);
  double mad = 0;
  if (const int code = MedianOf(ctx, dev.data(), n, mad); code != kDone) return code;
  median = med;
  const double w = 25 * mad;
  const double lo = med - w;
  const double hi = w + med;
  const double dmin = data[0];
  const double dmax = data[n - 1];
  if (dmax - dmin > hi - lo && (hi - lo) / (dmax - dmin) > 0.28) return kDone;
  if (lo > dmin) lower = lo;
  if (hi < dmax) upper = hi;
  return kDone;
}

int RobustRangeOf(XfnCallContext* ctx, double* data, double& lower, double& upper, int64_t n) {
  double median = 0;
  return RobustRange(ctx, data, n, lower, upper, median);
}

int RobustYRange(XfnCallContext* ctx, PlotWorkingSet& ws, double& lower, double& upper,
                 double& median) {
  const size_t traces = std::min(ws.table.size(), static_cast<size_t>(std::max<int16_t>(ws.count_b, 0)));
  int64_t total = 0;
  for (size_t t = 0; t < traces; ++t) total += ws.table[t].count;
  if (total == 0) return kFailed;
  std::vector<double> ys;
  try {
    ys.reserve(static_cast<size_t>(total));
  } catch (const std::bad_alloc&) {
    return kFailed;
  }
  for (size_t t = 0; t < traces; ++t) {
    const TraceEntry& e = ws.table[t];
    for (int64_t k = 0; k < e.count; ++k) {
      const double y = e.points[2 * k + 1];
      if (y != kGap && y != kUnset) ys.push_back(y);
    }
  }
  return RobustRange(ctx, ys.data(), static_cast<int64_t>(ys.size()), lower, upper, median);
}

}  // namespace plot
