// The Levenberg-Marquardt step: model evaluation with derivatives, the curvature matrix and
// gradient over the data, and one damped step.
#include <cmath>
#include <cstring>

#include "statistical/fitting.h"
#include "statistical_values.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"

namespace statistical {
namespace {

constexpr double SENTINEL = 1e308;  // the chi-square of a point set that cannot be evaluated

}  // namespace

Matrix1::Matrix1(int rows, int cols)
    : data_(static_cast<size_t>(rows + 1) * (cols + 1), 0.0), pointers_(rows + 1) {
  for (int i = 0; i <= rows; ++i) pointers_[i] = data_.data() + static_cast<size_t>(i) * (cols + 1);
}

aError* lm_eval_model(XfnCallContext* ctx, Anyval* model, double x, const double* p,
                      double* value, double* derivatives, int ma, bool scalar_parameter) {
  Anyval* parameters;
  if (ma == 1 && scalar_parameter) {
    parameters = value_of(new_number(ctx, p[1]));
  } else {
    aMatrix* copy = new_real_matrix(ctx, ma);
    for (int i = 0; i < ma; ++i) copy->data.rvp[i] = p[i + 1];
    parameters = value_of(copy);
  }
  Anyval* abscissa = value_of(new_number(ctx, x));
  Anyval* r = apply_lambda_2(ctx, model, abscissa, parameters);
  if (kind_of(r) == Err) return as<aError>(r);
  if (kind_of(r) != Mat) return mkError(ctx, keys::ARGUMENT_FUNCTION_ERROR, 0, 0);
  const aMatrix* m = as<aMatrix>(r);
  if (m->cols() > 1) return mkError(ctx, keys::MUST_BE_VECTOR, 4, 0);
  if (holds_nested(m)) return mkError(ctx, keys::NON_SCALAR_VALUE, 3, 0);
  if (m->rows() != ma + 1) return mkError(ctx, keys::NUMBER_OF_GUESS_VALUES_WRONG, 0, 0);
  *value = real_at(m, 0);
  for (int i = 1; i <= ma; ++i) derivatives[i] = real_at(m, i);
  return nullptr;
}

aError* lm_curvature(XfnCallContext* ctx, const LmState& state, Anyval* model, const double* x,
                     const double* y, const double* sig, int n, const double* a,
                     const int* fitted, int ma, double** alpha, double* beta, double* chisq) {
  return guarded_entry(ctx, [&]() -> aError* {
    std::vector<double> derivatives(ma + 1, 0.0);
    int mfit = 0;
    for (int j = 1; j <= ma; ++j) mfit += fitted[j] ? 1 : 0;
    for (int j = 1; j <= mfit; ++j) {
      for (int k = 1; k <= j; ++k) alpha[j][k] = 0;
      beta[j] = 0;
    }
    *chisq = 0;
    for (int i = 1; i <= n; ++i) {
      double value = 0;
      if (aError* e = lm_eval_model(ctx, model, x[i], a, &value, derivatives.data(), ma,
                                    state.scalar_parameter)) {
        *chisq = SENTINEL;
        return e;
      }
      const double w = 1 / (sig[i] * sig[i]);
      const double d = y[i] - value;
      for (int j = 0, l = 1; l <= ma; ++l) {
        if (!fitted[l]) continue;
        const double t = derivatives[l] * w;
        ++j;
        for (int k = 0, m = 1; m <= l; ++m)
          if (fitted[m]) alpha[j][++k] += t * derivatives[m];
        beta[j] += d * t;
      }
      *chisq += d * d * w;
    }
    for (int j = 2; j <= mfit; ++j)
      for (int k = 1; k < j; ++k) alpha[k][j] = alpha[j][k];
    return nullptr;
  });
}

aError* lm_step(XfnCallContext* ctx, LmState& S, Anyval* model, const double* x, const double* y,
                const double* sig, int n, double* a, const int* fitted, int ma, double** covar,
                double** alpha, double* chisq, double* damping) {
  aError* provisional = nullptr;
  if (*damping < 0) {
    *damping = 0.005;
    S.success_count = 0;
    S.mfit = 0;
    for (int j = 1; j <= ma; ++j) S.mfit += fitted[j] ? 1 : 0;
    S.trial.assign(ma + 1, 0.0);
    S.beta.assign(ma + 1, 0.0);
    S.delta.assign(ma + 1, 0.0);
    S.rhs = Matrix1(S.mfit, 2);
    if (aError* e = lm_curvature(ctx, S, model, x, y, sig, n, a, fitted, ma, alpha,
                                 S.beta.data(), chisq)) {
      *chisq = SENTINEL;
      provisional = e;
    }
    S.previous_chisq = *chisq;
    for (int l = 1; l <= ma; ++l) S.trial[l] = a[l];
  }
  const int mfit = S.mfit;
  double** rhs = S.rhs.rows();
  aError* result = provisional;
  bool improved = false;
  for (int j = 1; j <= mfit; ++j) {
    for (int k = 1; k <= mfit; ++k) covar[j][k] = alpha[j][k];
    covar[j][j] = alpha[j][j] * (1 + *damping);
    rhs[j][1] = S.beta[j];
  }
  const char* solved = gauss_jordan_solve(ctx, covar, mfit, rhs, 1);
  // The user's stop ends the fit, not only this step.
  if (solved != nullptr && std::strcmp(solved, keys::INTERRUPTED) == 0)
    return mkError(ctx, keys::INTERRUPTED, 0, 0);
  if (solved == nullptr) {
    for (int j = 1; j <= mfit; ++j) S.delta[j] = rhs[j][1];
    if (*damping == 0) {
      sort_covariance(covar, ma, fitted, mfit);
      return nullptr;
    }
    for (int j = 0, l = 1; l <= ma; ++l) S.trial[l] = fitted[l] ? a[l] + S.delta[++j] : a[l];
    if (aError* e = lm_curvature(ctx, S, model, x, y, sig, n, S.trial.data(), fitted, ma, covar,
                                 S.delta.data(), chisq)) {
      result = e;
    } else if (*chisq < S.previous_chisq) {
      improved = true;
    }
  }
  if (improved) {
    if (*damping > 1e-100) *damping /= S.success_count >= 3 ? 2.0 : 1.1 + 0.3 * S.success_count;
    S.success_count += 1;
    S.previous_chisq = *chisq;
    for (int j = 1; j <= mfit; ++j) {
      for (int k = 1; k <= mfit; ++k) alpha[j][k] = covar[j][k];
      S.beta[j] = S.delta[j];
    }
    for (int l = 1; l <= ma; ++l)
      if (fitted[l]) a[l] = S.trial[l];
    return nullptr;
  }
  // Rejected: no improvement, a failed evaluation or a failed solve. chisq keeps the rejected
  // trial's value (the driver's convergence test relies on it).
  if (*damping >= 1e100) return mkError(ctx, keys::NOT_CONVERGING, 0, 0);
  *damping *= S.success_count != 0 ? 2.1 : 10.0;
  S.success_count = 0;
  return result;
}

}  // namespace statistical
