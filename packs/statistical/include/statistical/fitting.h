// Fitting: the Levenberg-Marquardt step and the nonlinear fit it drives, the model fits
// lnfit, logfit, pwrfit and sinfit, the least-squares line (slope, intercept) and the
// median-median line (medfit).
//
// Arrays of the fitting routines are indexed from 1 (element 0 unused); matrices are arrays
// of row pointers, rows and columns from 1.
#pragma once

#include <cstdint>
#include <vector>

#include "values/allocator.h"
#include "values/views.h"

// ---- Table entries -----------------------------------------------------------------------
Anyval* slope(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
Anyval* medfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
Anyval* lnfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
// vg: the three guesses; tol: the worksheet's TOL (appended by the engine).
Anyval* logfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol);
Anyval* pwrfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol);
Anyval* sinfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol);
Anyval* lgsfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* tol);
// expfit(vx, vy) guesses its start itself; expfit(vx, vy, vg) starts from vg.
Anyval* expfit(XfnCallContext* ctx, int32_t count, Anyval** args);
// The parameters of F(x, P) = [f, df/dP1 ...] fitted to (vx, vy) from the guess vg.
Anyval* genfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* F, Anyval* tol);
// The least-squares line: intercept, and [intercept; slope].
Anyval* intercept(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
Anyval* line(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
// The coefficients of the basis F(x) (a number or a K-row vector) that fit (vx, vy).
Anyval* linfit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* F);

namespace statistical {

// rows x cols doubles indexed from 1 through row pointers, zero-filled.
class Matrix1 {
 public:
  Matrix1() = default;
  Matrix1(int rows, int cols);
  double** rows() { return pointers_.data(); }

 private:
  std::vector<double> data_;
  std::vector<double*> pointers_;
};

// ---- Nonlinear least squares -------------------------------------------------------------
// The state of one fit's step, from the start call to the final call.
struct LmState {
  std::vector<double> trial, beta, delta;  // ma + 1 each
  Matrix1 rhs;                             // mfit + 1 rows of 2
  int mfit = 0;
  double previous_chisq = 0;
  int success_count = 0;
  // The model receives its parameters as a number (one parameter given as a number) rather
  // than a one-column matrix.
  bool scalar_parameter = false;
};

// One Levenberg-Marquardt step; the damping selects the kind: < 0 starts a fit, 0 is the
// final call (covar becomes the covariance), > 0 one trial step. Null, or an error value.
aError* lm_step(XfnCallContext* ctx, LmState& state, Anyval* model, const double* x,
                const double* y, const double* sig, int n, double* a, const int* fitted, int ma,
                double** covar, double** alpha, double* chisq, double* damping);
// alpha, beta and chisq of the parameters a (compacted to the fitted parameters).
aError* lm_curvature(XfnCallContext* ctx, const LmState& state, Anyval* model, const double* x,
                     const double* y, const double* sig, int n, const double* a,
                     const int* fitted, int ma, double** alpha, double* beta, double* chisq);
// The model's value at x and its ma derivatives (derivatives[1..ma]).
aError* lm_eval_model(XfnCallContext* ctx, Anyval* model, double x, const double* p,
                      double* value, double* derivatives, int ma, bool scalar_parameter);

// The checked nonlinear fit of vy against vx by the model (x, p) -> [f, df/dp1 ...]; the
// guesses vg (a number or a real column); TOL is checked (a real number in [0, 1]) and not
// used otherwise. The fitted parameters (a number for one) or an error value.
Anyval* nonlinear_fit(XfnCallContext* ctx, Anyval* vx, Anyval* vy, Anyval* vg, Anyval* model,
                      Anyval* tol);
// Gauss-Jordan elimination with full pivoting: a (n x n, from 1) becomes its inverse, b
// (n x m) the solutions. Null, "interrupted" or "not converging" (singular).
const char* gauss_jordan_solve(XfnCallContext* ctx, double** a, int n, double** b, int m);
// expfit's automatic start [s e^A; B; c]: the line through ln(s (y - c)), with the sign s and
// the offset c placed beyond the data; an error value of the line in its place.
Anyval* expfit_guess(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
// Spreads the mfit x mfit covariance over all ma parameters (held ones get zeros).
void sort_covariance(double** covar, int ma, const int* fitted, int mfit);
// f(a) and f(a, b) through the engine; null when the engine gives nothing.
Anyval* apply_lambda_1(XfnCallContext* ctx, Anyval* f, Anyval* a);
Anyval* apply_lambda_2(XfnCallContext* ctx, Anyval* f, Anyval* a, Anyval* b);

// ---- Straight lines ----------------------------------------------------------------------
inline constexpr int SLOPE_SELECTOR = 58;      // ':'
inline constexpr int INTERCEPT_SELECTOR = 40;  // '('
// The least-squares slope or intercept of vy on vx (complex data allowed); callers have
// checked that both are one-column matrices, real and not nested. A number or an error value.
Anyval* line_fit_complex(XfnCallContext* ctx, aMatrix* vx, aMatrix* vy, int selector);
// The error value for the first of vx, vy (matrices) that is complex or nested; null when
// neither is.
Anyval* real_plain_pair_error(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
// The column (a, b) of two numbers, complex when either is.
Anyval* number_pair(XfnCallContext* ctx, Anyval* a, Anyval* b);
// The checked intercept of vy on vx.
Anyval* intercept_of_vectors(XfnCallContext* ctx, Anyval* vx, Anyval* vy);
// Sums in extended precision (0 for a null array); sum_with_limit answers 1 when the sum's
// magnitude exceeds 1e150.
int sum_with_limit(const double* values, double* sum, int n);
double sum_of_squares(const double* values, int n);
double dot_product(const double* a, const double* b, int n);
// xs, ys: the points by ascending abscissa; distinct: the number of different abscissas.
void sort_points_by_x(const double* x, const double* y, int n, double* xs, double* ys,
                      int* distinct);

}  // namespace statistical
