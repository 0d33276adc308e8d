// The numerical core of a loess fit: neighbourhoods from the span, the weighted local
// quadratic regression at a point, the fits at the tree's vertices (with the diagonal of the
// smoothing operator when wanted), and the approximations of its trace and of delta1, delta2.
#pragma once

#include <vector>

#include "loess_tree.h"

namespace statistical {

class LoessFit {
 public:
  // Sets the parameters for n observations of d predictors and span f; "span too large"
  // when n f exceeds the 32-bit range.
  LoessStatus workspace(int n, int d, double f);

  // Builds the tree over the (scaled) observations and fits every vertex; diag[0..n-1]
  // receives the operator's diagonal when wanted.
  LoessStatus build_and_fit(XfnCallContext* ctx, const Observations& obs, const double* y,
                            bool want_diagonal, std::vector<double>* diag);

  int tau() const { return tau_; }
  int nsing() const { return nsing_; }
  LoessTree& tree() { return tree_; }

 private:
  struct LocalFit;
  LoessStatus local_fit_at(XfnCallContext* ctx, const Observations& obs, const double* y,
                           const double* q, double* s, LocalFit& fit);
  LoessStatus fit_vertices(XfnCallContext* ctx, const Observations& obs, const double* y,
                           bool want_diagonal, std::vector<double>* diag);

  int n_ = 0, d_ = 0, nf_ = 0, tau_ = 0, nsing_ = 0;
  double f_ = 0;
  LoessTree tree_;
  std::vector<int> psi_;      // neighbour permutation, 1..n
  std::vector<double> dist_;  // squared distances, 1..n
};

// trL for the built-in's configuration (local quadratics) without the diagonal.
double approx_trace(int tau, int d, double f);
// delta1 and delta2 from the trace; "out of memory" when one comes out not positive,
// "not converging" when the trace lies outside what the approximation covers.
LoessStatus approx_deltas(double trL, int n, int d, int tau, int nsing, double* delta1,
                          double* delta2);

}  // namespace statistical
