// Vector traces: a point from two numbers, a polyline per column from two matrices.
#include <algorithm>
#include <cmath>
#include <limits>

#include "traces.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace plot {

namespace {

scalar_val element(const sMatrix* m, int64_t r, int64_t c) {
  const int64_t at = c * m->_anr + r;
  const double re = m->data.rvp ? m->data.rvp[at] : 0.0;
  // A nested value is no coordinate: it becomes a gap.
  if (is_embedded(re)) return {std::numeric_limits<double>::quiet_NaN(), 0.0};
  return {plain_number(re), m->data.ivp ? m->data.ivp[at] : 0.0};
}

struct Sides {
  Anyval* x = nullptr;
  Anyval* y = nullptr;
  Anyval* error = nullptr;  // the failing side's error, located
};

Sides evaluate_sides(XfnCallContext* ctx, const VectorTrace& trace, bool located) {
  Sides s;
  const auto* pair = reinterpret_cast<const sPair*>(trace.description());
  if (pair == nullptr || pair->type != APair) {
    s.error = error_value(ctx->gc, keys::NON_SCALAR_VALUE, kXSide, 0);
    return s;
  }
  if (eval_function(ctx, static_cast<Anyval*>(pair->_first), nullptr, s.x) != 0) {
    s.error = reinterpret_cast<Anyval*>(sError_Interrupted);
    return s;
  }
  if (s.x->type == Err) {
    s.error = located ? error_value(ctx->gc, reinterpret_cast<sError*>(static_cast<sAnyval*>(s.x))->description->data.val, kXSide, 0)
                      : s.x;
    return s;
  }
  if (eval_function(ctx, static_cast<Anyval*>(pair->_second), nullptr, s.y) != 0) {
    s.error = reinterpret_cast<Anyval*>(sError_Interrupted);
    return s;
  }
  if (s.y->type == Err)
    s.error = located ? error_value(ctx->gc, reinterpret_cast<sError*>(static_cast<sAnyval*>(s.y))->description->data.val, kYSide, 0)
                      : s.y;
  return s;
}

bool is_matrix(const sAnyval* v) { return v->type == Mat; }

}  // namespace

int64_t VectorTraceEstimate(XfnCallContext* ctx, const VectorTrace& trace) {
  const Sides s = evaluate_sides(ctx, trace, false);
  if (s.error != nullptr) return 0;
  if (is_matrix(s.x) && is_matrix(s.y)) {
    const auto* x = reinterpret_cast<const sMatrix*>(s.x);
    const auto* y = reinterpret_cast<const sMatrix*>(s.y);
    return int64_t{std::min(x->data.dims[0], y->data.dims[0])} *
           std::min(x->data.dims[1], y->data.dims[1]);
  }
  if (is_matrix(s.x)) {
    const auto* x = reinterpret_cast<const sMatrix*>(s.x);
    return int64_t{x->data.dims[0]} * x->data.dims[1];
  }
  return 1;
}

Anyval* EvalVectorTrace(const TraceRun& run, const VectorTrace& trace) {
  XfnCallContext* ctx = run.ctx;
  const Sides s = evaluate_sides(ctx, trace, true);
  if (s.error != nullptr) return s.error;
  if (s.x->type == Num && s.y->type == Num) {
    if (AllocTracePoints(ctx->gc, *run.ws, 1, run.trace) == nullptr)
      return error_value(ctx->gc, keys::TOO_MANY_POINTS, 0, 0);
    StorePlotPoint(number_parts(s.x), number_parts(s.y), run, 0);
    StorePlotPoint(GapNumber.data, GapNumber.data, run, 1);
    return nullptr;
  }
  if (!is_matrix(s.x)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, kYSide, 0);
  if (!is_matrix(s.y)) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, kXSide, 0);
  const auto* x = reinterpret_cast<const sMatrix*>(s.x);
  const auto* y = reinterpret_cast<const sMatrix*>(s.y);
  const int64_t R = std::min(x->data.dims[0], y->data.dims[0]);
  const int64_t C = y->data.dims[1];
  const int64_t xcols = x->data.dims[1];
  if (R < 0 || C < 0 || xcols < 1) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, kXSide, 0);
  // The buffer holds R + 1 points a column (the column's closing gap) but reports them all.
  if (AllocTracePoints(ctx->gc, *run.ws, (R + 1) * C, run.trace) == nullptr)
    return error_value(ctx->gc, keys::TOO_MANY_POINTS, 0, 0);
  for (int64_t c = 0; c < C; ++c) {
    const int64_t cx = std::min(c, xcols - 1);
    for (int64_t r = 0; r < R; ++r) {
      const scalar_val xv = element(x, r, cx);
      const scalar_val yv = element(y, r, c);
      if (xv.ip == 0 && yv.ip == 0) *run.any_point = true;
      StorePlotPoint(xv, yv, run, c * (R + 1) + r);
    }
    StorePlotPoint(GapNumber.data, GapNumber.data, run, c * (R + 1) + R);
    if (ctx->callback->ContinuingAction(1) == 1) return reinterpret_cast<Anyval*>(sError_Interrupted);
  }
  return nullptr;
}

}  // namespace plot
