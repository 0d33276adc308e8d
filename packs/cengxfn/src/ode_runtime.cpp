// The run time of differential-equation solve blocks: "-de_solve" turns the block's
// conditions into an initial-value problem (shooting for the missing initial values when
// conditions are given at two points) and calls a solver of the differential-equation pack
// by name; "-de_interp" turns the solver's table into an interpolating function. Both build
// core-language calls from templates, compile and evaluate them through the engine.
#include <utility>

#include "cengxfn/compile.h"
#include "entries.h"
#include "ode_conditions.h"
#include "pack_values.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valuetemplates/template_reader.h"


namespace cengxfn {

namespace {

constexpr const char* SOLVERS[] = {"rkfixed", "Rkadapt", "Radau"};
constexpr const char* FITS[] = {"cspline", "lspline", "pspline", "regress", "loess"};

template <size_t N>
const char* name_at(const char* const (&names)[N], int index) {
  // Indexes without a name leave the call without a function: refused as a malformed block.
  if (index < 0 || static_cast<size_t>(index) >= N) throw keys::ODE_BAD_BLOCK;
  return names[index];
}

// The value of the compiled form, evaluated through the engine.
Anyval* run(XfnCallContext* ctx, Anyval* form) {
  return Evaluate(ctx, Compile(ctx, nullptr, form));
}

// A column of the values: numbers as elements, anything else (expressions) embedded.
Anyval* column_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& rows) {
  const int n = static_cast<int>(rows.size());
  aMatrix* m = aMatrix::mk(gc, n, 1, nullptr, nullptr);
  for (int i = 0; i < n; ++i) {
    Anyval* v = rows[static_cast<size_t>(i)];
    if (is_kind(v, Num)) {
      m->data.rvp[i] = real_part(v);
      if (imag_part(v) != 0.0) {
        if (m->data.ivp == nullptr) m->data.ivp = aMatrix::mkDbl(gc, n);
        m->data.ivp[i] = imag_part(v);
      }
    } else {
      m->data.rvp[i] = make_embedded(v);
      m->_flags |= MATRIX_HAS_EMBEDDED;
    }
  }
  return value_of(m);
}

// The elements of a matrix in column order, each as a value (embedded values as they are).
ts::gc_vector<Anyval*> elements_of(ItsAllocator* gc, const sMatrix* m) {
  ts::gc_vector<Anyval*> out;
  for (int j = 0; j < m->data.dims[1]; ++j) {
    for (int i = 0; i < m->data.dims[0]; ++i) {
      const int64_t k = i + static_cast<int64_t>(m->_anr) * j;
      const double re = m->data.rvp != nullptr ? m->data.rvp[k] : 0.0;
      if (sAnyval* e = embedded_value(re)) {
        out.push_back(static_cast<Anyval*>(e));
      } else {
        out.push_back(number(gc, plain_number(re), m->data.ivp != nullptr ? m->data.ivp[k] : 0.0));
      }
    }
  }
  return out;
}

// The missing initial values of a boundary-value problem by shooting (sbval): the initial
// vector with the given values at their orders and the values found elsewhere.
ts::gc_vector<Anyval*> shoot(XfnCallContext* ctx, const OdeGroup& start, const OdeGroup& end,
                             Anyval* derivatives) {
  ItsAllocator* gc = ctx->gc;
  const size_t size = start.pairs.size() + end.pairs.size();
  ts::gc_vector<Anyval*> load;
  int unknown = 0;
  auto given = start.pairs.begin();
  for (size_t i = 0; i < size; ++i) {
    if (given != start.pairs.end() && whole_number(given->order) == static_cast<int>(i)) {
      load.push_back((given++)->value);
    } else {
      load.push_back(anyval_format(gc, "(-SUBSCRIPT v ((-plus %n ORIGIN)))", unknown++));
    }
  }
  ts::gc_vector<Anyval*> score;
  for (const OdePair& pair : end.pairs)
    score.push_back(anyval_format(gc, "(-sub (-SUBSCRIPT y ((-plus %a ORIGIN))) %a)", pair.order,
                                  pair.value));
  ts::gc_vector<Anyval*> guess(end.pairs.size(), value_of(sComplexZero));
  Anyval* found = run(ctx, anyval_format(gc, "(sbval %m %a %a %a (-lambda (x1 v) %m) (-lambda (x2 y) %m))",
                                         column_of(gc, guess), start.point, end.point,
                                         derivatives, column_of(gc, load), column_of(gc, score)));
  if (!is_kind(found, Mat)) throw keys::ODE_COULD_NOT_FIND_INIT_COND;
  const ts::gc_vector<Anyval*> missing = elements_of(gc, as<sMatrix>(found));

  ts::gc_vector<Anyval*> rows;
  size_t next_missing = 0;
  given = start.pairs.begin();
  for (size_t i = 0; i < size; ++i) {
    if (given != start.pairs.end() && whole_number(given->order) == static_cast<int>(i)) {
      rows.push_back((given++)->value);
    } else {
      if (next_missing >= missing.size()) throw keys::ODE_COULD_NOT_FIND_INIT_COND;
      rows.push_back(missing[next_missing++]);
    }
  }
  return rows;
}

}  // namespace

