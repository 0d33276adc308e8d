// "-DoPlot": samples every trace of a 2-D graph, chooses the axis limits and answers the
// trace column.
#include <array>
#include <cmath>
#include <new>

#include "autoscale.h"
#include "plot/plot.h"
#include "robust_range.h"
#include "traces.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace plot {
namespace {

// Locations of the four limits: ErrorNode(4, 1|2, 1, 1, 1|2).
constexpr int kYUpperAt = 85;
constexpr int kYLowerAt = 149;
constexpr int kXUpperAt = 86;
constexpr int kXLowerAt = 150;

using Args = std::array<Anyval*, 26>;  // 1-based

bool is_set(const sAnyval* v) {
  if (v == nullptr || v->type != Num) return false;
  const scalar_val z = number_parts(v);
  return z.rp == 1 && z.ip == 0;
}

double marker(const sAnyval* v) { return v != nullptr && v->type == Num ? number_parts(v).rp : kUnset; }

// The limit's value, kUnset when free; an error value ends the call.
Anyval* limit(XfnCallContext* ctx, Anyval* lambda, bool free, int location, double& out) {
  out = kUnset;
  if (free) return nullptr;
  Anyval* v = nullptr;
  if (eval_function(ctx, lambda, nullptr, v) != 0) return reinterpret_cast<Anyval*>(sError_Interrupted);
  if (v->type == Err) {
    const auto* e = reinterpret_cast<const sError*>(v);
    return error_value(ctx->gc, e->description ? e->description->data.val : keys::UNKNOWN_ERROR, location, 0);
  }
  if (v->type != Num) return error_value(ctx->gc, keys::NON_SCALAR_VALUE, location, 0);
  out = number_parts(v).rp;
  return nullptr;
}

const sCons* items_of(const sAnyval* list) {
  return list != nullptr && list->type == List ? reinterpret_cast<const sList*>(list)->_list : nullptr;
}

bool widen_flag(const sAnyval* list, int i) {
  const sCons* c = items_of(list);
  const int length = list_length(c);
  if (length == 0) return false;
  for (int k = std::min(i, length - 1); k > 0; --k) c = c->_tl;
  return is_set(c->_hd);
}

// A nested matrix over `plane`, marked shared.
double nested(aMatrix* m) {
  m->_flags |= MATRIX_SHARED;
  ++m->_copy_on_write_info;
  return make_embedded(reinterpret_cast<sAnyval*>(m));
}

Anyval* answer(XfnCallContext* ctx, PlotWorkingSet& ws, int n) {
  ItsAllocator* gc = ctx->gc;
  aMatrix* column = aMatrix::mk(gc, n + 2, 1, nullptr, nullptr);
  aMatrix* info = aMatrix::mk(gc, 1, kInfoSlots, ws.info, nullptr, kInfoSlots * 8);
  info->_flags |= MATRIX_HAS_EMBEDDED;
  column->data.rvp[0] = nested(info);
  aMatrix* marks = aMatrix::mk(gc, n, 1, nullptr, nullptr);
  for (int i = 0; i < n; ++i) marks->data.rvp[i] = ws.table[static_cast<size_t>(i)].quick ? 1.0 : 0.0;
  column->data.rvp[1] = nested(marks);
  for (int i = 0; i < n; ++i) {
    const TraceEntry& e = ws.table[static_cast<size_t>(i)];
    aMatrix* points = e.points != nullptr
                          ? aMatrix::mk(gc, 2 * e.count, 1, e.points, nullptr,
                                        static_cast<unsigned>(2 * (int64_t{e.count} + 1) * 8))
                          : aMatrix::mk(gc, 0, 1, nullptr, nullptr);
    column->data.rvp[n + 1 - i] = nested(points);
  }
  column->_flags |= MATRIX_HAS_EMBEDDED;
  return reinterpret_cast<Anyval*>(column);
}

Anyval* do_plot(XfnCallContext* ctx, const Args& a) {
  ItsAllocator* gc = ctx->gc;
  const int n = list_length(items_of(a[17]));
  if (n > kMaxTraces) return error_value(gc, keys::TOO_MANY_TRACES, 0, 0);

  const bool polar = is_set(a[21]);
  const bool x_log = is_set(polar ? a[20] : a[19]);
  const bool y_log = is_set(polar ? a[19] : a[20]);
  const bool y_scaling = is_set(a[22]);
  const bool robust_x = is_set(a[23]);
  const bool robust_y = is_set(a[24]);
  const double markers[4] = {marker(a[10]), marker(a[9]), marker(a[11]), marker(a[12])};
  const bool y_upper_free = is_set(a[8]) || is_set(a[16]);
  const bool y_lower_free = is_set(a[7]) || is_set(a[15]);
  const bool x_upper_free = is_set(a[6]) || is_set(a[14]);
  const bool x_lower_free = is_set(a[5]) || is_set(a[13]);
  const bool no_eval = a[25] != nullptr && a[25]->type == Num && number_parts(a[25]).rp != 0;

  std::unique_ptr<PlotWorkingSet> ws = InitPlotWorkingSet(gc, n);
  if (!ws) return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  InitPlotInfo(ws->info, ws->trace0_counter);

  double y_upper = kUnset, y_lower = kUnset, x_upper = kUnset, x_lower = kUnset;
  if (Anyval* e = limit(ctx, a[1], y_upper_free, kYUpperAt, y_upper)) return e;
  if (Anyval* e = limit(ctx, a[2], y_lower_free, kYLowerAt, y_lower)) return e;
  if (Anyval* e = limit(ctx, a[3], x_upper_free, kXUpperAt, x_upper)) return e;
  if (Anyval* e = limit(ctx, a[4], x_lower_free, kXLowerAt, x_lower)) return e;

  ws->table.assign(static_cast<size_t>(n), TraceEntry{});

  // The point budget, checked before anything is sampled.
  int64_t total = 0;
  const sCons* item = items_of(a[17]);
  for (int i = 0; i < n && total <= kPointBudget; ++i, item = item->_tl) {
    const auto trace = make_trace(item->_hd);
    if (!trace) continue;
    if (trace->AsQuickPlotTrace()) {
      total += kQuickPlotSamples;
    } else if (RangedTrace* r = trace->AsRangedTrace()) {
      const int64_t count = RangedTraceEstimate(*r);
      total += count < 0 ? kPointBudget + 1 : count;
    } else if (VectorTrace* v = trace->AsVectorTrace()) {
      total += VectorTraceEstimate(ctx, *v);
    }
  }
  if (total > kPointBudget) return error_value(gc, keys::TOO_MANY_POINTS, 0, 0);

  bool any_point = false;
  Anyval* first_error = nullptr;
  int recognised = 0;
  item = items_of(a[17]);
  for (int i = 0; i < n; ++i, item = item->_tl) {
    const auto trace = make_trace(item->_hd);
    if (!trace) continue;
    ++recognised;
    const TraceRun run{ctx, ws.get(), y_log, x_log, polar, i, &any_point, &first_error};
    Anyval* label = reinterpret_cast<Anyval*>(&UnsetNumber);
    Anyval* error = nullptr;
    if (RangedTrace* r = trace->AsRangedTrace()) {
      if (!no_eval) error = EvalRangedTrace(run, *r);
    } else if (VectorTrace* v = trace->AsVectorTrace()) {
      if (!no_eval) error = EvalVectorTrace(run, *v);
    } else if (QuickPlotTrace* q = trace->AsQuickPlotTrace()) {
      ws->table[static_cast<size_t>(i)].quick = true;
      if (!no_eval)
        error = EvalQuickPlotTrace(run, *q, {x_upper, x_lower, robust_x, robust_y, widen_flag(a[18], i)});
      const auto* d = reinterpret_cast<const sPair*>(q->description());
      label = nullptr;
      if (d != nullptr && d->type == APair && d->_second != nullptr &&
          (d->_second->type == Lam || d->_second->type == Fun)) {
        const sCons* bvs = reinterpret_cast<const sLambda*>(d->_second)->_bvs;
        if (bvs != nullptr) label = static_cast<Anyval*>(bvs->_hd);
      }
      if (label == nullptr) label = reinterpret_cast<Anyval*>(&UnsetNumber);
    }
    if (error != nullptr) return error;
    ws->labels = Cons::mk(gc, label, ws->labels);
  }
  if (recognised == 0) return error_value(gc, keys::UNRECOGNIZED_TRACE_TYPE, 0, 0);
  if (!any_point && !no_eval)
    return first_error != nullptr ? first_error : error_value(gc, keys::CANT_PLOT_ANY_POINTS, 0, 0);

  const AxisRequest axes{y_lower_free, y_upper_free, x_lower_free, x_upper_free, y_upper, y_lower,
                         x_upper,      x_lower,      y_log,        x_log,        polar,   y_scaling};
  const int code = AutoscaleAxes(ctx, axes, *ws);
  if (code == kInterrupted) return reinterpret_cast<Anyval*>(sError_Interrupted);
  if (code != kDone) return error_value(gc, keys::UNKNOWN_PLOT_ERROR, 0, 0);

  double* info = ws->info;
  for (int k = 0; k < 4; ++k) info[29 + k] = markers[k];
  if (x_upper != kUnset) info[kAxisHighX] = x_upper;
  if (x_lower != kUnset) info[kAxisLowX] = x_lower;
  if (y_upper != kUnset) info[kAxisHighY] = y_upper;
  if (y_lower != kUnset) info[kAxisLowY] = y_lower;
  info[kCountA] = ws->count_a;
  info[kCountB] = ws->count_b;
  info[kLabels] = make_embedded(reinterpret_cast<sAnyval*>(aList::mk(gc, ws->labels, 0)));
  return answer(ctx, *ws, n);
}

}  // namespace
}  // namespace plot

