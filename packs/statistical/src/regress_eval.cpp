// The value of a regression coefficient vector at a point (interp and interp_m), and
// Newregress, which turns the fit into an engine function of x (or of x and y).
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "valuehelpers/engine_compile.h"
#include "statistical/regression.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

bool real_matrix(Anyval* v) { return kind_of(v) == Mat && is_real_matrix(as<sMatrix>(v)); }

// A whole, non-negative element of the layout; -1 when it is not one.
double layout_count(const aMatrix* R, int i) {
  if (R->rows() <= i) return -1;
  const double v = real_at(R, i);
  if (nonint(v) == 1 || !(v >= 0)) return -1;
  return std::floor(v + 0.5);
}

// Steps shared by both evaluators once the point is known: the layout of R, then the sum of
// the coefficients times the monomials at the point.
Anyval* evaluate_at(XfnCallContext* ctx, const aMatrix* R, const aMatrix* Mx,
                    const std::vector<double>& point) {
  const double k = layout_count(R, 2);
  if (k < 0) return value_of(mkError(ctx, keys::INVALID_FORMAT, 0, 0));
  const double s = layout_count(R, 1);
  if (s < 0) return value_of(mkError(ctx, keys::INVALID_FORMAT, 0, 0));
  const int m = Mx->cols();
  const double T = monomial_count_double(m, k);
  if (Mx->rows() < T) return value_of(mkError(ctx, keys::MORE_POINTS_THAN_DEGREE, 0, 0));
  if (T + s != R->rows()) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 0, 0));
  const std::vector<std::vector<int>> e = monomial_exponents(m, static_cast<int>(k));
  double sum = 0;
  for (size_t j = 0; j < e.size(); ++j) {
    double term = real_at(R, static_cast<int64_t>(s) + static_cast<int64_t>(j));
    for (int i = 0; i < m; ++i) term *= std::pow(point[i], e[j][i]);
    sum += term;
  }
  return value_of(new_number(ctx, sum));
}

std::vector<double> column_values(const aMatrix* x) {
  std::vector<double> v(x->rows());
  for (int i = 0; i < x->rows(); ++i) v[i] = real_at(x, i);
  return v;
}

}  // namespace

Anyval* regress_eval(XfnCallContext* ctx, Anyval* R, Anyval* Mx, Anyval* vy, Anyval* x) {
  for (auto [v, pos] : {std::pair{R, 1}, std::pair{Mx, 2}, std::pair{vy, 3}})
    if (!real_matrix(v)) return value_of(mkError(ctx, keys::MUST_BE_REAL, pos, 0));
  const aMatrix* X = as<aMatrix>(Mx);
  std::vector<double> point;
  if (kind_of(x) == Num) {
    if (as<aComplex>(x)->data.ip != 0) return value_of(mkError(ctx, keys::MUST_BE_REAL, 4, 0));
    if (X->cols() != 1) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 1, 0));
    point = {as<aComplex>(x)->data.rp};
  } else if (kind_of(x) == Mat && as<aMatrix>(x)->cols() == 1) {
    const aMatrix* p = as<aMatrix>(x);
    if (!is_real_matrix(p)) return value_of(mkError(ctx, keys::MUST_BE_REAL, 4, 0));
    if (holds_nested(p)) return value_of(mkError(ctx, keys::MAY_NOT_BE_NESTED, 4, 0));
    if (p->rows() != X->cols()) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 1, 0));
    point = column_values(p);
  } else {
    return value_of(mkError(ctx, X->cols() == 1 ? keys::MUST_BE_REAL_SCALAR : keys::MUST_BE_VECTOR, 4, 0));
  }
  if (X->rows() != as<aMatrix>(vy)->rows()) return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 0, 0));
  return evaluate_at(ctx, as<aMatrix>(R), X, point);
}

Anyval* regress_eval_vector(XfnCallContext* ctx, Anyval* R, Anyval* Mx, Anyval* vy, Anyval* x) {
  for (auto [v, pos] : {std::pair{R, 1}, std::pair{Mx, 2}, std::pair{vy, 3}})
    if (!real_matrix(v)) return value_of(mkError(ctx, keys::MUST_BE_REAL, pos, 0));
  const aMatrix* X = as<aMatrix>(Mx);
  if (!(kind_of(x) == Mat && as<aMatrix>(x)->cols() == 1))
    return value_of(mkError(ctx, X->cols() == 1 ? keys::MUST_BE_REAL : keys::MUST_BE_REAL_VECTOR, 4, 0));
  const aMatrix* p = as<aMatrix>(x);
  if (X->cols() != p->rows() || X->rows() != as<aMatrix>(vy)->rows())
    return value_of(mkError(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 0, 0));
  return evaluate_at(ctx, as<aMatrix>(R), X, column_values(p));
}

