// Configuration, exchange and linear algebra of the Radau IIA integrator; the integration
// itself is in radau_run.cpp.
#include <cmath>

#include "radau_integrator.h"
#include "radau_linear_algebra.h"

namespace odesolvers {

template <class T>
int RadauIntegrator::configure(T& field, T value, bool allowed) {
  if (started_ || !allowed) return 1;
  field = value;
  return 0;
}

int RadauIntegrator::set_dimension(int n) {
  if (started_ || n <= 0) return 1;
  n_ = n;
  y_.assign(n, 0.0);
  return 0;
}

int RadauIntegrator::set_relative_tolerance(double rtol) { return configure(rtol_, rtol); }

int RadauIntegrator::set_absolute_tolerance(double atol) { return configure(atol_, atol); }

int RadauIntegrator::set_start_time(double t0) { return configure(t0_, t0); }

int RadauIntegrator::set_end_time(double tend) { return configure(tend_, tend); }

int RadauIntegrator::set_initial_value(int i, double value) {
  if (started_ || i < 0 || i >= n_) return 1;
  y_[i] = value;
  return 0;
}

int RadauIntegrator::set_initial_values(const double* values) {
  if (started_ || n_ == 0) return 1;
  y_.assign(values, values + n_);
  return 0;
}

int RadauIntegrator::set_identity_mass(bool identity) { return configure(identity_mass_, identity); }

int RadauIntegrator::set_nind1(int count) { return configure(nind1_, count, count >= 0); }

int RadauIntegrator::set_nind2(int count) { return configure(nind2_, count, count >= 0); }

int RadauIntegrator::set_nind3(int count) { return configure(nind3_, count, count >= 0); }

int RadauIntegrator::set_index_counts(int nind1, int nind2, int nind3) {
  return set_nind1(nind1) | set_nind2(nind2) | set_nind3(nind3);
}

int RadauIntegrator::set_mass_bandwidths(int lower, int upper) {
  if (started_ || lower < 0 || upper < 0) return 1;
  mlmas_ = lower;
  mumas_ = upper;
  return 0;
}

int RadauIntegrator::give_f(const double* f) {
  if (status_ != NEEDS_F || f_target_ == nullptr) return 1;
  for (int i = 0; i < n_; ++i) f_target_[i] = f[i];
  return 0;
}

int RadauIntegrator::give_f_component(int i, double value) {
  if (status_ != NEEDS_F || f_target_ == nullptr || i < 0 || i >= n_) return 1;
  f_target_[i] = value;
  return 0;
}

bool RadauIntegrator::in_band(int i, int j) const {
  return mlmas_ < 0 || (i - j <= mlmas_ && j - i <= mumas_);
}

double RadauIntegrator::mass(int i, int j) const {
  if (identity_mass_) return i == j ? 1.0 : 0.0;
  if (mlmas_ < 0) return fmas_[i + static_cast<size_t>(j) * n_];
  if (!in_band(i, j)) return 0.0;
  return fmas_[(mumas_ + i - j) + static_cast<size_t>(j) * (mlmas_ + mumas_ + 1)];
}

int RadauIntegrator::set_mass_entry(int i, int j, double value) {
  if (status_ != NEEDS_MASS || identity_mass_ || i < 0 || j < 0 || i >= n_ || j >= n_ ||
      !in_band(i, j))
    return 1;
  if (mlmas_ < 0)
    fmas_[i + static_cast<size_t>(j) * n_] = value;
  else
    fmas_[(mumas_ + i - j) + static_cast<size_t>(j) * (mlmas_ + mumas_ + 1)] = value;
  return 0;
}

int RadauIntegrator::dense_output(double s, double* out) const {
  const double lo = std::fmin(t_old_, t_);
  const double hi = std::fmax(t_old_, t_);
  const bool after_end = over_ || status_ == END_REACHED;
  const bool beyond = (t_ - t_old_) >= 0 ? s >= t_ : s <= t_;
  if (t_old_ == t_ || (after_end && beyond)) {
    for (int i = 0; i < n_; ++i) out[i] = y_[i];
    return 0;
  }
  if (!(s >= lo && s <= hi)) return 1;
  constexpr double sq6 = 2.449489742783178098197284;
  constexpr double c1m1 = (4.0 - sq6) / 10.0 - 1.0;
  constexpr double c2m1 = (4.0 + sq6) / 10.0 - 1.0;
  const double sfrac = (s - t_) / hold_;
  for (int i = 0; i < n_; ++i)
    out[i] = dense_[0][i] +
             sfrac * (dense_[1][i] + (sfrac - c2m1) * (dense_[2][i] + (sfrac - c1m1) * dense_[3][i]));
  return 0;
}

bool RadauIntegrator::decompose(double fac1, double alphn, double betan) {
  const size_t nn = static_cast<size_t>(n_) * n_;
  for (size_t k = 0; k < nn; ++k) {
    e1_[k] = -fjac_[k];
    e2_[k] = cplx(-fjac_[k], 0.0);
  }
  for (int j = 0; j < n_; ++j) {
    for (int i = 0; i < n_; ++i) {
      if (!identity_mass_ && !in_band(i, j)) continue;
      const double m = mass(i, j);
      if (m == 0.0) continue;
      const size_t at = i + static_cast<size_t>(j) * n_;
      e1_[at] += fac1 * m;
      e2_[at] += cplx(alphn * m, betan * m);
    }
  }
  return radau_la::decompose(n_, e1_.data(), ip1_.data()) == 0 &&
         radau_la::decompose(n_, e2_.data(), ip2_.data()) == 0;
}

int RadauIntegrator::advance() {
  if (over_) return FINISHED;
  if (!started_) {
    started_ = true;
    routine_ = run();
  }
  routine_.resume();
  if (!routine_.done()) return STOPPED;
  over_ = true;
  return routine_.value();
}

}  // namespace odesolvers
