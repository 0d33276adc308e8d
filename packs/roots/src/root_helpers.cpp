#include <cmath>

#include "roots_internal.h"
#include "valuehelpers/complex_magnitude.h"
#include "values/complex_division.h"
#include "values/errors.h"
#include "valuehelpers/engine_values.h"

namespace roots {

double magnitude(cplx z) { return complex_magnitude(scalar_val{z.real(), z.imag()}); }

cplx quotient(cplx a, cplx b) {
  const auto q = ts::smith_quotient(a.real(), a.imag(), b.real(), b.imag());
  return {q.re, q.im};
}

Anyval* new_number(ItsAllocator* gc, cplx z) {
  sComplex* v = make_number(gc, z.real(), z.imag());
  return reinterpret_cast<Anyval*>(v);
}

Anyval* error(XfnCallContext* ctx, const char* key, int argno, Anyval* carried) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, key, 0, argno, carried, nullptr));
}

}  // namespace roots
