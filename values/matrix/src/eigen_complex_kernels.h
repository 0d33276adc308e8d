// Kernels of the complex eigenvalue cores, on column-major real and imaginary planes with
// leading dimension ld; indices count from 0.
#pragma once

#include <cstdint>

namespace eigen_detail {

// Complex square root with a non-negative real part and the sign of xi in the imaginary
// part; 0 for 0.
void csroot(double xr, double xi, double& yr, double& yi);

// Reduces rows and columns low..igh to upper Hessenberg form by unitary (Householder)
// similarity transformations; ortr/orti keep what the accumulation needs. fr, fi: n doubles
// of work space.
void corth(double* ar, double* ai, int64_t ld, int n, int low, int igh, double* ortr,
           double* orti, double* fr, double* fi);

// Eigenvalues of the complex Hessenberg matrix by the shifted QR algorithm; h is destroyed.
// A step is refused, with "too many iterations", once one eigenvalue took max_steps steps.
const char* comqr(double* hr, double* hi, int64_t ld, int n, int low, int igh, double* wr,
                  double* wi, int max_steps);

// As comqr, also finding the eigenvectors of the balanced matrix in (zr, zi) from the
// transformations of corth. ortr and orti are changed.
const char* comqr2(double* hr, double* hi, int64_t ld, int n, int low, int igh, double* ortr,
                   double* orti, double* wr, double* wi, double* zr, double* zi, int64_t ldz,
                   int max_steps);

// The vectors of the triangular form and their transformation by z (part of comqr2).
void comqr2_vectors(double* hr, double* hi, int64_t ld, int n, int low, int igh,
                    const double* wr, const double* wi, double* zr, double* zi, int64_t ldz);

}  // namespace eigen_detail
