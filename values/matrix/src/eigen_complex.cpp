// comeval and comevec: eigenvalues (and eigenvectors) of a complex square matrix.
#include <cstdint>

#include "eigen_balance.h"
#include "eigen_complex_kernels.h"
#include "eigen_support.h"
#include "matrixkernels/eigen.h"
#include "values/message_keys.h"

using namespace eigen_detail;

namespace {

// comeval allows one more step per eigenvalue than comevec.
constexpr int VALUE_STEPS = 31;
constexpr int VECTOR_STEPS = 30;

// The whole complex path; vectors null for eigenvalues only.
const char* complex_eigen(XfnCallContext* ctx, aMatrix* m, aMatrix** values, aMatrix** vectors) {
  const Reachable hold(m);
  if (const char* key = check_square(m)) return key;
  const int n = m->rows();
  const int64_t ld = m->_anr;
  PlaneOrZeros re_plane(m->data.rvp, ld * n);
  PlaneOrZeros im_plane(m->data.ivp, ld * n);
  Work<double> scale(n), ortr(n), orti(n), wr(n), wi(n), fr(n), fi(n);
  if (!re_plane.get() || !im_plane.get() || !scale.ok() || !ortr.ok() || !orti.ok() ||
      !wr.ok() || !wi.ok() || !fr.ok() || !fi.ok())
    return keys::OUT_OF_MEMORY;
  double* ar = re_plane.get();
  double* ai = im_plane.get();

  int low = 0, igh = 0;
  balance(ar, ai, ld, n, low, igh, scale.get());
  corth(ar, ai, ld, n, low, igh, ortr.get(), orti.get(), fr.get(), fi.get());

  if (vectors == nullptr) {
    if (const char* key = comqr(ar, ai, ld, n, low, igh, wr.get(), wi.get(), VALUE_STEPS))
      return key;
  } else {
    aMatrix* v = new_square_with_both_planes(ctx->gc, n);
    double* zr = v->data.rvp;
    double* zi = v->data.ivp;
    const int64_t ldz = v->_anr;
    if (const char* key = comqr2(ar, ai, ld, n, low, igh, ortr.get(), orti.get(), wr.get(),
                                 wi.get(), zr, zi, ldz, VECTOR_STEPS))
      return key;
    balance_back(zr, zi, ldz, n, low, igh, scale.get(), n);
    scale_columns_by_largest(zr, zi, ldz, n);
    *vectors = v;
  }
  *values = make_eigenvalue_vector(ctx->gc, n, wr.get(), wi.get());
  return nullptr;
}

}  // namespace

const char* comeval(XfnCallContext* ctx, aMatrix* m, aMatrix** values, double /*tolerance*/) {
  return complex_eigen(ctx, m, values, nullptr);
}

const char* comevec(XfnCallContext* ctx, aMatrix* m, aMatrix** values, aMatrix** vectors) {
  aMatrix* unused = nullptr;
  return complex_eigen(ctx, m, values, vectors != nullptr ? vectors : &unused);
}
