// lnfit (a straight line of y on ln x) and expfit, lgsfit, logfit, pwrfit, sinfit
// (three-parameter models compiled from stored texts and fitted by the nonlinear fit).
#include <algorithm>
#include <cmath>

#include "valuehelpers/engine_compile.h"
#include "statistical/fitting.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"
#include "valueops/exp_log.h"
#include "valueops/parse_anyval.h"

namespace statistical {
namespace {

// Each model is a lambda of (x, p) giving the 4 x 1 matrix of the value and its derivatives
// with respect to p0, p1, p2 (p indexed from the worksheet's ORIGIN).
constexpr const char* LOGFIT_MODEL =
    "(-lambda (x p) (-mkMatrix 4 1 (-plus (-mult (-SUBSCRIPT p (ORIGIN)) (ln0 (-plus x "
    "(-SUBSCRIPT p ((-plus ORIGIN 1)))))) (-SUBSCRIPT p ((-plus ORIGIN 2)))) (ln0 (-plus x "
    "(-SUBSCRIPT p ((-plus ORIGIN 1))))) (-div (-SUBSCRIPT p (ORIGIN)) (-plus x (-SUBSCRIPT p "
    "((-plus ORIGIN 1))))) 1))";
constexpr const char* PWRFIT_MODEL =
    "(-lambda (x p ) (-mkMatrix 4 1 (-plus (-mult (-SUBSCRIPT p (ORIGIN) ) (-POWER x "
    "(-SUBSCRIPT p ((-plus ORIGIN 1)) ) ) ) (-SUBSCRIPT p ((-plus ORIGIN 2) ) ) ) (-POWER x "
    "(-SUBSCRIPT p ((-plus ORIGIN 1)) ) ) (-mult (-mult (-POWER x (-SUBSCRIPT p ((-plus "
    "ORIGIN 1 )) ) ) (-SUBSCRIPT p (ORIGIN ) ) ) (ln0 x ) )1 ) )";
constexpr const char* SINFIT_MODEL =
    "(-lambda (x p ) (-mkMatrix 4 1 (-plus (-mult (-SUBSCRIPT p (ORIGIN ) ) (sin (-plus x "
    "(-SUBSCRIPT p ((-plus ORIGIN 1) ) ) ) ) ) (-SUBSCRIPT p ((-plus ORIGIN 2) ) ) ) (sin "
    "(-plus x (-SUBSCRIPT p ((-plus ORIGIN 1) ) ) ) ) (-mult (-SUBSCRIPT p (ORIGIN ) ) (cos "
    "(-plus x (-SUBSCRIPT p ((-plus ORIGIN 1) ) ) ) ) ) 1 ) )";

enum class ContextRule { Never, FunctionOrRange, FunctionLambdaOrRange };

// "must be vector" for a value that is not a one-column matrix; the member's rule decides
// when it is "illegal context" instead.
aError* vector_error(XfnCallContext* ctx, Anyval* v, int pos, ContextRule rule) {
  if (kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1) return nullptr;
  const BaseType k = kind_of(v);
  const bool context = (rule == ContextRule::FunctionOrRange && (k == Fun || k == Rng)) ||
                       (rule == ContextRule::FunctionLambdaOrRange && is_function_like(v));
  return mkError(ctx, context ? keys::ILLEGAL_CONTEXT : keys::MUST_BE_VECTOR, pos, 0);
}

constexpr const char* EXPFIT_MODEL =
    "(-lambda (x P ) (-mkMatrix 4 1 (-plus (-mult (-SUBSCRIPT P (ORIGIN) ) (exp (-mult "
    "(-SUBSCRIPT P ((-plus 1 ORIGIN)) ) x ) ) ) (-SUBSCRIPT P ((-plus 2 ORIGIN) ) ) ) (exp "
    "(-mult (-SUBSCRIPT P ((-plus 1 ORIGIN) ) ) x ) ) (-mult (-mult x (-SUBSCRIPT P (ORIGIN) ) "
    ") (exp (-mult (-SUBSCRIPT P ((-plus 1 ORIGIN)) ) x ) ) ) 1 ) )";
constexpr const char* LGSFIT_MODEL =
    "(-lambda (x P) (-mkMatrix 4 1 (-div (-SUBSCRIPT P (ORIGIN)) (-plus 1 (-mult (-SUBSCRIPT P "
    "((-plus ORIGIN 1))) (exp (-mult (-NEG (-SUBSCRIPT P ((-plus ORIGIN 2)))) x))))) (-div 1 "
    "(-plus 1 (-mult (-SUBSCRIPT P ((-plus ORIGIN 1))) (exp (-mult (-NEG (-SUBSCRIPT P ((-plus "
    "ORIGIN 2)))) x))))) (-mult (-div (-NEG (-SUBSCRIPT  P (ORIGIN))) (-POWER (-plus 1 (-mult "
    "(-SUBSCRIPT P ((-plus ORIGIN 1))) (exp (-mult (-NEG (-SUBSCRIPT P ((-plus ORIGIN 2)))) "
    "x)))) 2)) (exp (-mult (-NEG (-SUBSCRIPT P ((-plus ORIGIN 2)))) x))) (-div (-mult (-mult "
    "(-mult x (-SUBSCRIPT P (ORIGIN))) (-SUBSCRIPT P ((-plus ORIGIN 1)))) (exp (-mult (-NEG "
    "(-SUBSCRIPT P ((-plus ORIGIN 2)))) x))) (-POWER (-plus 1 (-mult (-SUBSCRIPT P ((-plus "
    "ORIGIN 1))) (exp (-mult (-NEG (-SUBSCRIPT P ((-plus ORIGIN 2)))) x)))) 2))))";

// The model text parsed and compiled by the engine: a lambda, or "internal error".
Anyval* compiled_model(XfnCallContext* ctx, const char* model_text) {
  Anyval* form = parseAnyval(ctx->gc, model_text);
  if (kind_of(form) != List) return value_of(mkError(ctx, keys::INTERNAL_ERROR, 0, 0));
  Anyval* model = Compile(ctx, nullptr, form);
  if (kind_of(model) != Lam) return value_of(mkError(ctx, keys::INTERNAL_ERROR, 0, 0));
  return model;
}

Anyval* three_parameter_fit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg,
                            Anyval* tol, const char* model_text, ContextRule rule) {
  return entry(ctx, [&]() -> Anyval* {
    if (aError* e = vector_error(ctx, vx, 1, rule)) return value_of(e);
    if (aError* e = vector_error(ctx, vy, 2, rule)) return value_of(e);
    if (aError* e = vector_error(ctx, vg, 3, rule)) return value_of(e);
    if (as<aMatrix>(vg)->rows() != 3) return value_of(mkError(ctx, keys::NUMBER_OF_GUESS_VALUES_MUST_BE_3, 3, 0));
    if (kind_of(tol) != Num) return value_of(mkError(ctx, keys::ILLEGAL_TOL, 0, 0));
    Anyval* model = compiled_model(ctx, model_text);
    if (kind_of(model) != Lam) return model;
    return nonlinear_fit(ctx, vx, vy, vg, model, tol);
  });
}

}  // namespace

