// The plain value makers and the integer tests.
#include <cmath>

#include "values/errors.h"
#include "valueops/constructors.h"

int isInteger(double x) { return nonint(x) == 0 ? 1 : 0; }

int isInteger(XfnCallContext*, aComplex* z) {
  return z->data.ip == 0 && isInteger(z->data.rp) ? 1 : 0;
}

int isBigInteger(double x) {
  constexpr double LARGEST_EXACT = 9007199254740991.0;  // 2^53 - 1
  constexpr double NEAR = 1e-10;
  const double magnitude = std::fabs(x);
  if (!(magnitude <= LARGEST_EXACT)) return 0;  // NaN included
  const double fraction = magnitude - std::floor(magnitude);
  return fraction < NEAR || fraction > 1 - NEAR ? 1 : 0;
}

aComplex* mkComplex(ItsAllocator* gc, const scalar_val& value) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || z == nullptr) throw_gc_alloc_failure();
  z->type = Num;
  z->data = value;
  return static_cast<aComplex*>(z);
}

aComplex* mkComplex(ItsAllocator* gc, double re, double im) {
  return mkComplex(gc, scalar_val{re, im});
}

aComplex* mkComplex(XfnCallContext* ctx, double re, double im) {
  return mkComplex(ctx->gc, scalar_val{re, im});
}

aComplex* mkComplex(XfnCallContext* ctx, const scalar_val& value) {
  return mkComplex(ctx->gc, value);
}

aPair* mkPair(ItsAllocator* gc, Anyval* first, Anyval* second) {
  return aPair::mk(gc, first, second);
}

aPair* mkPair(XfnCallContext* ctx, Anyval* first, Anyval* second) {
  return aPair::mk(ctx->gc, first, second);
}

aUnit* mkUnit(ItsAllocator* gc, const UnitPowers& powers) { return aUnit::mk(gc, powers); }

aUnit* mkUnit(XfnCallContext* ctx, const UnitPowers& powers) { return aUnit::mk(ctx->gc, powers); }

aList* mkList(ItsAllocator* gc, Cons* chain, int error) { return aList::mk(gc, chain, error); }

aList* mkList(XfnCallContext* ctx, Cons* chain) { return aList::mk(ctx->gc, chain, 0); }

aMatrix* mkMatrix(XfnCallContext* ctx, int rows, int cols, double* re, double* im, unsigned size) {
  return aMatrix::mk(ctx->gc, rows, cols, re, im, size);
}

aMatrix* mkMatrix(XfnCallContext* ctx, const array_val& array) {
  return aMatrix::mk(ctx->gc, array.dims[0], array.dims[1], array.rvp, array.ivp, array.allocSize);
}
