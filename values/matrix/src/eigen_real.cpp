// eval and evec: eigenvalues (and eigenvectors) of a general real square matrix.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "eigen_balance.h"
#include "eigen_real_iteration.h"
#include "eigen_real_kernels.h"
#include "eigen_support.h"
#include "matrixkernels/eigen.h"
#include "values/message_keys.h"

using namespace eigen_detail;

namespace {

// Complex pairs: column k becomes x + iy and column k+1 x - iy, where x and y are the real
// columns k and k+1; real eigenvalues keep a zero imaginary part.
void pack_vectors(double* re, double* im, int64_t ld, int n, const double* wi) {
  for (int k = 0; k < n; ++k) {
    double* xr = re + k * ld;
    double* xi = im + k * ld;
    if (wi[k] > 0.0 && k + 1 < n) {
      double* yr = re + (k + 1) * ld;
      double* yi = im + (k + 1) * ld;
      for (int i = 0; i < n; ++i) {
        const double y = yr[i];
        xi[i] = y;
        yr[i] = xr[i];
        yi[i] = -y;
      }
      ++k;
    } else {
      for (int i = 0; i < n; ++i) xi[i] = 0.0;
    }
  }
}

// Multiplies the n x n matrix (stride ld) by 2^e.
void scale_square(double* a, int64_t ld, int n, int e) {
  if (e == 0) return;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) a[i + j * ld] = std::ldexp(a[i + j * ld], e);
}

// The power of two that brings the largest element of the Hessenberg form near 1 when it lies
// outside 2^-256..2^256, else 0: the iteration multiplies elements with each other, and
// double-double lower parts reach 2^-106 below them.
int iteration_scale(const double* h, int64_t ld, int n) {
  double largest = 0.0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i <= std::min(j + 1, n - 1); ++i)
      largest = std::fmax(largest, std::fabs(h[i + j * ld]));
  if (largest == 0.0 || !std::isfinite(largest)) return 0;
  const int e = std::ilogb(largest);
  return e < -256 || e > 256 ? e : 0;
}

// The whole real path; vectors may be null (eigenvalues only). The QR iteration runs on an
// extended-precision copy of the Hessenberg form and of the transformations: in doubles the
// rounding of its sweeps, carried back through the elementary (non-orthogonal)
// transformations, left eigenvector residuals several times those of orthogonal methods.
// The argument ends holding the quasi-triangular form, rounded to double, from which the
// vectors are found.
const char* real_eigen(XfnCallContext* ctx, aMatrix* m, aMatrix** values, aMatrix** vectors) {
  const Reachable hold(m);
  if (const char* key = check_square(m)) return key;
  const int n = m->rows();
  const int64_t ld = m->_anr;
  PlaneOrZeros a_plane(m->data.rvp, ld * n);
  Work<double> scale(n), wr(n), wi(n), y(n);
  Work<int> pivots(n), on(n);
  if (!a_plane.get() || !scale.ok() || !wr.ok() || !wi.ok() || !y.ok() || !pivots.ok() ||
      !on.ok())
    return keys::OUT_OF_MEMORY;
  double* a = a_plane.get();

  int low = 0, igh = 0;
  balance(a, nullptr, ld, n, low, igh, scale.get());
  elmhes(a, ld, n, low, igh, pivots.get(), y.get(), on.get());
  // The transformations are built from the multipliers before the scaling below.
  aMatrix* v = nullptr;
  double* zr = nullptr;
  int64_t ldz = 0;
  if (vectors != nullptr) {
    v = new_square_with_both_planes(ctx->gc, n);
    zr = v->data.rvp;
    ldz = v->_anr;
    eltran(a, ld, n, low, igh, pivots.get(), zr, ldz);
  }
  // The iteration runs on the form times 2^-e; the eigenvalues are scaled back, the vectors
  // found from the scaled form.
  const int e = iteration_scale(a, ld, n);
  scale_square(a, ld, n, -e);
  double norm = 0.0;
  if (const char* key =
          schur_in_extended_precision(a, ld, n, low, igh, wr.get(), wi.get(), zr, ldz, norm))
    return key;
  auto scale_values_back = [&] {
    for (int i = 0; i < n; ++i) {
      wr[i] = std::ldexp(wr[i], e);
      wi[i] = std::ldexp(wi[i], e);
    }
  };

  if (vectors == nullptr) {
    scale_square(a, ld, n, e);
    scale_values_back();
    *values = make_eigenvalue_vector(ctx->gc, n, wr.get(), wi.get());
    return nullptr;
  }

  if (norm != 0.0) hqr2_vectors(a, ld, n, low, igh, wr.get(), wi.get(), norm, zr, ldz, y.get());
  scale_values_back();
  balance_back(zr, nullptr, ldz, n, low, igh, scale.get(), n);
  pack_vectors(zr, v->data.ivp, ldz, n, wi.get());
  scale_columns_by_largest(zr, v->data.ivp, ldz, n);
  *values = make_eigenvalue_vector(ctx->gc, n, wr.get(), wi.get());
  *vectors = v;
  return nullptr;
}

}  // namespace

const char* eval(XfnCallContext* ctx, aRealMatrix* m, aMatrix** values) {
  return real_eigen(ctx, m, values, nullptr);
}

const char* evec(XfnCallContext* ctx, aMatrix* m, aMatrix** values, aMatrix** vectors) {
  aMatrix* unused = nullptr;
  return real_eigen(ctx, m, values, vectors != nullptr ? vectors : &unused);
}
