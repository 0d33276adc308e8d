// Executors on numbers, and the two small functions built on them.
#include <cmath>

#include "valuehelpers/builtin_entry.h"
#include "values/errors.h"
#include "xfn/executors.h"

namespace {

// A new number from the allocator's number slot.
aComplex* make_number(ItsAllocator* gc, const scalar_val& value) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || z == nullptr) throw_gc_alloc_failure();
  z->type = Num;
  z->data = value;
  return static_cast<aComplex*>(z);
}

void real_parts_kernel(scalar_val& r, const scalar_val& a, const scalar_val& b) {
  r = {a.rp, b.rp};
}

// 1 / (a + bi). The ratio is the larger part over the smaller; extended precision keeps
// its square in range, so only results beyond the double range overflow.
void inverse_kernel(scalar_val& r, const scalar_val& z) {
  const long double a = z.rp;
  const long double b = z.ip;
  long double re = 0;
  long double im = 0;
  if (b == 0) {
    re = 1 / a;
  } else if (a == 0) {
    im = -1 / b;
  } else if (std::fabs(b) > std::fabs(a)) {
    const long double ratio = b / a;
    const long double d = a + b * ratio;
    re = 1 / d;
    im = -ratio / d;
  } else {
    const long double ratio = a / b;
    const long double d = b + a * ratio;
    re = ratio / d;
    im = -1 / d;
  }
  r = {static_cast<double>(re), static_cast<double>(im)};
}

}  // namespace

aComplex* ExecuteUnaryOp(XfnCallContext* ctx, UnaryKernel kernel, aComplex* a) {
  ItsAllocator* gc = ctx->gc;
  return guarded_fp(gc, [&] {
    scalar_val r{};
    kernel(r, a->data);
    return make_number(gc, r);
  });
}

aComplex* ExecuteBinaryOp(ItsAllocator* gc, BinaryKernel kernel, aComplex* a, aComplex* b) {
  return guarded_fp(gc, [&] {
    scalar_val r{};
    kernel(r, a->data, b->data);
    return make_number(gc, r);
  });
}

aComplex* ExecuteBinaryOp(XfnCallContext* ctx, BinaryKernel kernel, aComplex* a, aComplex* b) {
  return ExecuteBinaryOp(ctx->gc, kernel, a, b);
}

aComplex* xfn::ts(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return ExecuteBinaryOp(ctx, real_parts_kernel, a, b);
}

aComplex* inverse(XfnCallContext* ctx, aComplex* z) {
  return ExecuteUnaryOp(ctx, inverse_kernel, z);
}
