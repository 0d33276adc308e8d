// "-range_loop": a definition subscripted by range variables runs its compiled body once for
// every combination of range values, passing the target matrices from step to step. A column
// over one range whose right side has a whole-range form is filled from one call of that form
// once two steps have shown what the element steps make of the target.
// "-BogusArraySelect" picks the candidate value of the current step; "-ExtendMatrix" grows a
// matrix so that an index exists.
#include "range_loop.h"

#include <cmath>
#include <cstring>

#include "entries.h"
#include "gcext/gc_containers.h"
#include "pack_values.h"
#include "value_utilities.h"
#include "valuehelpers/range_values.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valueops/engine_support.h"
#include "valuetemplates/pattern_matcher.h"


namespace cengxfn {

namespace {

constexpr int LARGEST_DIMENSION = 16000000;

ts::gc_vector<Anyval*>& last_result_cell() {
  static auto* cell = new ts::gc_vector<Anyval*>(1, nullptr);
  return *cell;
}

bool is_matrix_target(const sAnyval* v) {
  return is_kind(v, Mat) || (is_kind(v, UnitedValue) && is_kind(as<sPair>(v)->_first, Mat));
}

// The value a target fills: its first element when it is (x (subscripts)), else itself.
Anyval* target_value(Anyval* target) {
  Anyval* x = nullptr;
  Anyval* subscripts = nullptr;
  return anyval_matches(target, "(%a %l)", &x, &subscripts) ? x : target;
}

// The number of rows or columns a subscript needs. None (0) for a subscript below the origin:
// a constant subscript arrives as 0, and the body grows the target to the element it sets.
int needed(const sAnyval* subscript, int origin) {
  const int64_t n = int64_t{largest_subscript_index(subscript)} + 1 - origin;
  if (n > LARGEST_DIMENSION) throw keys::INDEX_OUT_OF_BOUNDS;
  return n < 0 ? 0 : static_cast<int>(n);
}

// The target as the loop fills it: the united value of its unit and a matrix that holds
// every element its subscripts reach.
Anyval* prepare_target(ItsAllocator* gc, Anyval* target, int origin) {
  Anyval* x = nullptr;
  Anyval* subscripts = nullptr;
  if (!anyval_matches(target, "(%a %l)", &x, &subscripts)) throw keys::RANGE_LOOP_ERROR;
  const sCons* s = cells_of(subscripts);
  if (s == nullptr || (s->_tl != nullptr && s->_tl->_tl != nullptr)) throw keys::RANGE_LOOP_ERROR;
  const int rows = needed(s->_hd, origin);
  const int cols = s->_tl != nullptr ? needed(s->_tl->_hd, origin) : 1;
  Anyval* unit = nullptr;
  Anyval* matrix = nullptr;
  if (is_matrix_target(x)) {
    const bool united = is_kind(x, UnitedValue);
    unit = united ? static_cast<Anyval*>(as<sPair>(x)->_second) : value_of(sUnitZero);
    auto* m = as<aMatrix>(united ? as<sPair>(x)->_first : x);
    m->_flags |= MATRIX_SHARED;
    if (m->rows() < rows || m->cols() < cols) {
      m = aMatrix::cp(gc, m, false);
      if (!ResizeMatrix(gc, m, std::max(rows, m->rows()) - 1, std::max(cols, m->cols()) - 1))
        throw keys::NO_MATRIX_SPACE;
    }
    matrix = value_of(m);
  } else {
    unit = delayed_dimensionless_unit();
    matrix = int64_t{rows} * cols > 1 ? value_of(aMatrix::mk(gc, rows, cols, nullptr, nullptr)) : x;
  }
  return value_of(aUnitedValue::mk(gc, unit, matrix));
}

// The ORIGIN as a whole number; "illegal ORIGIN" for a complex number or another kind.
int origin_of(const sAnyval* origin) {
  if (is_kind(origin, Num) && imag_part(origin) != 0.0) throw keys::ILLEGAL_ORIGIN;
  if (!is_kind(origin, Num) && !is_kind(origin, BigComplex) && !is_kind(origin, SymExpr))
    throw keys::ILLEGAL_ORIGIN;
  return whole_number(origin);
}

// One run of the loop: the body, the targets it passes on and the range values of the step.
class NestedLoop {
 public:
  NestedLoop(XfnCallContext* ctx, sLambda* body, sLambda* whole, int origin,
             const ts::gc_vector<Anyval*>& fixed)
      : ctx_(ctx), body_(body), whole_(whole), origin_(origin), fixed_(fixed) {}

