// Radau, radau and "-radau": initial-value and differential-algebraic problems solved with the
// Radau IIA integrator, whose requests are answered with the user's function D.
#include <cmath>
#include <vector>

#include "collector/value_root.h"
#include "ode_values.h"
#include "odesolvers/entries.h"
#include "radau_integrator.h"
#include "values/element_access.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace odesolvers {

namespace {

constexpr double END_TOLERANCE = 1e-15;

// What the three rows share: the integrator configured from the arguments, the user's D, and
// the answers to the integrator's requests.
class RadauWrapperBase {
 public:
  RadauWrapperBase(XfnCallContext* ctx, Anyval* init, Anyval* x1v, Anyval* x2v, Anyval* D,
                   Anyval* tolerance, int nind2, int nind3, int argno_d)
      : ctx_(ctx), d_(ctx->gc, D), argno_d_(argno_d) {
    if (!read_real(x1v, x1_)) throw keys::MUST_BE_REAL_ARG[2];
    integrator_.set_start_time(x1_);
    if (!read_real(x2v, x2_)) throw keys::MUST_BE_REAL_ARG[3];
    if (x2_ == x1_) throw keys::END_POINTS_CANNOT_BE_THE_SAME;
    integrator_.set_end_time(x2_);
    if (is_kind(init, Mat)) {
      const auto* m = reinterpret_cast<const sMatrix*>(init);
      if (m->data.dims[1] != 1) throw keys::MUST_BE_ONE_DIMENSIONAL_ARG[1];
      if (!is_real_matrix(m)) throw keys::MUST_BE_REAL_ARRAY_ARG[1];
      n_ = m->data.dims[0];
      if (n_ < 1) throw keys::MUST_BE_ONE_DIMENSIONAL_ARG[1];
      integrator_.set_dimension(n_);
      for (int i = 0; i < n_; ++i) integrator_.set_initial_value(i, real_element(m, i, 0));
    } else if (is_kind(init, Num)) {
      if (number_of(init).ip != 0) throw keys::MUST_BE_REAL_ARG[1];
      n_ = 1;
      integrator_.set_dimension(1);
      integrator_.set_initial_value(0, number_of(init).rp);
    } else {
      throw keys::XFN_MUST_BE_SCALAR_OR_VECTOR_ARG[1];
    }
    double tol = 0;
    if (!read_real(tolerance, tol)) throw keys::ILLEGAL_TOL;
    integrator_.set_relative_tolerance(tol);
    integrator_.set_absolute_tolerance(tol);
    if (nind2 + nind3 > 0) integrator_.set_nind1(n_ - nind2 - nind3);
    integrator_.set_nind2(nind2);
    integrator_.set_nind3(nind3);
    integrator_.set_identity_mass(nind3 == 0);
    unit_mass_ = n_ - nind3;
    if (!is_kind(D, Lam)) fail(ctx, keys::MUST_BE_FUNCTION, argno_d);
    state_.assign(n_, 0.0);
  }
  virtual ~RadauWrapperBase() = default;

  // Drives the integrator to its end (or until the wrapper has what it wants).
  Anyval* solve() {
    for (int pass = 1;; ++pass) {
      if ((pass & 255) == 0) poll_interrupt(ctx_);
      if (integrator_.advance() != RadauIntegrator::STOPPED) throw keys::RADAU_START_SOLUTION_FAILED;
      switch (integrator_.status()) {
        case RadauIntegrator::NEEDS_F: evaluate_rhs(); break;
        case RadauIntegrator::NEEDS_MASS: fill_mass_matrix(); break;
        case RadauIntegrator::STEP_ACCEPTED: on_accepted_step(); break;
        default: break;
      }
      if (integrator_.status() == RadauIntegrator::END_REACHED || !wants_more()) break;
    }
    return build_result();
  }

 protected:
  virtual void on_accepted_step() = 0;
  virtual bool wants_more() { return true; }
  virtual Anyval* build_result() = 0;

