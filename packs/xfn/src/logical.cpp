// The Boolean operators and the kind tests.
#include "xfn/logical.h"

#include "valueops/engine_support_values.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

using xfn_support::is_kind;
using xfn_support::new_truth;
using xfn_support::number_truth;

namespace {


aComplex* truth(XfnCallContext* ctx, bool b) { return mkComplex(ctx, b ? 1.0 : 0.0, 0.0); }

// The truth of the right operand of a short-circuit form, evaluated with the placeholder 0.
Anyval* right_operand(XfnCallContext* ctx, aLambda* f, const char* failed_key) {
  Anyval* r = xfn_support::call_function(ctx, value_of(f), 0.0);
  if (r == nullptr) return error_value(ctx, failed_key);
  if (is_kind(r, Err)) return r;
  if (!is_kind(r, Num)) return error_value(ctx, keys::INVALID_ARGUMENTS, 2);
  return new_truth(ctx, number_truth(as<sComplex>(r)->data));
}

using Typed2 = aComplex* (*)(XfnCallContext*, aComplex*, aComplex*);
using ShortCircuit = Anyval* (*)(XfnCallContext*, aComplex*, aLambda*);

// Both arguments numbers ("invalid arguments" on the first that is not), then the typed form.
template <Typed2 Typed>
Anyval* two_numbers(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(a, Num)) return error_value(ctx, keys::INVALID_ARGUMENTS, 1);
    if (!is_kind(b, Num)) return error_value(ctx, keys::INVALID_ARGUMENTS, 2);
    return value_of(Typed(ctx, as<aComplex>(a), as<aComplex>(b)));
  });
}

// The short-circuit entries: a number, then a lambda.
template <ShortCircuit Typed>
Anyval* short_circuit(XfnCallContext* ctx, Anyval* a, Anyval* f) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(a, Num)) return error_value(ctx, keys::INVALID_ARGUMENTS, 1);
    if (!is_kind(f, Lam)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
    return Typed(ctx, as<aComplex>(a), as<aLambda>(f));
  });
}

Anyval* kind_test(XfnCallContext* ctx, Anyval* v, BaseType kind) {
  return new_truth(ctx, is_kind(v, kind));
}

}  // namespace

Anyval* and_(XfnCallContext* ctx, aComplex* a, aLambda* f) {
  if (!number_truth(a->data)) return value_of(truth(ctx, false));
  return right_operand(ctx, f, "and: function call failed");
}

Anyval* or_(XfnCallContext* ctx, aComplex* a, aLambda* f) {
  if (number_truth(a->data)) return value_of(truth(ctx, true));
  return right_operand(ctx, f, "or: function call failed");
}

aComplex* and_function(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return truth(ctx, number_truth(a->data) && number_truth(b->data));
}
aComplex* or_function(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return truth(ctx, number_truth(a->data) || number_truth(b->data));
}
aComplex* xor_(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return truth(ctx, number_truth(a->data) != number_truth(b->data));
}
aComplex* not_(XfnCallContext* ctx, aComplex* a) { return truth(ctx, !number_truth(a->data)); }

Anyval* and_(XfnCallContext* ctx, Anyval* a, Anyval* f) { return short_circuit<and_>(ctx, a, f); }
Anyval* or_(XfnCallContext* ctx, Anyval* a, Anyval* f) { return short_circuit<or_>(ctx, a, f); }

Anyval* and_function(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return two_numbers<and_function>(ctx, a, b);
}
Anyval* or_function(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return two_numbers<or_function>(ctx, a, b);
}
Anyval* xor_(XfnCallContext* ctx, Anyval* a, Anyval* b) { return two_numbers<xor_>(ctx, a, b); }
Anyval* not_(XfnCallContext* ctx, Anyval* a) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(a, Num)) return error_value(ctx, keys::INVALID_ARGUMENTS, 1);
    return value_of(not_(ctx, as<aComplex>(a)));
  });
}

Anyval* IsScalar(XfnCallContext* ctx, Anyval* v) { return kind_test(ctx, v, Num); }
Anyval* IsArray(XfnCallContext* ctx, Anyval* v) { return kind_test(ctx, v, Mat); }
Anyval* IsString(XfnCallContext* ctx, Anyval* v) { return kind_test(ctx, v, Str); }
Anyval* IsLambda(XfnCallContext* ctx, Anyval* v) { return kind_test(ctx, v, Lam); }