  // The working targets after every step over the ranges from `range` on.
  Anyval* run(const ts::gc_vector<Anyval*>& targets, const sCons* range) {
    if (range == nullptr) return step(targets);
    Anyval* r = static_cast<Anyval*>(range->_hd);
    Anyval* unit = nullptr;
    if (is_kind(r, UnitedValue) && is_kind(as<sPair>(r)->_first, Rng)) {
      unit = static_cast<Anyval*>(as<sPair>(r)->_second);
      if (!has_dimension(unit)) unit = nullptr;
      r = static_cast<Anyval*>(as<sPair>(r)->_first);
    }
    if (!is_kind(r, Rng)) {
      values_.push_back(r);
      Anyval* result = run(targets, range->_tl);
      values_.pop_back();
      return checked(result, targets.size());
    }
    const int32_t n = range_element_count(r);
    double x = range_bound_value(as<sRange>(r)->_initial);
    const double step_size = range_bound_value(as<sRange>(r)->_next) - x;
    ts::gc_vector<Anyval*> current = targets;
    Anyval* result = list_of(ctx_->gc, chain_of(current));  // a range without values
    const bool whole = whole_ != nullptr && unit == nullptr && values_.empty() && range->_tl == nullptr &&
                       targets.size() == 1;
    Anyval* after_first = nullptr;
    for (int32_t k = 0; k < n; ++k, x += step_size) {
      Anyval* value = number(ctx_->gc, x);
      if (unit != nullptr) value = value_of(aUnitedValue::mk(ctx_->gc, unit, value));
      values_.push_back(value);
      result = run(current, range->_tl);
      values_.pop_back();
      if (stopped_ != nullptr) return result;
      result = checked(result, current.size());
      current = elements(result);
      if (!whole || k > 1) continue;
      if (k == 0) after_first = current[0];
      else if (fill_rest(after_first, current[0], range_bound_value(as<sRange>(r)->_initial), step_size, n))
        return result;
    }
    return result;
  }

  // The value that ended the loop early (the engine's answer when the body stopped), or null.
  Anyval* stopped() const { return stopped_; }

 private:
  static bool has_dimension(const sAnyval* unit) {
    if (!is_kind(unit, Unit)) return false;
    for (double p : as<sUnit>(unit)->_powers.dims)
      if (p != 0.0) return true;
    return false;
  }

  // The real column of a target (a column, or a unit and a column) that the steps write in
  // place, or null.
  static sMatrix* plain_column(const Anyval* target, const Anyval** unit) {
    *unit = nullptr;
    if (is_kind(target, UnitedValue)) {
      *unit = static_cast<const Anyval*>(as<sPair>(target)->_second);
      target = static_cast<const Anyval*>(as<sPair>(target)->_first);
    }
    if (!is_kind(target, Mat)) return nullptr;
    auto* m = const_cast<sMatrix*>(as<sMatrix>(target));
    const bool plain = m->data.dims[1] == 1 && m->data.rvp != nullptr && m->data.ivp == nullptr &&
                       (m->_flags & MATRIX_HAS_EMBEDDED) == 0;
    return plain ? m : nullptr;
  }

