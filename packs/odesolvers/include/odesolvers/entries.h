// The entries of the differential-equation pack's table: the context, then one value per
// argument (the hidden TOL last where the row has it); each answers a value or an error value
// naming the offending argument.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// ---- Initial-value problems y' = D(x, y) -----------------------------------------------------
// Fixed-step classical Runge-Kutta: (npoints + 1) x (n + 1), x in column 0.
Anyval* rkfixed(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
                Anyval* D);
// Cash-Karp Runge-Kutta with error control: the points the integrator chose (at most kmax,
// spaced at least |s| apart), or the values at npoints + 1 equally spaced points with
// accuracy TOL.
Anyval* rkadapt(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
                Anyval* D, Anyval* kmax, Anyval* s);
Anyval* Rkadapt(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
                Anyval* D, Anyval* tol);
// Bulirsch-Stoer extrapolation (at most 8 equations), in the same two forms.
Anyval* bulstoer(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
                 Anyval* D, Anyval* kmax, Anyval* s);
Anyval* Bulstoer(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
                 Anyval* D, Anyval* tol);
// Stiff systems with the Jacobian J(x, y) = [dD/dx, dD/dy]: semi-implicit extrapolation
// (at most 7 equations) and Rosenbrock, in the same two forms.
Anyval* stiffb(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
               Anyval* D, Anyval* J, Anyval* kmax, Anyval* s);
Anyval* stiffr(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
               Anyval* D, Anyval* J, Anyval* kmax, Anyval* s);
Anyval* Stiffb(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
               Anyval* D, Anyval* J, Anyval* tol);
Anyval* Stiffr(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
               Anyval* D, Anyval* J, Anyval* tol);
// Radau IIA (order 5), for stiff and differential-algebraic systems: values at npoints + 1
// equally spaced points with tolerance TOL; the ends of the accepted steps (at most kmax,
// spaced at least s apart); "-radau" with the index-2 and index-3 counts of a DAE.
Anyval* Radau(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* npoints,
              Anyval* D, Anyval* tol);
Anyval* radau(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* acc,
              Anyval* D, Anyval* kmax, Anyval* s);
Anyval* radau_dae(XfnCallContext* ctx, Anyval* init, Anyval* x1, Anyval* x2, Anyval* nind2,
                  Anyval* nind3, Anyval* D, Anyval* acc, Anyval* kmax, Anyval* s);

// ---- Boundary-value problems -----------------------------------------------------------------
// Shooting from x1 to x2: the k missing initial values that make score(x2, y) vanish.
Anyval* sbval(XfnCallContext* ctx, Anyval* v, Anyval* x1, Anyval* x2, Anyval* D, Anyval* load,
              Anyval* score);
// Shooting from both ends to the fitting point xf: [vL vR] side by side.
Anyval* bvalfit(XfnCallContext* ctx, Anyval* vL, Anyval* vR, Anyval* x1, Anyval* x2,
                Anyval* xf, Anyval* D, Anyval* load1, Anyval* load2, Anyval* score);

// ---- Elliptic equations on a square grid -----------------------------------------------------
// Poisson's equation with u = 0 on the boundary of the unit square, by full multigrid.
Anyval* multigrid(XfnCallContext* ctx, Anyval* rho, Anyval* ncycle);
// A five-point difference equation by Chebyshev-accelerated over-relaxation.
Anyval* relax(XfnCallContext* ctx, Anyval* a, Anyval* b, Anyval* c, Anyval* d, Anyval* e,
              Anyval* f, Anyval* u, Anyval* rjac);

// ---- Partial differential equations by the method of lines -----------------------------------
Anyval* numol(XfnCallContext* ctx, Anyval* x_range, Anyval* xpts, Anyval* t_range, Anyval* tpts,
              Anyval* npde, Anyval* npae, Anyval* rhs, Anyval* initial, Anyval* boundary);
Anyval* numol_help1(XfnCallContext* ctx, Anyval* conditions);
Anyval* numol_help2(XfnCallContext* ctx, Anyval* side, Anyval* kind, Anyval* conditions);
// "-pdesolve" (22 arguments, see pde_driver.cpp) and "-pdeinterp" (7 arguments).
Anyval* pdesolve(XfnCallContext* ctx, Anyval* x0, Anyval* x1, Anyval* xpts, Anyval* t0,
                 Anyval* t1, Anyval* tpts, Anyval* npde, Anyval* npae, Anyval* second,
                 Anyval* rhs, Anyval* initial, Anyval* nextra_d, Anyval* nextra_a,
                 Anyval* points_d, Anyval* points_a, Anyval* extra_rhs, Anyval* extra_initial,
                 Anyval* kinds, Anyval* left_dirichlet, Anyval* right_dirichlet,
                 Anyval* left_neumann, Anyval* right_neumann);
Anyval* pdeinterp(XfnCallContext* ctx, Anyval* x0, Anyval* x1, Anyval* t0, Anyval* t1,
                  Anyval* m, Anyval* x, Anyval* t);