namespace {

Anyval* identifier(XfnCallContext* ctx, const char* name) {
  return value_of(aIdentifier::mk(ctx->gc, aString::mk(ctx->gc, name)));
}

// The list (items...).
Anyval* form(XfnCallContext* ctx, std::initializer_list<Anyval*> items) {
  Cons* chain = nullptr;
  for (auto it = std::rbegin(items); it != std::rend(items); ++it)
    chain = Cons::mk(ctx->gc, *it, chain);
  return value_of(aList::mk(ctx->gc, chain, 0));
}

// x, or (-POWER x e) for e > 1; null for e = 0.
Anyval* power_factor(XfnCallContext* ctx, Anyval* variable, int e) {
  if (e == 0) return nullptr;
  if (e == 1) return variable;
  return form(ctx, {identifier(ctx, "-POWER"), variable, value_of(new_number(ctx, e))});
}

// The left-nested sum (-plus (-plus t0 t1) t2) ...; a single term stands alone.
Anyval* add_term(XfnCallContext* ctx, Anyval* body, Anyval* term) {
  return body == nullptr ? term : form(ctx, {identifier(ctx, "-plus"), body, term});
}

Anyval* compile_lambda(XfnCallContext* ctx, std::initializer_list<Anyval*> parameters,
                       Anyval* body) {
  return Compile(ctx, nullptr, form(ctx, {identifier(ctx, "-lambda"), form(ctx, parameters), body}));
}

}  // namespace
}  // namespace statistical

using namespace statistical;

Anyval* Newregress(XfnCallContext* ctx, Anyval* Mx, Anyval* vy, Anyval* k) {
  return entry(ctx, [&]() -> Anyval* {
    Anyval* fit = regress(ctx, Mx, vy, k);
    if (kind_of(fit) == Err) return fit;
    if (!(kind_of(fit) == Mat && as<aMatrix>(fit)->cols() == 1 && is_real_matrix(as<sMatrix>(fit))))
      return value_of(mkError(ctx, keys::FAIL_TO_COMPUTE_REGRESS, 0, 0));
    const aMatrix* R = as<aMatrix>(fit);
    const int m = as<aMatrix>(Mx)->cols();
    Anyval* x = identifier(ctx, "x");
    Anyval* body = nullptr;
    if (m == 1) {
      for (int j = 0; j + 3 < R->rows(); ++j) {
        Anyval* c = value_of(new_number(ctx, real_at(R, j + 3)));
        Anyval* p = form(ctx, {identifier(ctx, "-POWER"), x, value_of(new_number(ctx, j))});
        body = add_term(ctx, body, form(ctx, {identifier(ctx, "-mult"), c, p}));
      }
      return compile_lambda(ctx, {x}, body);
    }
    // The terms use the exponents of the first two variables only, so a fit in more
    // variables has no function of (x, y).
    if (m > 2) return value_of(mkError(ctx, keys::INPUT_MUST_BE_1_OR_2_DIMENSIONAL, 1, 0));
    Anyval* y = identifier(ctx, "y");
    const int degree = static_cast<int>(std::floor(real_at(R, 2) + 0.5));
    const int s = static_cast<int>(std::floor(real_at(R, 1) + 0.5));
    const std::vector<std::vector<int>> e = monomial_exponents(m, degree);
    for (int j = 0; j + s < R->rows() && j < static_cast<int>(e.size()); ++j) {
      Anyval* term = value_of(new_number(ctx, real_at(R, s + j)));
      if (Anyval* xf = power_factor(ctx, x, e[j][0]))
        term = form(ctx, {identifier(ctx, "-mult"), term, xf});
      if (Anyval* yf = power_factor(ctx, y, e[j][1]))
        term = form(ctx, {identifier(ctx, "-mult"), term, yf});
      body = add_term(ctx, body, term);
    }
    return compile_lambda(ctx, {x, y}, body);
  });
}
