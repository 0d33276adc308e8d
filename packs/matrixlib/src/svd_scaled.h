// The singular value cores in scaled units, for the callers that need only ratios of the
// values or can carry the scale themselves (rank, the 2-norm condition number, the
// pseudo-inverse): their values exist even where those of A lie beyond the double range.
#pragma once

#include <algorithm>
#include <cfloat>

#include "values/views.h"

// As svd_decompose, for A 2^-scale: the values in w are those of the scaled matrix; U and V
// are A's own. scale brings the largest |element| of A into [1, 2).
const char* svd_decompose_scaled(aMatrix* a, aMatrix* v, aMatrix* w, int& scale);
// As svd_values, for A 2^-scale.
const char* svd_values_scaled(aMatrix* a, int& scale);

// The largest singular value that counts as 0 in an m x n matrix whose largest is `largest`:
// largest max(m, n) eps, the rounding of the decomposition. rank and the pseudo-inverse
// share it.
inline double negligible_singular_value(double largest, int m, int n) {
  return largest * std::max(m, n) * DBL_EPSILON;
}
