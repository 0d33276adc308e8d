// Square grids numbered from 1 in both directions, for the elliptic solvers.
#pragma once

#include <cstdint>
#include <vector>

#include "ode_values.h"

namespace odesolvers {

class Grid {
 public:
  explicit Grid(int n = 0) : n_(n) {
    check_doubles(int64_t{n} * n);
    a_.assign(static_cast<size_t>(n) * n, 0.0);
  }
  double& operator()(int i, int j) { return a_[static_cast<size_t>(i - 1) * n_ + (j - 1)]; }
  double operator()(int i, int j) const { return a_[static_cast<size_t>(i - 1) * n_ + (j - 1)]; }
  int size() const { return n_; }
  void fill(double value) { a_.assign(a_.size(), value); }

 private:
  int n_;
  std::vector<double> a_;
};

// The real plane of an n x n matrix: element (i - 1, j - 1) becomes g(i, j).
Grid grid_of(const sMatrix* m);
// The grid as a new n x n real matrix.
Anyval* matrix_of(XfnCallContext* ctx, const Grid& g);

}  // namespace odesolvers
