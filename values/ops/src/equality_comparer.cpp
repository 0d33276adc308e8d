// The value comparer: scalar equality under the three modes and the comparison of numbers,
// strings, units and arrays built on it.
#include <cmath>
#include <cstring>

#include "valueops/engine_support_values.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/equality.h"

using xfn_support::is_kind;
using xfn_support::shared_truth;

namespace {

// Fuzzy equality: absolute or relative to a positive sum. Equal values (infinities among
// them) are equal without forming their difference.
bool fuzzy_equal(double a, double b) {
  if (a == b) return true;
  constexpr double LIMIT = 1e-10;
  const double diff = std::fabs(a - b);
  if (diff < LIMIT) return true;
  const double sum = a + b;
  return sum > LIMIT && 2 * diff / sum < LIMIT;
}

const char* text_of(const sString* s) { return s != nullptr ? s->data.val : nullptr; }

}  // namespace

bool exact_equality_in_force(XfnCallContext* ctx) {
  if (ctx == nullptr || ctx->callback == nullptr) return false;
  int32_t exact = 0;
  if (FAILED(ctx->callback->GetExactEquality(&exact))) return false;
  return exact != 0;
}

ValueComparer::ValueComparer(XfnCallContext* ctx)
    : mode_(exact_equality_in_force(ctx) ? EXACT : APPROXIMATE) {}

int ValueComparer::ScalarsEqual(double a, double b) const {
  switch (mode_) {
    case APPROXIMATE:
      return newApproxEq(a, b) ? 1 : 0;
    case FUZZY:
      return fuzzy_equal(a, b) ? 1 : 0;
    default:
      return a == b ? 1 : 0;
  }
}

int ValueComparer::CompareComplex(const aComplex* a, const aComplex* b) const {
  return ScalarsEqual(a->data.rp, b->data.rp) && ScalarsEqual(a->data.ip, b->data.ip) ? 1 : 0;
}

int ValueComparer::CompareStrings(const aString* a, const aString* b) const {
  return StringsEqual(a, b) ? 1 : 0;
}

int ValueComparer::CompareUnits(const aUnit* a, const aUnit* b) const {
  for (int k = 0; k < 9; ++k)
    if (!ScalarsEqual(a->_powers.dims[k], b->_powers.dims[k])) return 0;
  return 1;
}

Anyval* ValueComparer::CompareMatrices(XfnCallContext* ctx, const aMatrix* a,
                                       const aMatrix* b) const {
  return compare_matrices(ctx, a, b, 0);
}

Anyval* ValueComparer::Compare(XfnCallContext* ctx, Anyval* a, Anyval* b) const {
  return compare(ctx, a, b, 0);
}

Anyval* ValueComparer::compare_matrices(XfnCallContext* ctx, const aMatrix* a, const aMatrix* b,
                                        int depth) const {
  const int rows = a->rows();
  const int cols = a->cols();
  if (rows != b->rows() || cols != b->cols()) return shared_truth(false);
  for (int j = 0; j < cols; ++j) {
    for (int i = 0; i < rows; ++i) {
      const scalar_val x = xfn_support::element(a, i, j);
      const scalar_val y = xfn_support::element(b, i, j);
      const bool x_nested = is_embedded(x.rp);
      const bool y_nested = is_embedded(y.rp);
      if (x_nested != y_nested) return shared_truth(false);
      if (x_nested) {
        Anyval* same = compare(ctx, static_cast<Anyval*>(embedded_value(x.rp)),
                               static_cast<Anyval*>(embedded_value(y.rp)), depth + 1);
        if (is_kind(same, Err)) return same;
        if (!IsTrue(same)) return shared_truth(false);
        continue;
      }
      if (!ScalarsEqual(plain_number(x.rp), plain_number(y.rp)) || !ScalarsEqual(x.ip, y.ip))
        return shared_truth(false);
    }
  }
  return shared_truth(true);
}

Anyval* ValueComparer::compare(XfnCallContext* ctx, Anyval* a, Anyval* b, int depth) const {
  if (xfn_support::is_callable(a)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  if (xfn_support::is_callable(b)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 2);
  const BaseType ka = xfn_support::kind_of(a);
  if (ka != xfn_support::kind_of(b)) return shared_truth(false);
  switch (ka) {
    case Num:
      return shared_truth(CompareComplex(as<aComplex>(a), as<aComplex>(b)));
    case Str:
      return shared_truth(CompareStrings(as<aString>(a), as<aString>(b)));
    case Mat:
      if (depth >= MAX_NESTING) return reinterpret_cast<Anyval*>(sError_StackOverflow);
      return compare_matrices(ctx, as<aMatrix>(a), as<aMatrix>(b), depth);
    case Unit:
      return shared_truth(CompareUnits(as<aUnit>(a), as<aUnit>(b)));
    default:
      return shared_truth(false);
  }
}

bool StringsEqual(const sString* a, const sString* b) {
  const char* x = text_of(a);
  const char* y = text_of(b);
  if (x == nullptr || y == nullptr) return x == y;
  return std::strcmp(x, y) == 0;
}
