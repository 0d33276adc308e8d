// The method of lines: partial differential and algebraic equations in one space variable
// become a differential-algebraic system in time, integrated by the Radau IIA integrator. The
// solver holds the grid, the boundary-condition kinds and every per-point array, computes the
// x-derivatives by fourth-order differences and imposes the boundary conditions. It never
// calls user code: advance() stops with a request for its caller, who reads the position,
// evaluates the user's function, stores the result and calls advance() again.
#pragma once

#include <vector>

#include "radau_integrator.h"
#include "resumable.h"

namespace odesolvers {

class PdeSolver {
 public:
  // The requests (phases) advance() stops with.
  enum Request {
    NOTHING = 1,
    INITIAL_VALUES = 2,  // store_initial for the current point
    INITIAL_EXTRA = 3,   // store_initial_extra
    RHS = 4,             // store_f for the current point
    DIRICHLET = 5,       // store_dirichlet for the current boundary
    NEUMANN = 6,         // store_neumann for the current boundary
    EXTRA_RHS = 7,       // store_fv for the current extra unknown
    FINISHED = 12,
    REPORT = 13,         // report_time(), grid(), values()
  };
  // Boundary kinds.
  enum Kind { NONE = 1, DIRICHLET_KIND = 2, NEUMANN_KIND = 3, BOTH = 4 };

  PdeSolver() = default;

  // ---- Configuration: 0 when taken, 1 when refused (the error code is recorded) ----------------
  int set_equation_count(int e);
  int set_algebraic_count(int a);
  int set_extra_differential_count(int d);
  int set_extra_algebraic_count(int b);
  int set_region_count(int r);
  int set_boundary_kinds(int region, int equation, int left, int right);
  int set_region_points(int region, int points);
  int set_region_length(int region, double length);
  int attach_differential(int i, int point);
  int attach_algebraic(int i, int point);
  int set_start_time(double t);
  int set_end_time(double t);
  int set_x_start(double x);
  int set_scheme(int scheme);
  int set_output_step(double dt);
  void set_second_derivatives(bool wanted) { second_ = wanted ? 2 : 1; }

  // ---- Run ------------------------------------------------------------------------------------
  // 0 with a request in phase(), or 1 with the error in last_error().
  int advance();
  int phase() const { return phase_; }
  int last_error() const { return error_; }
  int singular_count() const { return integrator_.singular_count(); }

  // ---- Position -------------------------------------------------------------------------------
  double time() const { return time_; }
  double x() const { return x_[point_]; }
  int equations() const { return e_; }
  int points() const { return p_; }
  int extras() const { return v_count_; }
  const double* u() const { return &u_[static_cast<size_t>(point_) * e_]; }
  const double* ux() const { return &ux_[static_cast<size_t>(point_) * e_]; }
  const double* uxx() const { return &uxx_[static_cast<size_t>(point_) * e_]; }
  const double* v() const { return v_.data(); }
  bool second_derivatives() const { return second_ == 2; }
  int extra_index() const { return extra_; }
  bool at_left_end() const { return at_left_; }
  // REPORT: the time, the grid and the values (point by point, E per point).
  double report_time() const { return report_time_; }
  const std::vector<double>& grid() const { return x_; }
  const std::vector<double>& values() const { return u_; }

  // ---- Answers: 0 taken, 1 refused -------------------------------------------------------------
  int store_initial(const double* values);        // E values
  int store_initial_extra(const double* values);  // V values
  int store_dirichlet(const double* values);      // one per Dirichlet equation there
  int store_neumann(const double* values);        // one per Neumann equation there
  int store_f(const double* values);              // E values
  int store_fv(double value);
  // How many values the current boundary's store takes.
  int boundary_count() const;

 private:
  struct Region {
    double length = 0;
    int points = 0;
    int first = 0, last = 0;
    std::vector<int> left, right;  // kinds per equation
    int left_dirichlet = 0, left_neumann = 0, right_dirichlet = 0, right_neumann = 0;
  };

  Resumable run();
  int failure(int code);
  // The region's equations of kind (DIRICHLET or NEUMANN) at its left or right end.
  static int end_count(const Region& r, int kind, bool left);
  // Makes the current region's left or right end the current point when it has equations of
  // kind; false, changing nothing, when it has none.
  bool select_end(int kind, bool left);
  // The current end's values for its equations of one kind, in equation order, into w at the
  // current point.
  void store_at_end(const double* values, bool (*of_kind)(int), std::vector<double>& w);
  // w' at every point of every region by the fourth-order formulas.
  void differentiate(const std::vector<double>& w, std::vector<double>& dw) const;
  static bool is_dirichlet(int kind) { return kind == DIRICHLET_KIND || kind == BOTH; }
  static bool is_neumann(int kind) { return kind == NEUMANN_KIND || kind == BOTH; }

  int e_ = 0, a_ = 0, d_count_ = 0, b_count_ = 0, v_count_ = 0, p_ = 0, n_ = 0;
  std::vector<Region> regions_;
  std::vector<int> attach_d_, attach_a_;
  std::vector<double> x_, u_, u0_, ux_, uxx_, f_, v_, v0_, fv_;
  std::vector<int> u_index_, v_index_;  // state positions
  std::vector<int> algebraic_;          // state positions with mass 1e-10
  std::vector<double> state_;

  int phase_ = NOTHING;
  int error_ = 0;
  int point_ = 0, extra_ = -1, region_ = 0;
  bool at_left_ = false, at_right_ = false;
  int second_ = 1;
  int scheme_ = 0;
  double rtol_ = 1e-6, atol_ = 1e-6, algebraic_mass_ = 1e-10;
  double start_time_ = 0.0, end_time_ = -1.0, x_start_ = 0.0, output_step_ = 0.01;
  double next_report_ = 0, report_time_ = 0, time_ = 0;
  bool first_report_ = true;
  bool started_ = false, over_ = false;
  Resumable routine_;
  RadauIntegrator integrator_;
};

}  // namespace odesolvers
