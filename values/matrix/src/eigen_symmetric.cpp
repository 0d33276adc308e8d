// Eigenvalues and eigenvectors of a real symmetric matrix.
#include <cstdint>

#include "eigen_support.h"
#include "eigen_symmetric_kernels.h"
#include "matrixkernels/eigen.h"
#include "values/message_keys.h"

using namespace eigen_detail;

namespace {


const char* check_symmetric_argument(const aMatrix* a) {
  if (a == nullptr || a->data.rvp == nullptr) return keys::NULL_MATRIX_OR_VECTOR_POINTER;
  return check_square(a);
}

// Tridiagonalises a and diagonalises the result into d; with vectors, a becomes the
// eigenvector matrix.
const char* solve(aMatrix* a, bool vectors, double* d) {
  const int n = a->rows();
  Work<double> e(n);
  if (!e.ok()) return keys::OUT_OF_MEMORY;
  double* plane = a->data.rvp;
  const int64_t ld = a->_anr;
  if (const char* key = tridiagonalize(plane, ld, n, d, e.get(), vectors)) return key;
  return ql_implicit(d, e.get(), n, vectors ? plane : nullptr, ld);
}

}  // namespace

const char* symmetric_eigenvectors(XfnCallContext* /*ctx*/, aMatrix* a) {
  if (const char* key = check_symmetric_argument(a)) return key;
  Work<double> d(a->rows());
  if (!d.ok()) return keys::OUT_OF_MEMORY;
  return solve(a, true, d.get());
}

const char* symmetric_eigenvalues(XfnCallContext* ctx, aMatrix* a, aMatrix** values) {
  if (const char* key = check_symmetric_argument(a)) return key;
  const int n = a->rows();
  Work<double> d(n);
  if (!d.ok()) return keys::OUT_OF_MEMORY;
  if (const char* key = solve(a, false, d.get())) return key;
  double* plane = aMatrix::mkDbl(ctx->gc, n);
  for (int i = 0; i < n; ++i) plane[i] = d[i];
  *values = aMatrix::mk(ctx->gc, n, 1, plane, nullptr);
  return nullptr;
}
