// The Golub-Kahan-Reinsch singular value decomposition of a real column-major plane:
// Householder reduction to upper bidiagonal form (a scale per reflection), accumulation of
// the transformations, implicitly shifted QR sweeps on the bidiagonal. The values come back
// in the order the sweeps leave them (not sorted), non-negative.
#pragma once

#include <cstdint>

namespace matrixlib_detail {

struct SvdProblem {
  double* a = nullptr;  // m x n, element (i, j) at i + j * lda; U in its place when want_u
  int64_t lda = 0;
  int m = 0;  // m >= n >= 1
  int n = 0;
  bool want_u = false;
  double* v = nullptr;  // n x n, stride ldv, receives V; null: no right vectors
  int64_t ldv = 0;
  double* w = nullptr;  // n: the singular values
  // QR sweeps allowed per value; one more gives "too many iterations".
  int max_sweeps = 100;
  // Asked before each step of each stage; true ends the work with "interrupted".
  bool (*stop)(void* argument) = nullptr;
  void* stop_argument = nullptr;
};

// Null, or a message key: "too many iterations", "overflow" (a square beyond the double
// range: scale A first), "out of memory", "interrupted". A and V are then scratch.
const char* golub_reinsch_svd(const SvdProblem& p);

}  // namespace matrixlib_detail
