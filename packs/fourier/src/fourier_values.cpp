#include "fourier_values.h"

#include "valueops/constructors.h"

namespace fourier {

Planes new_planes(XfnCallContext* ctx, int64_t count, bool complex) {
  Planes p;
  if (count < 1) count = 1;
  if (count > INT32_MAX / 8) return p;
  const int32_t n = static_cast<int32_t>(count);
  if (FAILED(ctx->gc->mkDblVec(&p.re, n)) || p.re == nullptr) return {};
  if (complex && (FAILED(ctx->gc->mkDblVec(&p.im, n)) || p.im == nullptr)) return {};
  return p;
}

aMatrix* adopt(XfnCallContext* ctx, int rows, int cols, const Planes& p) {
  return mkMatrix(ctx, rows, cols, p.re, p.im, 0);
}

}  // namespace fourier