  // After the first two steps over a range of n values: the other elements written from one
  // call of the whole-range form, when both steps wrote the same real column in place with the
  // same unit, every value of the range is an index within that column, and the form's answers
  // for the first two values are those of the steps to the bit. False leaves the rest to the
  // steps (nothing written).
  bool fill_rest(const Anyval* first, const Anyval* second, double initial, double step_size, int32_t n) {
    const Anyval *unit0 = nullptr, *unit1 = nullptr;
    sMatrix* m = plain_column(first, &unit0);
    if (m == nullptr || plain_column(second, &unit1) != m || unit0 != unit1 || n < 3) return false;
    ItsAllocator* gc = ctx_->gc;
    aMatrix* values = aMatrix::mk(gc, n, 1, nullptr, nullptr);
    double x = initial;
    for (int32_t k = 0; k < n; ++k, x += step_size) {
      const double index = x - origin_;
      if (!(index >= 0 && index < m->data.dims[0]) || index != std::trunc(index)) return false;
      values->data.rvp[k] = x;
    }
    sAnyval* out = nullptr;
    const HRESULT hr =
        ctx_->callback->EvalLambdaByRef(whole_, Cons::mk(gc, value_of(values), nullptr), &out);
    if (hr != S_OK || !is_kind(out, Mat)) return false;
    const auto* answers = as<sMatrix>(out);
    if (answers->data.dims[0] != n || answers->data.dims[1] != 1 || answers->data.rvp == nullptr ||
        answers->data.ivp != nullptr || (answers->_flags & MATRIX_HAS_EMBEDDED) != 0)
      return false;
    const double* a = answers->data.rvp;
    for (int32_t k = 0; k < n; ++k)
      if (!std::isfinite(a[k])) return false;
    const double* in = values->data.rvp;
    double* column = m->data.rvp;
    for (int32_t k = 0; k < 2; ++k)
      if (std::memcmp(&a[k], &column[static_cast<int64_t>(in[k]) - origin_], sizeof(double)) != 0)
        return false;
    for (int32_t k = 2; k < n; ++k) column[static_cast<int64_t>(in[k]) - origin_] = a[k];
    range_loop_state().index += n - 2;
    return true;
  }

  static ts::gc_vector<Anyval*> elements(const Anyval* list) {
    ts::gc_vector<Anyval*> out;
    for (sCons* c = cells_of(list); c != nullptr; c = c->_tl) out.push_back(static_cast<Anyval*>(c->_hd));
    return out;
  }

  Cons* chain_of(const ts::gc_vector<Anyval*>& values, Cons* tail = nullptr) const {
    for (auto it = values.rbegin(); it != values.rend(); ++it) tail = Cons::mk(ctx_->gc, *it, tail);
    return tail;
  }

  // A step's result must list as many targets as were passed in.
  Anyval* checked(Anyval* result, size_t count) const {
    if (stopped_ != nullptr) return result;
    if (is_kind(result, List) && static_cast<size_t>(list_length(cells_of(result))) == count)
      return result;
    if (is_kind(result, Err)) throw as<aError>(result);
    throw keys::RANGE_LOOP_ERROR;
  }

  // The body at one combination of range values: (targets, inputs, range values).
  Anyval* step(const ts::gc_vector<Anyval*>& targets) {
    ts::gc_vector<Anyval*> inputs;
    for (size_t p = 0; p < targets.size(); ++p)
      inputs.push_back(!fixed_.empty() && fixed_[p] != nullptr ? fixed_[p] : targets[p]);
    Cons* args = chain_of(targets, chain_of(inputs, chain_of(values_)));
    sAnyval* out = nullptr;
    if (ctx_->callback == nullptr) throw keys::BAD_RANGE_LOOP;
    const HRESULT hr = ctx_->callback->EvalLambdaByRef(body_, args, &out);
    if (range_loop_state().finished) {
      // A selection past the candidates ended the step, however the engine reports it.
      stopped_ = out != nullptr && !is_kind(out, Err) ? static_cast<Anyval*>(out)
                                                       : value_of(sComplexZero);
      return stopped_;
    }
    if (hr == S_OK) {
      if (is_kind(out, Err)) throw as<aError>(out);
      ++range_loop_state().index;
      set_last_step_result(static_cast<Anyval*>(out));
      return static_cast<Anyval*>(out);
    }
    if (is_kind(out, Err)) throw as<sError>(out)->description->data.val;
    // The body was stopped (a selection past the candidates): the loop ends here.
    stopped_ = out != nullptr ? static_cast<Anyval*>(out) : value_of(sComplexZero);
    return stopped_;
  }

