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

// On the m x m block of t, which holds a matrix Q transposed: g[j] = 0 + u[0] t(j, 0) +
// u[1] t(j, 1) + ..., then t(j, k) -= g[j] c[k]. g: m doubles of work space.
void reflect_transposed(double* t, int64_t ldt, int m, const double* u, const double* c,
                        double* g);

// The plane rotations i = m - 1, m - 2, ..., l of a QL sweep on columns i and i + 1 of z,
// rows 0 to rows - 1: z(., i + 1) = s[i] z(., i) + c[i] z(., i + 1) and z(., i) =
// c[i] z(., i) - s[i] z(., i + 1), each row carried through the whole sweep at once.
void rotate_columns(double* z, int64_t ldz, int rows, int l, int m, const double* c,
                    const double* s);

}  // namespace eigen_detail