Anyval* de_solve(XfnCallContext* ctx, Anyval* conditions, Anyval* end, Anyval* count,
                 Anyval* derivatives, Anyval* method) {
  return guarded(ctx, [&]() -> Anyval* {
    ItsAllocator* gc = ctx->gc;
    const int method_index = whole_number(method);
    const OdeGroups groups = group_conditions(conditions);
    if (groups.size() > 2) throw keys::ODE_TOO_MANY_POINTS;
    if (groups.empty()) throw keys::ODE_NO_POINTS;
    const OdeGroup& start = groups.front();
    const ts::gc_vector<Anyval*> initial = groups.size() == 1
                                               ? initial_values(start)
                                               : shoot(ctx, start, groups.back(), derivatives);
    Anyval* points = is_kind(count, Num) && whole_number(count) != 0
                         ? count
                         : anyval_format(gc, "(trunc (-mult 10 (-abs (-sub %a %a))))", end,
                                         start.point);
    Anyval* solution = run(ctx, anyval_format(gc, "(%i %m %a %a %a %a)",
                                              name_at(SOLVERS, method_index),
                                              column_of(gc, initial), start.point, end, points,
                                              derivatives));
    if (!is_kind(solution, Mat) && !is_kind(solution, Err)) throw keys::ODE_NO_SOLN;
    return solution;
  });
}

Anyval* de_interp(XfnCallContext* ctx, Anyval* table, Anyval* fit) {
  return guarded(ctx, [&]() -> Anyval* {
    ItsAllocator* gc = ctx->gc;
    const int fit_index = whole_number(fit);
    if (!is_kind(table, Mat) || as<sMatrix>(table)->data.dims[0] < 1)
      throw keys::ODE_COULD_NOT_INTERPOLATE;
    const sMatrix* s = as<sMatrix>(table);
    const int rows = s->data.dims[0];
    auto element = [&](int i, int j) -> Anyval* {
      const int64_t k = i + static_cast<int64_t>(s->_anr) * j;
      const double re = s->data.rvp != nullptr ? s->data.rvp[k] : 0.0;
      if (sAnyval* e = embedded_value(re)) return static_cast<Anyval*>(e);
      return number(gc, plain_number(re), s->data.ivp != nullptr ? s->data.ivp[k] : 0.0);
    };
    Anyval* first = element(0, 0);
    Anyval* last = element(rows - 1, 0);
    if (!is_kind(first, Num) || !is_kind(last, Num)) throw keys::ODE_COULD_NOT_INTERPOLATE;
    const bool downward = real_part(first) > real_part(last);
    const double lo = downward ? real_part(last) : real_part(first);
    const double hi = downward ? real_part(first) : real_part(last);
    if (s->data.dims[1] < 2) throw keys::ODE_MAT_WRONG_SIZE;
    ts::gc_vector<Anyval*> x;
    ts::gc_vector<Anyval*> y;
    for (int r = 0; r < rows; ++r) {
      const int i = downward ? rows - 1 - r : r;
      x.push_back(element(i, 0));
      y.push_back(element(i, 1));
    }
    Anyval* xs = column_of(gc, x);
    Anyval* ys = column_of(gc, y);
    Anyval* coefficients = run(ctx, anyval_format(gc, "(%i %a %a)", name_at(FITS, fit_index), xs, ys));
    if (!is_kind(coefficients, Mat)) throw keys::ODE_COULD_NOT_INTERPOLATE;
    constexpr double TOLERANCE = 1e-13;
    Anyval* function = anyval_format(
        gc,
        "(-lambda (x) (interp %a %a %a (-ifblock ((x \t\t(-mult (IsScalar x) "
        "\t\t\t(-mult (-LTEQ (-sub %f %f) x) (-LTEQ x (-plus %f %f))) \t\t) \t)) "
        "(-mkError 'ODECannotExtrapolate))))",
        coefficients, xs, ys, lo, TOLERANCE, hi, TOLERANCE);
    return Compile(ctx, nullptr, function);
  });
}

}  // namespace cengxfn
