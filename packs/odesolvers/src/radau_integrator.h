// Radau IIA of order 5 (three stages) for stiff systems and differential-algebraic systems
// M y' = F(t, y), in the formulation of the RADAU5 code of Hairer and Wanner: simplified
// Newton iteration on the stage system transformed into one real and one complex linear
// system, embedded error estimate, step-size control and dense output by the collocation
// polynomial. It never calls user code: the caller configures it, then calls advance() again
// and again and answers the status each call stops with.
#pragma once

#include <complex>
#include <vector>

#include "resumable.h"

namespace odesolvers {

class RadauIntegrator {
 public:
  // advance() stops with one of these statuses for the caller.
  enum Status {
    SETUP_FAILED = 1,  // bad tolerances or dimension
    NEEDS_F = 2,       // give F(eval_time(), eval_state())
    NEEDS_MASS = 4,    // fill the mass matrix with set_mass_entry
    STEP_ACCEPTED = 5, // a step ended (also once at the start); dense output is available
    END_REACHED = 6,
  };
  // What a NEEDS_F fills: the three stages, a Jacobian column, F at the start, F at the start
  // of a later step, F for the refined error estimate.
  enum Request { STAGE1 = 2, STAGE2 = 3, STAGE3 = 4, JACOBIAN = 5, INITIAL = 6, NEXT = 7,
                 ESTIMATE = 8 };
  // What advance() answers.
  enum Outcome { STOPPED = 0, FINISHED = 1, GAVE_UP = 2, SINGULAR = 3 };

  RadauIntegrator() = default;

  // ---- Configuration: 0 when taken, 1 when refused (after the start, or a bad value) -----------
  int set_dimension(int n);
  int set_relative_tolerance(double rtol);
  int set_absolute_tolerance(double atol);
  int set_start_time(double t0);
  int set_end_time(double tend);
  int set_initial_value(int i, double value);
  int set_initial_values(const double* values);
  int set_identity_mass(bool identity);
  int set_index_counts(int nind1, int nind2, int nind3);
  int set_nind1(int count);
  int set_nind2(int count);
  int set_nind3(int count);
  int set_mass_bandwidths(int lower, int upper);

  // ---- Run ------------------------------------------------------------------------------------
  // Runs to the next status for the caller (STOPPED), or reports that the integration is over
  // (FINISHED, also for every call after the end or a failure), that the step budget of
  // 100000 is spent or the step became too small (GAVE_UP), or that the iteration matrix was
  // singular for the fifth time (SINGULAR).
  int advance();
  int status() const { return status_; }
  int request() const { return request_; }

  // ---- Exchange -------------------------------------------------------------------------------
  int dimension() const { return n_; }
  // NEEDS_F: where to evaluate.
  double eval_time() const { return eval_time_; }
  const double* eval_state() const { return eval_state_; }
  // NEEDS_F: the whole vector, or component i.
  int give_f(const double* f);
  int give_f_component(int i, double value);
  // NEEDS_MASS: entry (i, j) (inside the band of a banded mass matrix).
  int set_mass_entry(int i, int j, double value);
  // STEP_ACCEPTED or END_REACHED: the last accepted step.
  void step_interval(double& t_old, double& t) const {
    t_old = t_old_;
    t = t_;
  }
  // The solution at s: the collocation polynomial of the last step for s between its ends,
  // the current state for a step of length 0 and after the end. 1 for any other s.
  int dense_output(double s, double* out) const;
  int singular_count() const { return nsing_; }

  // Counters.
  long steps() const { return nstep_; }
  long accepted() const { return naccpt_; }
  long rejected() const { return nrejct_; }
  long evaluations() const { return nfcn_; }
  long decompositions() const { return ndec_; }

 private:
  using cplx = std::complex<double>;

  // Sets a setting before the run starts when the value is allowed: 0; otherwise 1.
  template <class T>
  int configure(T& field, T value, bool allowed = true);

  Resumable run();
  // The mass matrix's entry (i, j) (1 or 0 for the identity, 0 outside the band).
  double mass(int i, int j) const;
  bool in_band(int i, int j) const;
  // E1 = fac1 M - J and E2 = (alphn + i betan) M - J, factored; false when singular.
  bool decompose(double fac1, double alphn, double betan);

  bool started_ = false;
  bool over_ = false;
  Resumable routine_;
  int status_ = 0;
  int request_ = 0;

  // Configuration.
  int n_ = 0;
  double rtol_ = 0, atol_ = 0;
  double t0_ = 0, tend_ = 0;
  double h_ = 1e-6;
  bool identity_mass_ = true;
  int mlmas_ = -1, mumas_ = -1;  // bandwidths; -1 unset
  int nind1_ = 0, nind2_ = 0, nind3_ = 0;

  // State.
  double t_ = 0, t_old_ = 0, hold_ = 0;
  std::vector<double> y_, y0_, z1_, z2_, z3_, f1_, f2_, f3_, cont_, scal_;
  std::vector<double> dense_[4];
  std::vector<double> fjac_;   // n x n, column-major
  std::vector<double> fmas_;   // full: n x n; banded: (ml + mu + 1) x n by diagonals
  std::vector<double> e1_;
  std::vector<cplx> e2_;
  std::vector<int> ip1_, ip2_;
  double eval_time_ = 0;
  const double* eval_state_ = nullptr;
  double* f_target_ = nullptr;
  int nsing_ = 0;
  long nstep_ = 0, naccpt_ = 0, nrejct_ = 0, nfcn_ = 0, ndec_ = 0;
};

}  // namespace odesolvers