Anyval* DoPlot(XfnCallContext* ctx, Anyval* a1, Anyval* a2, Anyval* a3, Anyval* a4, Anyval* a5,
               Anyval* a6, Anyval* a7, Anyval* a8, Anyval* a9, Anyval* a10, Anyval* a11,
               Anyval* a12, Anyval* a13, Anyval* a14, Anyval* a15, Anyval* a16, Anyval* a17,
               Anyval* a18, Anyval* a19, Anyval* a20, Anyval* a21, Anyval* a22, Anyval* a23,
               Anyval* a24, Anyval* a25) {
  const plot::Args args{nullptr, a1,  a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12,
                        a13,     a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25};
  try {
    return guarded_entry(ctx, [&] { return plot::do_plot(ctx, args); });
  } catch (const std::bad_alloc&) {
    return reinterpret_cast<Anyval*>(sError_OutOfMemory);
  }
}

Anyval* mkPair_entry(XfnCallContext* ctx, Anyval* first, Anyval* second) {
  return reinterpret_cast<Anyval*>(aPair::mk(ctx->gc, first, second));
}

namespace {
constinit sPair MakeTracePointResult{APair, nullptr, nullptr};
}  // namespace

Anyval* MakeTracePoint_entry(XfnCallContext*, int32_t count, Anyval** args) {
  // Fewer than two arguments leave the missing elements null.
  MakeTracePointResult._first = count > 0 ? args[0] : nullptr;
  MakeTracePointResult._second = count > 1 ? args[1] : nullptr;
  return reinterpret_cast<Anyval*>(&MakeTracePointResult);
}
