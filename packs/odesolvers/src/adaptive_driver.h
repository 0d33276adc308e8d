// The adaptive step driver shared by the adaptive, extrapolation and stiff solvers, the path
// of points it may save, and the stepper interface it drives.
#pragma once

#include <vector>

#include "ode_system.h"

namespace odesolvers {

// The points a drive stores: at most kmax, spaced at least |dxsav| apart, the end point always.
struct SavedPath {
  int kmax = 0;  // 0: store nothing
  int kount = 0;
  double dxsav = 0;
  Vec xp;  // xp[1..kmax]
  Vec yp;  // y_i of point k at (i - 1) * kmax + k - 1

  // Room for kmax points of n components (sizes checked).
  void allocate(int kmax_points, int n);
  void store(double x, const double* y, int n);
  // kount rows: x, then the n components.
  aMatrix* to_matrix(XfnCallContext* ctx, int n) const;
};

// One accepted step from (x, y): advances x and y, reports the step done and the next one
// to try. dydx is D(x, y) on entry (a stepper may overwrite it); yscal the error scale.
class Stepper {
 public:
  virtual void step(OdeSystem& sys, double* y, double* dydx, double& x, double htry, double eps,
                    const double* yscal, double& hdid, double& hnext) = 0;

 protected:
  ~Stepper() = default;
};

// The error scale: |y| + |h dydx| + 1e-30 (adaptive), or max(|y|, 1) (stiff).
enum class ErrorScale { adaptive, stiff };

// Integrates ystart[1..n] from x1 to x2 (the final state replaces ystart) with accuracy eps,
// first trial step h1 and smallest step hmin; at most 10000 steps. Throws "step size too
// small" and "too many integrator steps" without argument number, and the stepper's errors.
void drive(OdeSystem& sys, double* ystart, double x1, double x2, double eps, double h1,
           double hmin, Stepper& stepper, SavedPath* path, ErrorScale scale);

// ---- The steppers ----------------------------------------------------------------------------
// Cash-Karp embedded Runge-Kutta 4(5) with step control.
class CashKarpStepper final : public Stepper {
 public:
  explicit CashKarpStepper(int n);
  void step(OdeSystem& sys, double* y, double* dydx, double& x, double htry, double eps,
            const double* yscal, double& hdid, double& hnext) override;
  // One Cash-Karp step of size h: yout and the error estimate yerr.
  void cash_karp(OdeSystem& sys, const double* y, const double* dydx, double x, double h,
                 double* yout, double* yerr);

 private:
  Vec ak2_, ak3_, ak4_, ak5_, ak6_, ytemp_, yerr_;
};

// The substep integrators of the two extrapolation methods: each integrates from (xs, y) over
// htot in nstep substeps.
class ModifiedMidpoint {
 public:
  static constexpr int KMAXX = 8;
  static constexpr int NSEQ[KMAXX + 2] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18};
  explicit ModifiedMidpoint(int n) : ym_(n + 1), yn_(n + 1) {}
  void prepare(OdeSystem&, double, const double*) {}
  void integrate(OdeSystem& sys, const double* y, const double* dydx, double xs, double htot,
                 int nstep, double* yout);

 private:
  Vec ym_, yn_;
};

// The semi-implicit midpoint rule, linearised with the Jacobian taken at the step's start.
class SemiImplicitMidpoint {
 public:
  static constexpr int KMAXX = 7;
  static constexpr int NSEQ[KMAXX + 2] = {0, 2, 6, 10, 14, 22, 34, 50, 70};
  explicit SemiImplicitMidpoint(int n)
      : dfdx_(n + 1), del_(n + 1), ytemp_(n + 1), dfdy_(n), lu_(n) {}
  // Evaluates the Jacobian at the step's start.
  void prepare(OdeSystem& sys, double x, const double* y);
  void integrate(OdeSystem& sys, const double* y, const double* dydx, double xs, double htot,
                 int nstep, double* yout);

 private:
  Vec dfdx_, del_, ytemp_;
  Square dfdy_, lu_;
  std::vector<int> indx_;
};

// Extrapolation to zero substep size with order and step-size control in Deuflhard's manner,
// over one of the substep integrators. The order tables live as long as the stepper (one
// solver call); a step that does not continue the previous one starts the order anew.
template <class Method>
class ExtrapolationStepper final : public Stepper {
 public:
  static constexpr int KMAXX = Method::KMAXX;
  static constexpr int IMAXX = KMAXX + 1;

  explicit ExtrapolationStepper(int n)
      : method_(n), ysav_(n + 1), yseq_(n + 1), yerr_(n + 1) {}
  void step(OdeSystem& sys, double* y, double* dydx, double& x, double htry, double eps,
            const double* yscal, double& hdid, double& hnext) override;

 private:
  void build_tables(double eps, int nv);

  Method method_;
  bool first_ = true;
  int kopt_ = 0, kmax_ = 0, nvold_ = -1;
  double epsold_ = -1.0, xnew_ = 0, hnext_ = -1e29;
  double a_[IMAXX + 1]{};
  double alf_[KMAXX + 1][KMAXX + 1]{};
  Vec ysav_, yseq_, yerr_;
};

// Bulirsch-Stoer: the modified midpoint rule extrapolated.
using BulirschStoerStepper = ExtrapolationStepper<ModifiedMidpoint>;
// Bader and Deuflhard's semi-implicit extrapolation for stiff systems.
using SemiImplicitStepper = ExtrapolationStepper<SemiImplicitMidpoint>;

// Fourth-order Rosenbrock method (Shampine's Kaps-Rentrop coefficients), at most 40 tries.
class RosenbrockStepper final : public Stepper {
 public:
  explicit RosenbrockStepper(int n);
  void step(OdeSystem& sys, double* y, double* dydx, double& x, double htry, double eps,
            const double* yscal, double& hdid, double& hnext) override;

 private:
  Vec ysav_, dysav_, dfdx_, g1_, g2_, g3_, g4_, err_;
  Square dfdy_, a_;
  std::vector<int> indx_;
};

}  // namespace odesolvers