  // A row-major table of rows (x, y_1 .. y_n) as an engine matrix, x in column 0.
  Anyval* table_to_matrix(const std::vector<double>& rows, int64_t count) {
    aMatrix* m = new_real_matrix(ctx_, count, int64_t{n_} + 1);
    for (int64_t k = 0; k < count; ++k)
      for (int j = 0; j <= n_; ++j)
        element(m->data.rvp, m->_anr, k, j) = rows[static_cast<size_t>(k) * (n_ + 1) + j];
    return value_of(m);
  }
  // Appends x and the dense output at x to a row-major table.
  void append_row(std::vector<double>& rows, double x) {
    rows.push_back(x);
    integrator_.dense_output(x, state_.data());
    rows.insert(rows.end(), state_.begin(), state_.end());
  }

  XfnCallContext* ctx_;
  RadauIntegrator integrator_;
  double x1_ = 0, x2_ = 0;
  int n_ = 0;

 private:
  void evaluate_rhs() {
    const double t = integrator_.eval_time();
    const double* y = integrator_.eval_state();
    if (y == nullptr) throw keys::RADAU_NO_STATE;
    double* plane = aMatrix::mkDbl(ctx_->gc, n_);
    for (int i = 0; i < n_; ++i) plane[i] = y[i];
    aMatrix* state = aMatrix::mk(ctx_->gc, n_, 1, plane, nullptr);
    sAnyval* time = reinterpret_cast<sAnyval*>(ts_number(t));
    Cons* args = Cons::mk(ctx_->gc, static_cast<Anyval*>(time),
                          Cons::mk(ctx_->gc, value_of(state), nullptr));
    sAnyval* r = nullptr;
    ctx_->callback->EvalLambda(reinterpret_cast<sLambda*>(d_.value()), args, &r);
    fp_poll();
    if (is_kind(r, Err)) throw reinterpret_cast<aError*>(r);
    if (n_ == 1 && is_kind(r, Num)) {
      if (number_of(r).ip != 0) fail(ctx_, keys::MUST_BE_REAL, argno_d_);
      integrator_.give_f_component(0, number_of(r).rp);
      return;
    }
    if (!is_kind(r, Mat)) throw keys::RHS_RESULT_IS_NOT_MATRIX;
    const auto* m = reinterpret_cast<const sMatrix*>(r);
    if (m->data.dims[0] != n_ || m->data.dims[1] != 1) throw keys::RHS_MATRIX_WRONG_SHAPE;
    for (int i = 0; i < n_; ++i) {
      if (m->data.ivp != nullptr && m->data.ivp[i] != 0) fail(ctx_, keys::MUST_BE_REAL, argno_d_);
      integrator_.give_f_component(i, real_element(m, i, 0));
    }
  }

  void fill_mass_matrix() {
    for (int i = 0; i < n_; ++i)
      for (int j = 0; j < n_; ++j)
        integrator_.set_mass_entry(i, j, i == j && i < unit_mass_ ? 1.0 : 0.0);
  }

  aComplex* ts_number(double x) {
    sComplex* z = make_number(ctx_->gc, x, 0.0);
    return static_cast<aComplex*>(z);
  }

  collector::ValueRoot d_;
  int argno_d_;
  int unit_mass_ = 0;
  std::vector<double> state_;
};

// Radau: the values at npoints + 1 equally spaced points, x_k computed from the end points.
class RadauWrapperEven final : public RadauWrapperBase {
 public:
  using RadauWrapperBase::RadauWrapperBase;
  // The number of intervals (read after the arguments the base checks).
  void configure(int npoints) {
    npoints_ = npoints;
    check_doubles((int64_t{npoints} + 1) * (n_ + 1));
    rows_.reserve(static_cast<size_t>(npoints + 1) * (n_ + 1));
  }

 protected:
  void on_accepted_step() override {
    double t_old = 0, t = 0;
    integrator_.step_interval(t_old, t);
    const double lo = std::fmin(t_old, t), hi = std::fmax(t_old, t);
    while (filled_ <= npoints_) {
      const double x = ((npoints_ - filled_) * x1_ + filled_ * x2_) / npoints_;
      if (!(x >= lo && x <= hi)) break;
      append_row(rows_, x);
      ++filled_;
    }
  }
  bool wants_more() override { return filled_ <= npoints_; }
  Anyval* build_result() override {
    rows_.resize(static_cast<size_t>(npoints_ + 1) * (n_ + 1), 0.0);
    return table_to_matrix(rows_, int64_t{npoints_} + 1);
  }

