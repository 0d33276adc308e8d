// The entries: each function's value overload (kind dispatch under the floating-point guard),
// scalar overload and vector overload over its kernel.
#include "bessel/entries.h"

#include "kernels.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/entry_args.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/message_keys.h"
#include "values/vectorize.h"
#include "valueops/constructors.h"

namespace {

using Arg = ArgKind;


aComplex* scalar1(XfnCallContext* ctx, bessel::Kernel1 kernel, aComplex* z) {
  scalar_val r{};
  kernel(r, z->data);
  return mkComplex(ctx, r);
}

aComplex* scalar2(XfnCallContext* ctx, bessel::Kernel2 kernel, aComplex* a, aComplex* z) {
  scalar_val r{};
  kernel(r, a->data, z->data);
  return mkComplex(ctx, r);
}

// Every element gets the scalar form's value, its imaginary part included.
aVector* vector1(XfnCallContext* ctx, bessel::Kernel1 kernel, aVector* z) {
  return tsNcVectorize(ctx, kernel, z);
}

aVector* vector2(XfnCallContext* ctx, bessel::Kernel2 kernel, aComplex* a, aVector* z) {
  return tsNcVectorize(ctx, kernel, a, z);
}

Anyval* value1(XfnCallContext* ctx, bessel::Kernel1 kernel, Anyval* z) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    const Arg k = arg_kind(z);
    if (k == Arg::Number) return value_of(scalar1(ctx, kernel, as<aComplex>(z)));
    if (k == Arg::Vector) return value_of(vector1(ctx, kernel, as<aVector>(z)));
    return kind_error(ctx, k, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 1);
  });
}

Anyval* value2(XfnCallContext* ctx, bessel::Kernel2 kernel, Anyval* a, Anyval* z) {
  return allocation_safe_entry(ctx, [&]() -> Anyval* {
    const Arg ka = arg_kind(a);
    if (ka != Arg::Number) return kind_error(ctx, ka, keys::NON_SCALAR_VALUE, 1);
    const Arg k = arg_kind(z);
    if (k == Arg::Number) return value_of(scalar2(ctx, kernel, as<aComplex>(a), as<aComplex>(z)));
    if (k == Arg::Vector) return value_of(vector2(ctx, kernel, as<aComplex>(a), as<aVector>(z)));
    return kind_error(ctx, k, keys::XFN_MUST_BE_SCALAR_OR_VECTOR, 2);
  });
}

}  // namespace

#define BESSEL_FN1(entry, kernel)                                                     \
  Anyval* entry(XfnCallContext* ctx, Anyval* z) {                                     \
    return value1(ctx, bessel::kernels::kernel, z);                                   \
  }                                                                                   \
  aComplex* entry(XfnCallContext* ctx, aComplex* z) {                                 \
    return allocation_safe_entry(ctx, [&] { return scalar1(ctx, bessel::kernels::kernel, z); }); \
  }                                                                                   \
  aVector* entry(XfnCallContext* ctx, aVector* z) {                                   \
    return allocation_safe_entry(ctx, [&] { return vector1(ctx, bessel::kernels::kernel, z); }); \
  }
#define BESSEL_FN2(entry, kernel)                                                        \
  Anyval* entry(XfnCallContext* ctx, Anyval* order, Anyval* z) {                         \
    return value2(ctx, bessel::kernels::kernel, order, z);                               \
  }                                                                                      \
  aComplex* entry(XfnCallContext* ctx, aComplex* order, aComplex* z) {                   \
    return allocation_safe_entry(ctx,                                                             \
                        [&] { return scalar2(ctx, bessel::kernels::kernel, order, z); }); \
  }                                                                                      \
  aVector* entry(XfnCallContext* ctx, aComplex* order, aVector* z) {                     \
    return allocation_safe_entry(ctx,                                                             \
                        [&] { return vector2(ctx, bessel::kernels::kernel, order, z); }); \
  }
#include "bessel/functions.def"
#undef BESSEL_FN1
#undef BESSEL_FN2
