// The equality operators and the fixed-mode equality tests, each under the entry guard.
#include "valueops/engine_support_values.h"
#include "valuehelpers/builtin_entry.h"
#include "values/message_keys.h"
#include "valueops/equality.h"

using xfn_support::shared_truth;

namespace {

aComplex* shared_number(int b) { return b ? sComplexOne : sComplexZero; }

// Typed comparisons of a fixed mode, guarded so that a floating-point fault of the
// comparison comes back as an error value.
aComplex* strings_equal(XfnCallContext* ctx, int32_t mode, aString* a, aString* b) {
  return guarded_entry(ctx,
                       [&] { return shared_number(ValueComparer(mode).CompareStrings(a, b)); });
}
aComplex* units_equal(XfnCallContext* ctx, int32_t mode, aUnit* a, aUnit* b) {
  return guarded_entry(ctx, [&] { return shared_number(ValueComparer(mode).CompareUnits(a, b)); });
}
aComplex* numbers_equal(XfnCallContext* ctx, int32_t mode, aComplex* a, aComplex* b) {
  return guarded_entry(ctx,
                       [&] { return shared_number(ValueComparer(mode).CompareComplex(a, b)); });
}
Anyval* matrices_equal(XfnCallContext* ctx, int32_t mode, aMatrix* a, aMatrix* b) {
  return guarded_entry(ctx, [&] { return ValueComparer(mode).CompareMatrices(ctx, a, b); });
}
Anyval* values_equal(XfnCallContext* ctx, int32_t mode, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&] { return ValueComparer(mode).Compare(ctx, a, b); });
}

constexpr int32_t APPROX = ValueComparer::APPROXIMATE;
constexpr int32_t EXACT = ValueComparer::EXACT;
constexpr int32_t FUZZY = ValueComparer::FUZZY;

}  // namespace

Anyval* Equals(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&] { return ValueComparer(ctx).Compare(ctx, a, b); });
}

Anyval* NotEquals(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (xfn_support::is_callable(a)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
    if (xfn_support::is_callable(b)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
    Anyval* same = Equals(ctx, a, b);
    if (!xfn_support::is_kind(same, Num)) return same;
    return xfn_support::new_truth(ctx, as<sComplex>(same)->data.rp == 0);
  });
}

Anyval* AnyEquals(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&] { return shared_truth(DeepEquals(a, b)); });
}

Anyval* Equals(XfnCallContext* ctx, aMatrix* a, aMatrix* b) {
  return matrices_equal(ctx, APPROX, a, b);
}
aComplex* Equals(XfnCallContext* ctx, aString* a, aString* b) {
  return strings_equal(ctx, APPROX, a, b);
}
aComplex* Equals(XfnCallContext* ctx, aUnit* a, aUnit* b) { return units_equal(ctx, APPROX, a, b); }
aComplex* Equals(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return numbers_equal(ctx, APPROX, a, b);
}

Anyval* StrictEquals(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return values_equal(ctx, EXACT, a, b);
}
Anyval* StrictEquals(XfnCallContext* ctx, aMatrix* a, aMatrix* b) {
  return matrices_equal(ctx, EXACT, a, b);
}
aComplex* StrictEquals(XfnCallContext* ctx, aString* a, aString* b) {
  return strings_equal(ctx, EXACT, a, b);
}
aComplex* StrictEquals(XfnCallContext* ctx, aUnit* a, aUnit* b) {
  return units_equal(ctx, EXACT, a, b);
}
aComplex* StrictEquals(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return numbers_equal(ctx, EXACT, a, b);
}

Anyval* Fuzzy60Equals(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return values_equal(ctx, FUZZY, a, b);
}
aComplex* Fuzzy60Equals(XfnCallContext* ctx, aString* a, aString* b) {
  return strings_equal(ctx, FUZZY, a, b);
}
aComplex* Fuzzy60Equals(XfnCallContext* ctx, aUnit* a, aUnit* b) {
  return units_equal(ctx, FUZZY, a, b);
}
aComplex* Fuzzy60Equals(XfnCallContext* ctx, aComplex* a, aComplex* b) {
  return numbers_equal(ctx, FUZZY, a, b);
}
