// The k-d tree of loess: cells over the predictor box, vertices at the cells' corners with
// the fitted value and gradient at each, and cubic Hermite interpolation from the vertices.
// Indices of cells, vertices, dimensions and positions count from 1.
#pragma once

#include <cstdint>
#include <vector>

#include "values/allocator.h"

namespace statistical {

// Operations return null, or a message key: "not converging" (an inconsistent or
// overflowing tree, a point outside its cell) or "interrupted".
using LoessStatus = const char*;

struct LoessTree {
  int d = 0;       // dimensions
  int vc = 0;      // corners of a cell, 2^d
  int nvmax = 0;   // vertex capacity
  int ncmax = 0;   // cell capacity
  int nv = 0;      // vertices in use
  int nc = 0;      // cells in use
  int fc = 0;      // a cell of at most fc observations is not split
  std::vector<double> v;     // v(vertex, k) at (vertex - 1) + (k - 1) nvmax
  std::vector<double> vval;  // vval(i, vertex), i = 0..d, at i + (vertex - 1)(d + 1)
  std::vector<int> a;        // split dimension per cell, 0 for a leaf
  std::vector<double> xi;    // split value
  std::vector<int> lo, hi;   // children, or a leaf's first and last position in pi
  std::vector<int> c;        // c(corner, cell) at (corner - 1) + (cell - 1) vc
  std::vector<int> pi;       // permutation of the observations, 1..n

  // Sizes the tables for d dimensions, nvmax vertices and ncmax cells.
  void allocate(int dims, int vertex_capacity, int cell_capacity, int observations);
  double& V(int vertex, int k) { return v[(vertex - 1) + static_cast<size_t>(k - 1) * nvmax]; }
  double V(int vertex, int k) const {
    return v[(vertex - 1) + static_cast<size_t>(k - 1) * nvmax];
  }
  int& C(int corner, int cell) { return c[(corner - 1) + static_cast<size_t>(cell - 1) * vc]; }
  int C(int corner, int cell) const {
    return c[(corner - 1) + static_cast<size_t>(cell - 1) * vc];
  }
};

// Observations: an n x d column-major matrix x (x(i, k) at (i - 1) + (k - 1) n).
struct Observations {
  int n = 0, d = 0;
  const double* x = nullptr;
  double X(int i, int k) const { return x[(i - 1) + static_cast<size_t>(k - 1) * n]; }
};

LoessStatus kd_bounding_box(XfnCallContext* ctx, const Observations& obs, LoessTree& t);
LoessStatus kd_build(XfnCallContext* ctx, const Observations& obs, LoessTree& t);
// Fills the children lower, upper of cell p split at dimension k with value s.
LoessStatus kd_split_vertices(XfnCallContext* ctx, LoessTree& t, int p, int k, double s,
                              int lower, int upper);
// The value at z (d coordinates) from a table of d + 1 values per vertex (vval's shape).
LoessStatus kd_interpolate(XfnCallContext* ctx, const LoessTree& t, const double* z,
                           const std::vector<double>& values, double* result);
// kd_interpolate with vval at m points (column-major m x d); results[0..m-1].
LoessStatus kd_evaluate(XfnCallContext* ctx, const LoessTree& t, const double* points, int m,
                        double* results);
// The leaf cells whose closed box holds z.
LoessStatus kd_leaves_at(XfnCallContext* ctx, const LoessTree& t, const double* z,
                         std::vector<int>& leaves);
// Recreates the tree from its compact form (d, nc, nv, the box corners, a, xi); t.vval is
// left for the caller to fill.
LoessStatus kd_rebuild(XfnCallContext* ctx, LoessTree& t, int d, int nc, int nv,
                       const double* lower_left, const double* upper_right, const double* a,
                       const double* xi);
// Reorders pi[l..u] (1-based) so that position k holds the k-th smallest key.
LoessStatus select_kth(XfnCallContext* ctx, int l, int u, int k, const double* keys, int* pi);

// The fixed curve of the delta approximations on [0, 1].
double delta_curve(double z);

}  // namespace statistical
