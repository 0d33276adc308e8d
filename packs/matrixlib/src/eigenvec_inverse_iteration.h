// Inverse iteration for one eigenvector on the shared complex LU, with start vectors from the
// C runtime's generator. Planes are n x n, column-major.
#pragma once

#include "platform/msvc_rand.h"

// Status of the inverse-iteration routines.
inline constexpr int EIGENVEC_OK = 0;
inline constexpr int EIGENVEC_SINGULAR = 1;
inline constexpr int EIGENVEC_NOT_CONVERGING = 2;
inline constexpr int EIGENVEC_OUT_OF_MEMORY = 10;

// Two draws h, l of the C runtime's generator as ((h * 32768 + l) * 2) * 2^-31: a number in [0, 1) on a grid of 2^-30.
double lcg_uniform(ts::MsvcRand& generator);

// One unit eigenvector of the matrix (re, im) for the eigenvalue (zr, zi) into (xr, xi). The
// planes are destroyed. Status as above: EIGENVEC_SINGULAR for a zero row of the shifted
// matrix (an exactly zero pivot is replaced by 1e-20).
int inverse_iteration(double* re, double* im, double zr, double zi, int n, double* xr,
                      double* xi);
