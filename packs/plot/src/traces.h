// The three trace evaluators and their helpers. Each answers null when the trace was stored,
// or the error value that ends the call.
#pragma once

#include <cstdint>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/allocator.h"
#include "values/views.h"
#include "working_set.h"

namespace plot {

// Location codes of the x side and the y side of a trace.
inline constexpr int kXSide = 10;  // ErrorNode(2, 2, 2)
inline constexpr int kYSide = 9;   // ErrorNode(2, 1, 2)

// Vector trace: x and y lambdas giving numbers or matrices.
Anyval* EvalVectorTrace(const TraceRun& run, const VectorTrace& trace);

// The point estimate of a vector trace for the budget (0 when a side fails).
int64_t VectorTraceEstimate(XfnCallContext* ctx, const VectorTrace& trace);

// One range variable of a ranged trace.
struct RangeCounter {
  double start = 0;
  double end = 0;
  double next = 0;
  int32_t index = 0;
  int32_t count = 0;
  double step = 0;
  double current = 0;
  bool valid = false;

  // Throws the division-by-zero fault for a step of 0, as the division would.
  void Init(double start, double next, double end);
};

// The counters of a trace's ranges, visited like an odometer (last range fastest).
class RangeOdometer {
 public:
  RangeOdometer(XfnCallContext* ctx, ts::gc_vector<RangeCounter> counters)
      : ctx_(ctx), counters_(std::move(counters)) {}
  bool Advance();
  Cons* MakeArguments() const;
  // The product of the counts, 64 bits; -1 when a counter is invalid.
  int64_t CombinationCount() const;

 private:
  XfnCallContext* ctx_;
  ts::gc_vector<RangeCounter> counters_;
};

// The counter of a range value (its three numbers' real parts).
RangeCounter range_counter(const sRange* range);

// The point estimate of a ranged trace: the product of its counts; 0 when an element of its
// range list is not a range; -1 when a count is invalid (refused by the budget).
int64_t RangedTraceEstimate(const RangedTrace& trace);

Anyval* EvalRangedTrace(const TraceRun& run, const RangedTrace& trace);

// Moves a sample position onto a nearby integer.
void SnapToInteger(double& x, double step);

struct QuickPlotLimits {
  double x_upper;  // kUnset when free
  double x_lower;
  bool robust_x;
  bool robust_y;
  bool widen;
};

// The share of the samples a quick plot's robust bounds may leave off its automatic y limits;
// bounds that would leave off more are not used.
inline constexpr double kStraySampleShare = 0.02;

// The share of the values below lower or above upper (an unset bound leaves none out).
double OutsideShare(const std::vector<double>& values, double lower, double upper);

Anyval* EvalQuickPlotTrace(const TraceRun& run, const QuickPlotTrace& trace,
                           const QuickPlotLimits& limits);

}  // namespace plot
