// The QR iteration of the general real path on an extended-precision copy of the Hessenberg
// form, rounded to doubles once at the end.
#pragma once

#include <cstdint>

namespace eigen_detail {

// a (n x n, stride ld): the Hessenberg form on entry, the quasi-triangular (Schur) form on
// return; wr, wi: the eigenvalues. Without z only the eigenvalues are sought; with z
// (stride ldz, from eltran) the whole form is transformed, z accumulates the transformations
// and norm receives the Hessenberg norm the vectors need. The copy is double-double where
// the processor has vectors with fused multiply-adds, long double (x87) otherwise, whichever
// runs faster there. null or "too many iterations" / "out of memory".
const char* schur_in_extended_precision(double* a, int64_t ld, int n, int low, int igh,
                                        double* wr, double* wi, double* z, int64_t ldz,
                                        double& norm);

}  // namespace eigen_detail
