// intercept and line (the least-squares straight line) and linfit (the least-squares
// combination of a user's basis functions, solved by singular value decomposition).
#include <cmath>
#include <vector>

#include "statistical/fitting.h"
#include "statistical/regression.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

Anyval* error(XfnCallContext* ctx, const char* key, int argno = 0) {
  return value_of(mkError(ctx, key, argno, 0));
}

bool is_vector(Anyval* v) { return kind_of(v) == Mat && as<aMatrix>(v)->cols() == 1; }

// linfit's body (its checks, the number of basis functions and the solve).
Anyval* linfit_body(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* F) {
  if (!is_vector(vx)) return error(ctx, keys::MUST_BE_VECTOR, 1);
  if (!is_vector(vy)) return error(ctx, keys::MUST_BE_VECTOR, 2);
  if (kind_of(F) != Lam) return error(ctx, keys::MUST_BE_FUNCTION, 3);
  const aMatrix* X = as<aMatrix>(vx);
  const aMatrix* Y = as<aMatrix>(vy);
  if (!is_real_matrix(X)) return error(ctx, keys::MUST_BE_REAL, 1);
  if (!is_real_matrix(Y)) return error(ctx, keys::MUST_BE_REAL, 2);
  if (holds_nested(X)) return error(ctx, keys::MAY_NOT_BE_NESTED, 1);
  if (holds_nested(Y)) return error(ctx, keys::MAY_NOT_BE_NESTED, 2);
  const int n = X->rows();
  if (Y->rows() != n) return error(ctx, keys::UNEQUAL_VECTOR_DIMENSIONS, 2);
  for (int i = 1; i < n; ++i) {
    if (stop_requested(ctx)) return error(ctx, keys::INTERRUPTED);
    if (!(real_at(X, i) > real_at(X, i - 1))) return error(ctx, keys::MUST_BE_INCREASING, 1);
  }
  Anyval* first = apply_lambda_1(ctx, F, value_of(new_number(ctx, real_at(X, 0))));
  int K = 1;
  if (kind_of(first) == Num) {
    if (as<aComplex>(first)->data.ip != 0) return error(ctx, keys::MUST_BE_REAL);
  } else if (kind_of(first) == Mat) {
    const aMatrix* m = as<aMatrix>(first);
    if (m->cols() != 1 || !is_real_matrix(m)) return error(ctx, keys::MUST_BE_REAL_VECTOR, 3);
    if (holds_nested(m)) return error(ctx, keys::MAY_NOT_BE_NESTED, 3);
    K = m->rows();
  } else {
    return error(ctx, keys::ARGUMENT_FUNCTION_ERROR);
  }
  if (n <= K) return error(ctx, keys::MORE_POINTS_THAN_PARAMETERS, 3);
  std::vector<double> x(n + 1, 0.0), y(n + 1, 0.0), sig(n + 1, 1.0), a(K + 1, 0.0), w(K + 1, 0.0);
  for (int i = 0; i < n; ++i) {
    x[i + 1] = real_at(X, i);
    y[i + 1] = real_at(Y, i);
  }
  Matrix1 u(n, K), v(K, K);
  double chisq = 0;
  if (aError* e = svd_fit(ctx, F, x.data(), y.data(), sig.data(), n, a.data(), K, u.rows(),
                          v.rows(), w.data(), &chisq, linfit_basis))
    return value_of(e);
  if (K == 1) return value_of(new_number(ctx, a[1]));
  aMatrix* result = new_real_matrix(ctx, K);
  for (int j = 0; j < K; ++j) result->data.rvp[j] = a[j + 1];
  return value_of(result);
}

}  // namespace
}  // namespace statistical

using namespace statistical;

Anyval* intercept(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  return entry(ctx, [&]() -> Anyval* {
    if (kind_of(vx) != Mat) return error(ctx, keys::MUST_BE_VECTOR, 1);
    if (kind_of(vy) != Mat) return error(ctx, keys::MUST_BE_VECTOR, 2);
    return intercept_of_vectors(ctx, vx, vy);
  });
}

Anyval* line(XfnCallContext* ctx, Anyval* vx, Anyval* vy) {
  return entry(ctx, [&]() -> Anyval* {
    for (auto [v, pos] : {std::pair{vx, 1}, std::pair{vy, 2}})
      if (!is_vector(v))
        return error(ctx, kind_of(v) == Fun || kind_of(v) == Rng ? keys::ILLEGAL_CONTEXT : keys::MUST_BE_VECTOR, pos);
    aMatrix* X = as<aMatrix>(vx);
    aMatrix* Y = as<aMatrix>(vy);
    if (Anyval* e = real_plain_pair_error(ctx, vx, vy)) return e;
    Anyval* b = line_fit_complex(ctx, X, Y, SLOPE_SELECTOR);
    if (kind_of(b) != Num) return b;
    Anyval* a = line_fit_complex(ctx, X, Y, INTERCEPT_SELECTOR);
    if (kind_of(a) != Num) return a;
    return number_pair(ctx, a, b);
  });
}

// Without the floating-point guard (the engine's own settings apply), but a key or error value
// thrown by the solver or the user's basis becomes an error value as in every other entry.
Anyval* linfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* F) {
  try {
    return linfit_body(ctx, vx, vy, F);
  } catch (const char* key) {
    return value_of(builtin_entry_detail::key_error(ctx->gc, key));
  } catch (aError* e) {
    return value_of(e);
  } catch (const SE_FPE_Exception& e) {
    return value_of(builtin_entry_detail::fp_error(ctx->gc, e));
  } catch (const std::bad_alloc&) {
    return value_of(sError_OutOfMemory);
  }
}