 private:
  int npoints_ = 0;
  int filled_ = 0;
  std::vector<double> rows_;
};

// radau and "-radau": the ends of the accepted steps, at most kmax, spaced at least s apart,
// the first and the last always.
class RadauWrapperEnd final : public RadauWrapperBase {
 public:
  using RadauWrapperBase::RadauWrapperBase;
  // The most rows and their least spacing (read after the arguments the base checks).
  void configure(int kmax, double s) {
    kmax_ = kmax;
    s_ = s;
    last_x_ = x1_;
  }

 protected:
  void on_accepted_step() override {
    double t_old = 0, t = 0;
    integrator_.step_interval(t_old, t);
    // The end point, however large x2 is.
    const bool at_end = std::fabs(t - x2_) < END_TOLERANCE * std::fmax(1.0, std::fabs(x2_));
    if (count_ == 0 || at_end || (std::fabs(t - last_x_) >= s_ && count_ < kmax_ - 1)) {
      check_doubles((count_ + 1) * (int64_t{n_} + 1));
      append_row(rows_, t);
      ++count_;
      last_x_ = t;
    }
  }
  Anyval* build_result() override { return table_to_matrix(rows_, count_); }

 private:
  int kmax_ = 2;
  double s_ = 0;
  double last_x_ = 0;
  int64_t count_ = 0;
  std::vector<double> rows_;
};

// kmax and s of radau and "-radau".
void read_path_arguments(Anyval* kmax, Anyval* s, int argno_kmax, int& points, double& spacing) {
  static const char* const must_be_real[] = {keys::MUST_BE_REAL_ARG[6], keys::MUST_BE_REAL_ARG[7], keys::MUST_BE_REAL_ARG[8],
                                             keys::MUST_BE_REAL_ARG[9]};
  static const char* const at_least_two[] = {keys::KMAX_TOO_SMALL_ARG[6], keys::KMAX_TOO_SMALL_ARG[8]};
  if (!read_whole(kmax, points)) throw must_be_real[argno_kmax - 6];
  if (points < 2) throw at_least_two[argno_kmax == 6 ? 0 : 1];
  if (!read_real(s, spacing)) throw must_be_real[argno_kmax - 5];
}

}  // namespace

}  // namespace odesolvers

using namespace odesolvers;

Anyval* Radau(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
              Anyval* D, Anyval* tol) {
  return ode_entry(ctx, [&]() -> Anyval* {
    RadauWrapperEven wrapper(ctx, init, x1, x2, D, tol, 0, 0, 5);
    int count = 0;
    if (!read_whole(npoints, count)) throw keys::MUST_BE_INTEGER_ARG[4];
    // A negative count would leave no room for the first row.
    if (count < 0) throw keys::MUST_BE_POSITIVE_ARG[4];
    wrapper.configure(count);
    return wrapper.solve();
  });
}

Anyval* radau(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
              Anyval* D, Anyval* kmax, Anyval* s) {
  return ode_entry(ctx, [&]() -> Anyval* {
    RadauWrapperEnd wrapper(ctx, init, x1, x2, D, acc, 0, 0, 5);
    int points = 0;
    double spacing = 0;
    read_path_arguments(kmax, s, 6, points, spacing);
    wrapper.configure(points, spacing);
    return wrapper.solve();
  });
}

Anyval* radau_dae(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* nind2,
                  Anyval* nind3, Anyval* D, Anyval* acc, Anyval* kmax, Anyval* s) {
  return ode_entry(ctx, [&]() -> Anyval* {
    int n2 = 0, n3 = 0;
    if (!read_whole(nind2, n2) || !read_whole(nind3, n3)) throw keys::UNKNOWN_ERROR;
    RadauWrapperEnd wrapper(ctx, init, x1, x2, D, acc, n2, n3, 6);
    int points = 0;
    double spacing = 0;
    read_path_arguments(kmax, s, 8, points, spacing);
    wrapper.configure(points, spacing);
    return wrapper.solve();
  });
}
