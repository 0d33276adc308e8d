// LU decomposition (Crout's method with implicit partial pivoting) and back-substitution on
// 1-based arrays, for the Newton shooting solver and the stiff steppers.
#pragma once

#include <vector>

#include "ode_system.h"

namespace odesolvers {

// Factors a in place; indx[1..n] records the pivot rows and d the permutation's sign. A row
// of zeros throws "root finder failed"; a zero pivot is replaced by 1e-20.
void lu_decompose(XfnCallContext* ctx, Square& a, std::vector<int>& indx, double& d);
// Solves a x = b with the factors of lu_decompose; b[1..n] becomes x.
void lu_back_substitute(const Square& a, const std::vector<int>& indx, double* b);

// Polynomial extrapolation to h = 0 of a sequence of estimates, shared by the Bulirsch-Stoer
// and the semi-implicit extrapolation steppers.
class Extrapolation {
 public:
  Extrapolation(int n, int columns) : n_(n), columns_(columns), x_(columns + 1), d_(), c_(n + 1) {
    d_.resize(static_cast<size_t>(n + 1) * (columns + 1));
  }
  // Enters estimate iest (1-based) yest[1..n] at abscissa xest; yz the extrapolated value,
  // dy its error estimate.
  void extrapolate(int iest, double xest, const double* yest, double* yz, double* dy);

 private:
  double& d(int j, int k) { return d_[static_cast<size_t>(j) * (columns_ + 1) + k]; }

  int n_, columns_;
  Vec x_, d_, c_;
};

}  // namespace odesolvers