Anyval* expfit_guess(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  const aMatrix* Y = as<aMatrix>(vy);
  const int n = Y->rows();
  double lo = real_at(Y, 0), hi = lo;
  int positive = 0;
  for (int i = 0; i < n; ++i) {
    const double y = real_at(Y, i);
    lo = std::min(lo, y);
    hi = std::max(hi, y);
    if (y > 0) ++positive;
  }
  double s = 1, c = 0;
  if (positive > n / 8) {
    c = lo < 0 ? lo * 1.0001 : lo * 0.95;
  } else {
    s = -1;
    c = hi > 0 ? hi * 1.0001 : hi * 0.95;
  }
  aMatrix* z = new_real_matrix(ctx, n);
  for (int i = 0; i < n; ++i) {
    double t = s * (real_at(Y, i) - c);
    if (t == 0) t = 1e-16;
    z->data.rvp[i] = std::log(t);
  }
  Anyval* ab = ::line(ctx, vx, value_of(z));
  if (kind_of(ab) != Mat) return ab;
  const aMatrix* L = as<aMatrix>(ab);
  aMatrix* guess = new_real_matrix(ctx, 3);
  guess->data.rvp[0] = s * std::exp(real_at(L, 0));
  guess->data.rvp[1] = real_at(L, 1);
  guess->data.rvp[2] = c;
  return value_of(guess);
}

}  // namespace statistical