  XfnCallContext* ctx_;
  sLambda* body_;
  sLambda* whole_;  // the right side over the whole range, or null
  int origin_;
  const ts::gc_vector<Anyval*>& fixed_;
  ts::gc_vector<Anyval*> values_;
  Anyval* stopped_ = nullptr;
};

}  // namespace

RangeLoopState& range_loop_state() {
  static RangeLoopState state;
  return state;
}

Anyval* last_step_result() { return last_result_cell()[0]; }
void set_last_step_result(Anyval* value) { last_result_cell()[0] = value; }

void reset_range_loop_state() {
  range_loop_state() = RangeLoopState{};
  set_last_step_result(nullptr);
}

Anyval* range_loop(XfnCallContext* ctx, Anyval* targets, Anyval* extras, Anyval* ranges,
                   Anyval* body, Anyval* origin, Anyval* whole) {
  return guarded(ctx, [&]() -> Anyval* {
    ItsAllocator* gc = ctx->gc;
    if (!is_kind(targets, List) || !is_kind(extras, List)) throw keys::BAD_RANGE_LOOP;
    ts::gc_vector<Anyval*> fixed;
    bool any_fixed = false;
    for (sCons* c = cells_of(targets); c != nullptr; c = c->_tl)
      fixed.push_back(target_value(static_cast<Anyval*>(c->_hd)));
    for (sCons* c = cells_of(extras); c != nullptr; c = c->_tl) fixed.push_back(static_cast<Anyval*>(c->_hd));
    for (Anyval*& v : fixed) {
      if (is_matrix_target(v)) v = nullptr;
      any_fixed = any_fixed || v != nullptr;
    }
    if (!any_fixed) fixed.clear();

    const int o = origin_of(origin);
    ts::gc_vector<Anyval*> working;
    for (sCons* c = cells_of(targets); c != nullptr; c = c->_tl)
      working.push_back(prepare_target(gc, static_cast<Anyval*>(c->_hd), o));
    for (sCons* c = cells_of(extras); c != nullptr; c = c->_tl) working.push_back(static_cast<Anyval*>(c->_hd));
    if (!is_kind(ranges, List) || !is_kind(body, Lam)) throw keys::BAD_RANGE_LOOP;

    RangeLoopState& state = range_loop_state();
    const RangeLoopState outer = state;
    Anyval* outer_last = last_step_result();
    state = RangeLoopState{0, false};
    set_last_step_result(nullptr);
    struct Restore {
      RangeLoopState& state;
      const RangeLoopState& outer;
      Anyval* outer_last;
      ~Restore() {
        state = outer;
        set_last_step_result(outer_last);
      }
    } restore{state, outer, outer_last};

    sLambda* whole_form = is_kind(whole, Lam) && ctx->callback != nullptr ? as<sLambda>(whole) : nullptr;
    NestedLoop loop(ctx, as<sLambda>(body), whole_form, o, fixed);
    Anyval* result = loop.run(working, cells_of(ranges));
    Anyval* last = last_step_result();
    if (state.finished && last != nullptr) return last;
    return loop.stopped() != nullptr ? loop.stopped() : result;
  });
}

Anyval* extend_matrix(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded(ctx, [&]() -> Anyval* {
    if (count < 2 || !is_kind(args[0], Mat)) return count > 0 ? args[0] : value_of(sComplexZero);
    auto* m = as<aMatrix>(args[0]);
    const double i = std::trunc(range_bound_value(args[1]));
    if (i < 0.0) return args[0];
    if (i > 2147483646.0) throw keys::NO_MATRIX_SPACE_ARG[1];
    if (i >= m->rows() || m->cols() == 0) {
      if (!ResizeMatrix(ctx->gc, m, static_cast<int>(i), 0)) throw keys::NO_MATRIX_SPACE_ARG[1];
    }
    return args[0];
  });
}

}  // namespace cengxfn

Anyval* BogusArraySelect(XfnCallContext*, int32_t count, Anyval** args) {
  cengxfn::RangeLoopState& state = cengxfn::range_loop_state();
  if (state.index >= 0 && state.index < count) return args[state.index];
  state.finished = true;
  Anyval* last = cengxfn::last_step_result();
  // Ends the step: the engine carries the thrown value back to the running loop.
  throw last != nullptr ? last : value_of(sComplexZero);
}
