// Ranged traces: one point for every combination of the range variables.
#include <cmath>
#include <algorithm>
#include <cstring>

#include "traces.h"
#include "valuehelpers/engine_values.h"
#include "platform/fp_guard.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/constants.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace plot {

void RangeCounter::Init(double s, double n, double e) {
  start = s;
  end = e;
  next = n;
  current = s;
  index = 0;
  step = n - s;
  valid = false;
  // The division by a zero step faults, as the request's floating-point guard reports it.
  if (step == 0) throw_fp_fault(ts::FpFault::divbyzero);
  double t = (1e-5 * step + (e - s)) / step;
  if (t < 1e9) {
    t = t + 1;
    if (t > 0 && t < 2147483647) {
      count = static_cast<int32_t>(t);
      valid = true;
    }
  }
}

RangeCounter range_counter(const sRange* range) {
  RangeCounter c;
  c.Init(number_parts(range->_initial).rp, number_parts(range->_next).rp,
         number_parts(range->_final).rp);
  return c;
}

bool RangeOdometer::Advance() {
  for (size_t k = counters_.size(); k-- > 0;) {
    RangeCounter& c = counters_[k];
    ++c.index;
    if (c.index < c.count) {
      c.current = c.index * c.step + c.start;
      if (c.index == c.count - 1 &&
          ((c.step >= 0 && c.current > c.end) || (c.step < 0 && c.current < c.end)))
        c.current = c.end;
      return true;
    }
    c.current = c.start;
    c.index = 0;
  }
  return false;
}

Cons* RangeOdometer::MakeArguments() const {
  Cons* list = nullptr;
  for (size_t k = counters_.size(); k-- > 0;)
    list = Cons::mk(ctx_->gc, value_of(make_number(ctx_->gc, counters_[k].current, 0.0)), list);
  return list;
}

int64_t RangeOdometer::CombinationCount() const {
  int64_t product = 1;
  for (const RangeCounter& c : counters_) {
    if (!c.valid) return -1;
    product *= c.count;
    if (product > kPointBudget) return product;  // beyond the budget already; no overflow
  }
  return product;
}

namespace {

const sPair* description_of(const RangedTrace& trace) {
  const auto* pair = reinterpret_cast<const sPair*>(trace.description());
  return pair != nullptr && pair->type == APair ? pair : nullptr;
}

const sCons* ranges_of(const sPair* d) {
  if (d->_first == nullptr || d->_first->type != List) return nullptr;
  return reinterpret_cast<const sList*>(d->_first)->_list;
}

}  // namespace

int64_t RangedTraceEstimate(const RangedTrace& trace) {
  const sPair* d = description_of(trace);
  if (d == nullptr) return 0;
  int64_t product = 1;
  for (const sCons* c = ranges_of(d); c != nullptr; c = c->_tl) {
    if (c->_hd == nullptr || c->_hd->type != Rng) return 0;
  }
  for (const sCons* c = ranges_of(d); c != nullptr; c = c->_tl) {
    const RangeCounter counter = range_counter(reinterpret_cast<const sRange*>(c->_hd));
    if (!counter.valid) return -1;
    product *= counter.count;
    if (product > kPointBudget) return product;
  }
  return product;
}

Anyval* EvalRangedTrace(const TraceRun& run, const RangedTrace& trace) {
  XfnCallContext* ctx = run.ctx;
  const sPair* d = description_of(trace);
  if (d == nullptr) return error_value(ctx->gc, keys::UNEXPECTED_PLOT_ERROR, 0, 0);
  ts::gc_vector<RangeCounter> counters;
  for (const sCons* c = ranges_of(d); c != nullptr; c = c->_tl) {
    if (c->_hd != nullptr && c->_hd->type == Err) return static_cast<Anyval*>(c->_hd);
    if (c->_hd == nullptr || c->_hd->type != Rng)
      return error_value(ctx->gc, keys::UNEXPECTED_PLOT_ERROR, 0, 0);
    counters.push_back(range_counter(reinterpret_cast<const sRange*>(c->_hd)));
  }
  RangeOdometer odometer(ctx, std::move(counters));
  const int64_t total = odometer.CombinationCount();
  // Invalid counters and products beyond the budget never reach the buffer.
  if (total < 0 || total > kPointBudget) return error_value(ctx->gc, keys::TOO_MANY_POINTS, 0, 0);
  // The first combination is evaluated even when a range is empty.
  if (AllocTracePoints(ctx->gc, *run.ws, std::max<int64_t>(total, 1), run.trace) == nullptr)
    return error_value(ctx->gc, keys::TOO_MANY_POINTS, 0, 0);
  auto* f = static_cast<Anyval*>(d->_second);
  int64_t j = 0;
  do {
    Anyval* r = nullptr;
    if (eval_function(ctx, f, odometer.MakeArguments(), r) != 0)
      return reinterpret_cast<Anyval*>(sError_Interrupted);
    scalar_val x = GapNumber.data;
    scalar_val y = GapNumber.data;
    if (r->type == Err) {
      const auto* e = reinterpret_cast<const sError*>(r);
      if (e->description != nullptr && std::strcmp(e->description->data.val, keys::INTERRUPTED) == 0)
        return r;
      if (*run.first_error == nullptr) *run.first_error = r;
    } else if (r->type != APair) {
      return error_value(ctx->gc, keys::UNEXPECTED_PLOT_ERROR_CAPS, 0, 0);
    } else {
      const auto* p = reinterpret_cast<const sPair*>(r);
      const scalar_val px = number_parts(p->_first);
      const scalar_val py = number_parts(p->_second);
      const bool x_num = p->_first != nullptr && p->_first->type == Num;
      const bool y_num = p->_second != nullptr && p->_second->type == Num;
      if (x_num && y_num && px.ip == 0 && py.ip == 0) *run.any_point = true;
      if (p->_first != nullptr && p->_first->type == Mat)
        return error_value(ctx->gc, keys::NON_SCALAR_VALUE, kXSide, 0);
      if (p->_second != nullptr && p->_second->type == Mat)
        return error_value(ctx->gc, keys::NON_SCALAR_VALUE, kYSide, 0);
      if (x_num) x = px;
      if (y_num) y = py;
    }
    StorePlotPoint(x, y, run, j);
    ++j;
  } while (j < total && odometer.Advance());
  run.ws->table[static_cast<size_t>(run.trace)].count = static_cast<int32_t>(j);
  return nullptr;
}

}  // namespace plot
