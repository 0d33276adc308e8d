// The run of the method-of-lines solver: validation and set-up, the initial values, then the
// integrator's requests answered point by point, with the boundary conditions imposed and
// the solution reported at the output times.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "pde_solver.h"

namespace odesolvers {

// Stops with a request for the caller.
#define PDE_REQUEST(code) \
  do {                    \
    phase_ = (code);      \
    co_yield (code);      \
  } while (0)

Resumable PdeSolver::run() {
  // Validation.
  if (scheme_ == 0) co_return failure(11001);
  if (regions_.empty()) co_return failure(11002);
  if (e_ <= 0) co_return failure(11003);
  if (a_ < 0) co_return failure(11004);
  if (d_count_ < 0) co_return failure(11005);
  if (b_count_ < 0) co_return failure(11006);
  for (const Region& r : regions_) {
    if (r.points == 0) co_return failure(11007);
    if (scheme_ == 3 && r.points < 5) co_return failure(11008);
    if (!(r.length > 0)) co_return failure(11009);
  }
  // Counts.
  p_ = 0;
  for (Region& r : regions_) {
    r.first = p_;
    p_ += r.points;
    r.last = p_ - 1;
    if (r.left.empty()) {
      r.left.assign(e_, 0);
      r.right.assign(e_, 0);
    }
    r.left_dirichlet = static_cast<int>(std::count_if(r.left.begin(), r.left.end(), is_dirichlet));
    r.left_neumann = static_cast<int>(std::count_if(r.left.begin(), r.left.end(), is_neumann));
    r.right_dirichlet = static_cast<int>(std::count_if(r.right.begin(), r.right.end(), is_dirichlet));
    r.right_neumann = static_cast<int>(std::count_if(r.right.begin(), r.right.end(), is_neumann));
  }
  const int64_t n64 = v_count_ + int64_t{p_} * e_;
  if (n64 > 100000000) co_return failure(13002);
  n_ = static_cast<int>(n64);
  const size_t pe = static_cast<size_t>(p_) * e_;
  for (auto* a : {&u_, &u0_, &ux_, &uxx_, &f_}) a->assign(pe, 0.0);
  for (auto* a : {&v_, &v0_, &fv_}) a->assign(v_count_, 0.0);
  for (int p : attach_a_)
    if (p >= p_) co_return failure(46001);
  for (int p : attach_d_)
    if (p >= p_) co_return failure(46002);
  // The grid.
  x_.assign(p_, 0.0);
  for (size_t k = 0; k < regions_.size(); ++k) {
    const Region& r = regions_[k];
    const double h = r.points > 1 ? r.length / (r.points - 1) : 0.0;
    x_[r.first] = k == 0 ? x_start_ : x_[regions_[k - 1].last];
    for (int p = r.first + 1; p <= r.last; ++p) x_[p] = x_[p - 1] + h;
  }
  // The state order: each point's equation values, then the differential and the algebraic
  // extra unknowns attached to it (in index order).
  u_index_.assign(pe, 0);
  v_index_.assign(v_count_, 0);
  algebraic_.clear();
  {
    std::vector<int> by_point(v_count_);
    std::iota(by_point.begin(), by_point.end(), 0);
    auto point_of = [&](int i) { return i < d_count_ ? attach_d_[i] : attach_a_[i - d_count_]; };
    std::stable_sort(by_point.begin(), by_point.end(),
                     [&](int a, int b) {
                       if (point_of(a) != point_of(b)) return point_of(a) < point_of(b);
                       return (a >= d_count_) < (b >= d_count_);
                     });
    int position = 0;
    size_t next_extra = 0;
    for (int p = 0; p < p_; ++p) {
      for (int e = 0; e < e_; ++e) {
        u_index_[static_cast<size_t>(p) * e_ + e] = position;
        if (e >= e_ - a_) algebraic_.push_back(position);
        ++position;
      }
      while (next_extra < by_point.size() && point_of(by_point[next_extra]) == p) {
        const int i = by_point[next_extra++];
        v_index_[i] = position;
        if (i >= d_count_) algebraic_.push_back(position);
        ++position;
      }
    }
    std::sort(algebraic_.begin(), algebraic_.end());
  }
  state_.assign(n_, 0.0);
  // The integrator: a diagonal mass matrix (small for the algebraic components).
  if (integrator_.set_dimension(n_) != 0 || integrator_.set_identity_mass(false) != 0 ||
      integrator_.set_mass_bandwidths(0, 0) != 0 || integrator_.set_relative_tolerance(rtol_) != 0 ||
      integrator_.set_absolute_tolerance(atol_) != 0 ||
      integrator_.set_start_time(start_time_) != 0 || integrator_.set_end_time(end_time_) != 0 ||
      integrator_.set_index_counts(n_, 0, 0) != 0)
    co_return failure(46004);
  next_report_ = start_time_;
  time_ = start_time_;

  // Initial values, point by point, then the extra unknowns.
  for (point_ = 0; point_ < p_; ++point_) {
    region_ = 0;
    PDE_REQUEST(INITIAL_VALUES);
  }
  point_ = 0;
  if (v_count_ > 0) PDE_REQUEST(INITIAL_EXTRA);
  for (size_t k = 0; k < pe; ++k) state_[u_index_[k]] = u0_[k];
  for (int i = 0; i < v_count_; ++i) state_[v_index_[i]] = v0_[i];
  integrator_.set_initial_values(state_.data());
  u_ = u0_;
  v_ = v0_;

  bool integrator_next = true;
  for (;;) {
    if (integrator_next && integrator_.advance() != RadauIntegrator::STOPPED)
      co_return failure(integrator_.singular_count() >= 5 ? 46005 : 46006);
    integrator_next = true;
    const int status = integrator_.status();
    if (status == RadauIntegrator::NEEDS_F) {
      time_ = integrator_.eval_time();
      const double* y = integrator_.eval_state();
      for (size_t k = 0; k < pe; ++k) u_[k] = y[u_index_[k]];
      for (int i = 0; i < v_count_; ++i) v_[i] = y[v_index_[i]];
      // Dirichlet values at every boundary that has some.
      for (region_ = 0; region_ < static_cast<int>(regions_.size()); ++region_)
        for (const bool left : {true, false})
          if (select_end(DIRICHLET, left)) PDE_REQUEST(DIRICHLET);
      differentiate(u_, ux_);
      for (region_ = 0; region_ < static_cast<int>(regions_.size()); ++region_)
        for (const bool left : {true, false})
          if (select_end(NEUMANN, left)) PDE_REQUEST(NEUMANN);
      if (second_ == 2) differentiate(ux_, uxx_);
      region_ = 0;
      for (point_ = 0; point_ < p_; ++point_) {
        while (point_ > regions_[region_].last) ++region_;
        PDE_REQUEST(RHS);
      }
      // A Dirichlet value is imposed through u, not integrated.
      for (const Region& r : regions_) {
        for (int e = 0; e < e_; ++e) {
          if (is_dirichlet(r.left[e])) f_[static_cast<size_t>(r.first) * e_ + e] = 0.0;
          if (is_dirichlet(r.right[e])) f_[static_cast<size_t>(r.last) * e_ + e] = 0.0;
        }
      }
      for (extra_ = 0; extra_ < v_count_; ++extra_) {
        point_ = extra_ < d_count_ ? attach_d_[extra_] : attach_a_[extra_ - d_count_];
        PDE_REQUEST(EXTRA_RHS);
      }
      extra_ = -1;
      for (size_t k = 0; k < pe; ++k) state_[u_index_[k]] = f_[k];
      for (int i = 0; i < v_count_; ++i) state_[v_index_[i]] = fv_[i];
      integrator_.give_f(state_.data());
    } else if (status == RadauIntegrator::NEEDS_MASS) {
      for (int i = 0; i < n_; ++i) {
        const bool algebraic = std::binary_search(algebraic_.begin(), algebraic_.end(), i);
        if (integrator_.set_mass_entry(i, i, algebraic ? algebraic_mass_ : 1.0) != 0)
          co_return failure(26002);
      }
    } else if (status == RadauIntegrator::STEP_ACCEPTED) {
      double t_old = 0, t_new = 0;
      integrator_.step_interval(t_old, t_new);
      // Every output time inside the step, then back to the integrator.
      for (;;) {
        bool report = false;
        if (first_report_) {
          first_report_ = false;
          report = true;
        } else {
          next_report_ += output_step_;
          const double tol = t_new >= end_time_ ? 1e-10 : 0.0;
          if (t_old < next_report_ && next_report_ <= t_new + tol) {
            report = true;
          } else {
            next_report_ -= output_step_;
          }
        }
        if (!report) {
          PDE_REQUEST(REPORT);
          break;
        }
        report_time_ = next_report_;
        time_ = report_time_;
        integrator_.dense_output(std::fmin(report_time_, t_new), state_.data());
        for (size_t k = 0; k < pe; ++k) u_[k] = state_[u_index_[k]];
        for (int i = 0; i < v_count_; ++i) v_[i] = state_[v_index_[i]];
        // Reported boundary values are the given ones.
        for (region_ = 0; region_ < static_cast<int>(regions_.size()); ++region_)
          for (const bool left : {true, false})
            if (select_end(DIRICHLET, left)) PDE_REQUEST(DIRICHLET);
        PDE_REQUEST(REPORT);
      }
    } else if (status == RadauIntegrator::END_REACHED) {
      PDE_REQUEST(FINISHED);
      co_return 0;
    } else {
      co_return failure(46007);
    }
  }
}

#undef PDE_REQUEST

}  // namespace odesolvers