using namespace statistical;

Anyval* expfit(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return entry(ctx, [&]() -> Anyval* {
    if (count < 2) return value_of(mkError(ctx, keys::TOO_FEW_ARGUMENTS, 0, 0));
    Anyval* vx = args[0];
    Anyval* vy = args[1];
    if (aError* e = vector_error(ctx, vx, 1, ContextRule::Never)) return value_of(e);
    if (aError* e = vector_error(ctx, vy, 2, ContextRule::Never)) return value_of(e);
    Anyval* tol = value_of(new_number(ctx, 1e-12));
    if (count > 3) return value_of(mkError(ctx, keys::TOO_MANY_ARGUMENTS, 0, 0));
    Anyval* guess = count == 2 ? expfit_guess(ctx, vx, vy) : args[2];
    if (aError* e = vector_error(ctx, guess, 3, ContextRule::Never)) return value_of(e);
    if (as<aMatrix>(guess)->rows() != 3)
      return value_of(mkError(ctx, keys::NUMBER_OF_GUESS_VALUES_MUST_BE_3, 3, 0));
    Anyval* model = compiled_model(ctx, EXPFIT_MODEL);
    if (kind_of(model) != Lam) return model;
    return nonlinear_fit(ctx, vx, vy, guess, model, tol);
  });
}

Anyval* lgsfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol) {
  return three_parameter_fit(ctx, vx, vy, vg, tol, LGSFIT_MODEL, ContextRule::Never);
}

Anyval* logfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol) {
  return three_parameter_fit(ctx, vx, vy, vg, tol, LOGFIT_MODEL, ContextRule::FunctionOrRange);
}

Anyval* pwrfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol) {
  return three_parameter_fit(ctx, vx, vy, vg, tol, PWRFIT_MODEL, ContextRule::Never);
}

Anyval* sinfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol) {
  return three_parameter_fit(ctx, vx, vy, vg, tol, SINFIT_MODEL,
                             ContextRule::FunctionLambdaOrRange);
}

Anyval* lnfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  return entry(ctx, [&]() -> Anyval* {
    for (auto [v, pos] : {std::pair{vx, 1}, std::pair{vy, 2}})
      if (!(kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1))
        return value_of(mkError(ctx, keys::MUST_BE_VECTOR, pos, 0));
    if (Anyval* e = real_plain_pair_error(ctx, vx, vy)) return e;
    Anyval* L = nullptr;
    try {
      L = value_of(log(ctx, as<aVector>(vx)));
    } catch (const char*) {
      return value_of(mkError(ctx, keys::MUST_BE_POSITIVE, 1, 0));
    }
    if (kind_of(L) == Err) return L;
    if (!(kind_of(L) == Mat && as<aMatrix>(L)->cols() == 1))
      return value_of(mkError(ctx, keys::UNKNOWN_ERROR, 0, 0));
    if (!is_real_matrix(as<sMatrix>(L))) return value_of(mkError(ctx, keys::MUST_BE_POSITIVE, 1, 0));
    Anyval* a = line_fit_complex(ctx, as<aMatrix>(L), as<aMatrix>(vy), SLOPE_SELECTOR);
    if (kind_of(a) != Num) return a;
    Anyval* b = intercept_of_vectors(ctx, L, vy);
    if (kind_of(b) != Num) return b;
    return number_pair(ctx, a, b);
  });
}
