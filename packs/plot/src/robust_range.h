// Robust bounds: the median widened by 25 median absolute deviations, over a sort that
// polls the user's interruption.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "working_set.h"

namespace plot {

// Result codes of the sort, the medians and the autoscaling.
inline constexpr int kDone = 0;
inline constexpr int kInterrupted = 1;
inline constexpr int kFailed = 2;

using SortPoll = bool (*)();

// Ascending in place; polls once per partition (true: stop, answering kInterrupted; a thrown
// exception answers kFailed). The deferred segments never exceed log2 n.
int SortInterruptible(double* data, int64_t n, SortPoll poll);

// The engine's interruption flag of the call that is sorting; false outside a sort.
bool PollInterrupt();

// Sorts data and gives the mean of its two middle elements.
int MedianOf(XfnCallContext* ctx, double* data, int64_t n, double& median);

// Narrows [lower, upper] to median -+ 25 mad where that band is much narrower than the data;
// an empty sample leaves everything as it was.
int RobustRange(XfnCallContext* ctx, double* data, int64_t n, double& lower, double& upper,
                double& median);
int RobustRangeOf(XfnCallContext* ctx, double* data, double& lower, double& upper, int64_t n);

// RobustRange over the y of every stored point of the first count_b traces (gaps and unset
// values left out); kFailed when no trace reported a point.
int RobustYRange(XfnCallContext* ctx, PlotWorkingSet& ws, double& lower, double& upper,
                 double& median);

}  // namespace plot
