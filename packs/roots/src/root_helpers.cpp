#include <cmath>

#include "roots_internal.h"
#include "valuehelpers/complex_magnitude.h"
#include "values/errors.h"

namespace roots {

double magnitude(cplx z) { return complex_magnitude(scalar_val{z.real(), z.imag()}); }

cplx quotient(cplx a, cplx b) {
  const double c = b.real(), d = b.imag();
  if (std::fabs(c) >= std::fabs(d)) {
    const double r = d / c, den = c + d * r;
    return {(a.real() + a.imag() * r) / den, (a.imag() - a.real() * r) / den};
  }
  const double r = c / d, den = c * r + d;
  return {(a.real() * r + a.imag()) / den, (a.imag() * r - a.real()) / den};
}

Anyval* new_number(ItsAllocator* gc, cplx z) {
  sComplex* v = nullptr;
  if (FAILED(gc->mkComplex(&v)) || v == nullptr) throw_gc_alloc_failure();
  v->type = Num;
  v->data = {z.real(), z.imag()};
  return reinterpret_cast<Anyval*>(v);
}

Anyval* error(XfnCallContext* ctx, const char* key, int argno, Anyval* carried) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, key, 0, argno, carried, nullptr));
}

}  // namespace roots
