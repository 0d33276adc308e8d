// Configuration, answers and difference formulas of the method-of-lines solver; the run
// itself is in pde_solver_run.cpp.
#include "pde_solver.h"

namespace odesolvers {

int PdeSolver::failure(int code) {
  error_ = code;
  return 1;
}

int PdeSolver::set_equation_count(int e) {
  if (e <= 0) return failure(1001);
  if (!regions_.empty() && !regions_[0].left.empty()) return failure(1002);
  e_ = e;
  return 0;
}

int PdeSolver::set_algebraic_count(int a) {
  if (a < 0) return failure(2001);
  a_ = a;
  return 0;
}

int PdeSolver::set_extra_differential_count(int d) {
  if (d < 0) return failure(3001);
  d_count_ = d;
  v_count_ = d_count_ + b_count_;
  attach_d_.assign(d, 0);
  return 0;
}

int PdeSolver::set_extra_algebraic_count(int b) {
  if (b < 0) return failure(4001);
  b_count_ = b;
  v_count_ = d_count_ + b_count_;
  attach_a_.assign(b, 0);
  return 0;
}

int PdeSolver::set_region_count(int r) {
  if (r <= 0) return failure(5001);
  for (const Region& region : regions_)
    if (!region.left.empty()) return failure(5002);
  regions_.assign(r, Region{});
  return 0;
}

int PdeSolver::set_boundary_kinds(int region, int equation, int left, int right) {
  if (e_ <= 0 || regions_.empty()) return failure(6001);
  if (region < 0 || region >= static_cast<int>(regions_.size())) return failure(6002);
  if (equation < 0 || equation >= e_) return failure(6003);
  Region& r = regions_[region];
  if (r.left.empty()) {
    for (Region& each : regions_) {
      each.left.assign(e_, 0);
      each.right.assign(e_, 0);
    }
  }
  r.left[equation] = left;
  r.right[equation] = right;
  return 0;
}

int PdeSolver::set_region_points(int region, int points) {
  if (regions_.empty()) return failure(7002);
  if (region < 0 || region >= static_cast<int>(regions_.size())) return failure(7001);
  if (points <= 0) return failure(7003);
  regions_[region].points = points;
  return 0;
}

int PdeSolver::set_region_length(int region, double length) {
  if (regions_.empty()) return failure(8002);
  if (region < 0 || region >= static_cast<int>(regions_.size())) return failure(8001);
  if (!(length > 0)) return failure(8003);
  regions_[region].length = length;
  return 0;
}

int PdeSolver::attach_differential(int i, int point) {
  if (i < 0 || i >= d_count_) return failure(9001);
  if (point < 0) return failure(9002);
  attach_d_[i] = point;
  return 0;
}

int PdeSolver::attach_algebraic(int i, int point) {
  if (i < 0 || i >= b_count_) return failure(10001);
  if (point < 0) return failure(10002);
  attach_a_[i] = point;
  return 0;
}

int PdeSolver::set_start_time(double t) {
  if (started_) return failure(17001);
  start_time_ = t;
  return 0;
}

int PdeSolver::set_end_time(double t) {
  if (!(t > start_time_)) return failure(15001);
  end_time_ = t;
  return 0;
}

int PdeSolver::set_x_start(double x) {
  x_start_ = x;
  return 0;
}

int PdeSolver::set_scheme(int scheme) {
  if (phase_ != NOTHING || started_) return failure(19001);
  // Only the fourth-order differences exist.
  if (scheme != 3) return failure(19002);
  scheme_ = scheme;
  return 0;
}

int PdeSolver::set_output_step(double dt) {
  if (phase_ != NOTHING || started_ || !(dt > 0)) return 1;
  output_step_ = dt;
  return 0;
}

int PdeSolver::end_count(const Region& r, int kind, bool left) {
  switch (kind) {
    case DIRICHLET: return left ? r.left_dirichlet : r.right_dirichlet;
    case NEUMANN: return left ? r.left_neumann : r.right_neumann;
    default: return 0;
  }
}

int PdeSolver::boundary_count() const {
  return regions_.empty() ? 0 : end_count(regions_[region_], phase_, at_left_);
}

bool PdeSolver::select_end(int kind, bool left) {
  const Region& r = regions_[region_];
  if (end_count(r, kind, left) == 0) return false;
  at_left_ = left;
  at_right_ = !left;
  point_ = left ? r.first : r.last;
  return true;
}

int PdeSolver::store_initial(const double* values) {
  if (phase_ != INITIAL_VALUES || u0_.empty()) return failure(21001);
  for (int e = 0; e < e_; ++e) u0_[static_cast<size_t>(point_) * e_ + e] = values[e];
  return 0;
}

int PdeSolver::store_initial_extra(const double* values) {
  if (phase_ != INITIAL_EXTRA) return failure(22001);
  for (int i = 0; i < v_count_; ++i) v0_[i] = values[i];
  return 0;
}

void PdeSolver::store_at_end(const double* values, bool (*of_kind)(int), std::vector<double>& w) {
  const Region& r = regions_[region_];
  const std::vector<int>& kinds = at_left_ ? r.left : r.right;
  int k = 0;
  for (int e = 0; e < e_; ++e)
    if (of_kind(kinds[e])) w[static_cast<size_t>(point_) * e_ + e] = values[k++];
}

int PdeSolver::store_dirichlet(const double* values) {
  if (phase_ != DIRICHLET || regions_.empty()) return failure(31001);
  store_at_end(values, is_dirichlet, u_);
  return 0;
}

int PdeSolver::store_neumann(const double* values) {
  if (phase_ != NEUMANN || regions_.empty()) return failure(32001);
  store_at_end(values, is_neumann, ux_);
  return 0;
}

int PdeSolver::store_f(const double* values) {
  if (phase_ != RHS) return failure(33001);
  for (int e = 0; e < e_; ++e) f_[static_cast<size_t>(point_) * e_ + e] = values[e];
  return 0;
}

int PdeSolver::store_fv(double value) {
  if (phase_ != EXTRA_RHS || extra_ < 0 || extra_ >= v_count_) return failure(34001);
  fv_[extra_] = value;
  return 0;
}

void PdeSolver::differentiate(const std::vector<double>& w, std::vector<double>& dw) const {
  for (const Region& r : regions_) {
    const int n = r.points;
    const double h24 = 24.0 * (r.length / (n - 1));
    for (int e = 0; e < e_; ++e) {
      auto W = [&](int k) { return w[static_cast<size_t>(r.first + k) * e_ + e]; };
      auto D = [&](int k) -> double& { return dw[static_cast<size_t>(r.first + k) * e_ + e]; };
      D(0) = (-50 * W(0) + 96 * W(1) - 72 * W(2) + 32 * W(3) - 6 * W(4)) / h24;
      D(1) = (-6 * W(0) - 20 * W(1) + 36 * W(2) - 12 * W(3) + 2 * W(4)) / h24;
      for (int k = 2; k <= n - 3; ++k)
        D(k) = (2 * W(k - 2) - 16 * W(k - 1) + 16 * W(k + 1) - 2 * W(k + 2)) / h24;
      D(n - 2) = (-2 * W(n - 5) + 12 * W(n - 4) - 36 * W(n - 3) + 20 * W(n - 2) + 6 * W(n - 1)) / h24;
      D(n - 1) = (6 * W(n - 5) - 32 * W(n - 4) + 72 * W(n - 3) - 96 * W(n - 2) + 50 * W(n - 1)) / h24;
    }
  }
}

int PdeSolver::advance() {
  if (over_) return failure(46000);
  if (!started_) {
    started_ = true;
    routine_ = run();
  }
  routine_.resume();
  if (routine_.done()) {
    over_ = routine_.value() != 0 || phase_ == FINISHED;
    return routine_.value();
  }
  return 0;
}

}  // namespace odesolvers
