// Quick-plot traces: the pack chooses the range, trims the ends without real values and
// samples 1001 positions snapped to nearby integers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "robust_range.h"
#include "traces.h"
#include "valuehelpers/engine_values.h"
#include "values/constants.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace plot {

void SnapToInteger(double& x, double h) {
  const double f = std::floor(x);
  if (x == f) return;
  if (x - f < h) {
    if (f - (x - h) > x - f) x = f;
  } else {
    const double c = f + 1;
    if (c - x < h && (x + h) - c > c - x) x = c;
  }
}

namespace {

constexpr int kSteps = kQuickPlotSamples - 1;

struct Sampler {
  XfnCallContext* ctx;
  Anyval* f;
  bool two_args;

  // 0 with the result, or 1 when the user asked to stop.
  int at(double x, Anyval*& r) const {
    ItsAllocator* gc = ctx->gc;
    Anyval* v = value_of(make_number(gc, x, 0.0));
    Cons* args = Cons::mk(gc, v, nullptr);
    if (two_args) args = Cons::mk(gc, v, args);
    return eval_function(ctx, f, args, r);
  }
};

bool is_num(const sAnyval* v) { return v != nullptr && v->type == Num; }
bool is_real_pair(const sAnyval* r) {
  if (r == nullptr || r->type != APair) return false;
  const auto* p = reinterpret_cast<const sPair*>(r);
  return is_num(p->_first) && is_num(p->_second) && number_parts(p->_first).ip == 0 &&
         number_parts(p->_second).ip == 0;
}

// "non-scalar value" at the side whose element fails `ok`, or null.
template <class Ok>
Anyval* side_error(XfnCallContext* ctx, const sAnyval* r, Ok ok) {
  if (r == nullptr || r->type != APair) return nullptr;
  const auto* p = reinterpret_cast<const sPair*>(r);
  if (!ok(p->_first)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, kXSide, 0);
  if (!ok(p->_second)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, kYSide, 0);
  return nullptr;
}

Anyval* interrupted() { return reinterpret_cast<Anyval*>(sError_Interrupted); }

}  // namespace

double OutsideShare(const std::vector<double>& values, double lower, double upper) {
  if (values.empty()) return 0;
  const auto outside = std::count_if(values.begin(), values.end(), [&](double v) {
    return (lower != kUnset && v < lower) || (upper != kUnset && v > upper);
  });
  return static_cast<double>(outside) / static_cast<double>(values.size());
}

Anyval* EvalQuickPlotTrace(const TraceRun& run, const QuickPlotTrace& trace,
                           const QuickPlotLimits& limits) {
  XfnCallContext* ctx = run.ctx;
  const auto* d = reinterpret_cast<const sPair*>(trace.description());
  if (d == nullptr || d->type != APair || d->_second == nullptr ||
      (d->_second->type != Lam && d->_second->type != Fun))
    return error_value(ctx->gc, keys::UNKNOWN_PLOT_ERROR, 0, 0);
  const auto* lambda = reinterpret_cast<const sLambda*>(d->_second);
  const Sampler sample{ctx, static_cast<Anyval*>(d->_second), lambda->_arity == 2};

  const double low_default = run.x_log ? (run.polar ? 0.1 : 1.0) : (run.polar ? 0.0 : -10.0);
  const double high_default = run.polar ? 6.283185307179586 : 10.0;
  const double lo = limits.x_lower != kUnset ? limits.x_lower : low_default;
  const double hi = limits.x_upper != kUnset ? limits.x_upper : high_default;
  double start = lo;
  double end = hi;
  if (run.polar || limits.widen) {
    start = std::min(std::min(lo, hi), low_default);
    end = std::max(std::max(lo, hi), high_default);
  }
  double step = (end - start) / kSteps;

  auto not_matrix = [](const sAnyval* v) { return v == nullptr || v->type != Mat; };
  for (int pass = 0; pass < 2; ++pass) {
    bool trimmed = false;
    if (limits.x_lower == kUnset) {
      for (int j = 0; j <= kSteps; ++j) {
        const double x = start + j * step;
        Anyval* r = nullptr;
        if (sample.at(x, r) != 0) return interrupted();
        if (Anyval* e = side_error(ctx, r, not_matrix)) return e;
        if (is_real_pair(r)) {
          if (j > 0 && end - step > x) {
            start = pass == 0 ? x : x + step;
            trimmed = true;
          }
          break;
        }
      }
    }
    if (limits.x_upper == kUnset) {
      for (int k = 0; k <= kSteps; ++k) {
        const double x = end - k * step;
        Anyval* r = nullptr;
        if (sample.at(x, r) != 0) return interrupted();
        if (Anyval* e = side_error(ctx, r, is_num)) return e;
        if (is_real_pair(r)) {
          if (k > 0 && start + step <= x) {
            end = pass == 0 ? x : x - step;
            trimmed = true;
          }
          break;
        }
      }
    }
    if (!trimmed) break;
    step = (end - start) / kSteps;
  }

  if (AllocTracePoints(ctx->gc, *run.ws, kQuickPlotSamples, run.trace) == nullptr)
    return error_value(ctx->gc, keys::TOO_MANY_POINTS, 0, 0);
  std::vector<double> xs;
  std::vector<double> ys;
  xs.reserve(kQuickPlotSamples);
  ys.reserve(kQuickPlotSamples);
  for (int m = 0; m <= kSteps; ++m) {
    double x = start + m * step;
    SnapToInteger(x, step);
    Anyval* r = nullptr;
    if (sample.at(x, r) != 0) return interrupted();
    if (r->type == APair) {
      if (Anyval* e = side_error(ctx, r, is_num)) return e;
      if (is_real_pair(r)) {
        const auto* p = reinterpret_cast<const sPair*>(r);
        xs.push_back(number_parts(p->_first).rp);
        ys.push_back(number_parts(p->_second).rp);
        *run.any_point = true;
      }
    } else if (r->type == Err) {
      if (*run.first_error == nullptr) *run.first_error = r;
      r = reinterpret_cast<Anyval*>(&GapPair);
    } else {
      return error_value(ctx->gc, keys::UNKNOWN_PLOT_ERROR, 0, 0);
    }
    const auto* p = reinterpret_cast<const sPair*>(r);
    StorePlotPoint(number_parts(p->_first), number_parts(p->_second), run, m);
  }
  if (xs.empty()) return nullptr;
  double* info = run.ws->info;
  const auto robust = [&](std::vector<double>& sample_values, int low_slot, int high_slot) -> Anyval* {
    double lower = info[low_slot];
    double upper = info[high_slot];
    const int code = RobustRangeOf(ctx, sample_values.data(), lower, upper,
                                   static_cast<int64_t>(sample_values.size()));
    if (code == kInterrupted) return interrupted();
    if (code != kDone) return error_value(ctx->gc, keys::UNKNOWN_PLOT_ERROR, 0, 0);
    // The band only leaves out a few stray samples (a pole's); a curve whose values run far
    // from the bulk (a growing exponential) keeps its whole range on the axis.
    if (OutsideShare(sample_values, lower, upper) <= kStraySampleShare) {
      info[low_slot] = lower;
      info[high_slot] = upper;
    }
    return nullptr;
  };
  if (limits.robust_y)
    if (Anyval* e = robust(ys, kQuickLowY, kQuickHighY)) return e;
  if (limits.robust_x)
    if (Anyval* e = robust(xs, kQuickLowX, kQuickHighX)) return e;
  return nullptr;
}

}  // namespace plot
