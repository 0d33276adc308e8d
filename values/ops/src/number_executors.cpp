// Executors on numbers, and the two small functions built on them.
#include <cmath>

#include "valuehelpers/builtin_entry.h"
#include "values/complex_division.h"
#include "values/errors.h"
#include "valueops/executors.h"
#include "valuehelpers/engine_values.h"

namespace {

// A new number from the allocator's number slot.
aComplex* make_number(ItsAllocator* gc, const scalar_val& value) {
  sComplex* z = make_number(gc, value.rp, value.ip);
  return static_cast<aComplex*>(z);
}

void real_parts_kernel(scalar_val& r, const scalar_val& a, const scalar_val& b) {
  r = {a.rp, b.rp};
}

// 1 / (a + bi) as the division operator divides, in extended precision, so only results
// beyond the double range overflow; on the imaginary axis the real part is +0.
void inverse_kernel(scalar_val& r, const scalar_val& z) {
  const auto q = ts::operator_quotient<long double>(1, 0, z.rp, z.ip);
  r = {z.rp == 0 && z.ip != 0 ? 0.0 : static_cast<double>(q.re), static_cast<double>(q.im)};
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
