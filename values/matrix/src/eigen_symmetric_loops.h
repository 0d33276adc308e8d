// The inner loops of the symmetric eigen kernels on column-major planes, in vectors of the
// width the processor offers. Every element receives the operations of the element-by-element
// loops in the same order (no reassociation, no fused multiply-adds), so the results are the
// same bits for every width.
#pragma once

#include <cstdint>

namespace eigen_detail {

// The lower triangle of the n x n plane a copied onto its upper triangle.
void mirror_lower(double* a, int64_t ld, int n);

// dst(j, k) = src(k, j) for j < rows, k < cols.
void transpose(double* dst, int64_t ldd, const double* src, int64_t lds, int rows, int cols);

// a(j, k) -= up[j] qp[k] + qp[j] up[k] for j < rows and c0 <= k < c1.
void rank2_update(double* a, int64_t ld, int rows, int c0, int c1, const double* up,
                  const double* qp);

// On the m x m block of a: with up and qp, first a(j, k) -= up[j] qp[k] + qp[j] up[k]; then
// p[j] = 0 + a(j, 0) u[0] + a(j, 1) u[1] + ... in the order of the columns.
void update_and_multiply(double* a, int64_t ld, int m, const double* up, const double* qp,
                         const double* u, double* p);

// On t, which holds a matrix Q transposed: with gp, first t(j, k) -= gp[j] cp[k] for j, k < mp;
// then, with u, g[j] = 0 + u[0] t(j, 0) + u[1] t(j, 1) + ... + u[m - 1] t(j, m - 1) for j < m
// (mp <= m), in one pass over the rows.
void reflect_transposed(double* t, int64_t ldt, int mp, const double* gp, const double* cp,
                        int m, const double* u, double* g);

// The plane rotations of `count` QL sweeps in turn on rows 0 to rows - 1 of z: sweep q turns
// columns i and i + 1 for i = m[q] - 1, m[q] - 2, ..., l[q] by c = c[q stride + i] and
// s = s[q stride + i]: z(., i + 1) = s z(., i) + c z(., i + 1), z(., i) = c z(., i) -
// s z(., i + 1). Rows are independent: each block of rows is carried through every sweep at
// once while it stays in the cache.
void rotate_sweeps(double* z, int64_t ldz, int rows, int count, const int* l, const int* m,
                   const double* c, const double* s, int64_t stride);

}  // namespace eigen_detail
