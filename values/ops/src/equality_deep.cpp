// Structural equality of values of any kinds, and the truth test.
#include <cstring>

#include "valueops/engine_support_values.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "valueops/equality.h"

using xfn_support::kind_of;

namespace {

bool deep_equals(const sAnyval* a, const sAnyval* b, int depth);

// The number form of a big complex number, or null.
const sComplex* number_form(const sAnyval* big) {
  const sAnyval* n = reinterpret_cast<const sPair*>(big)->_second;
  return kind_of(n) == Num ? reinterpret_cast<const sComplex*>(n) : nullptr;
}

bool number_equals_big(const sAnyval* number, const sAnyval* big) {
  const sComplex* b = number_form(big);
  return b != nullptr && ComplexApproxEqual(reinterpret_cast<const sComplex*>(number)->data,
                                            b->data);
}

// The text pair of a big complex number, or null.
const sPair* texts_of(const sAnyval* big) {
  const sAnyval* t = reinterpret_cast<const sPair*>(big)->_first;
  return kind_of(t) == APair ? reinterpret_cast<const sPair*>(t) : nullptr;
}

const sString* as_text(const sAnyval* v) {
  return kind_of(v) == Str ? reinterpret_cast<const sString*>(v) : nullptr;
}

bool lists_equal(const sList* a, const sList* b, int depth) {
  if (list_length(a->_list) != list_length(b->_list)) return false;
  for (const sCons *x = a->_list, *y = b->_list; x != nullptr && y != nullptr;
       x = x->_tl, y = y->_tl)
    if (!deep_equals(x->_hd, y->_hd, depth + 1)) return false;
  return true;
}

bool matrices_equal(const sMatrix* a, const sMatrix* b, int depth) {
  const int rows = a->data.dims[0];
  const int cols = a->data.dims[1];
  if (rows != b->data.dims[0] || cols != b->data.dims[1]) return false;
  for (int j = 0; j < cols; ++j) {
    for (int i = 0; i < rows; ++i) {
      const scalar_val x = xfn_support::element(a, i, j);
      const scalar_val y = xfn_support::element(b, i, j);
      const bool x_nested = is_embedded(x.rp);
      if (x_nested != is_embedded(y.rp)) return false;
      if (x_nested) {
        if (!deep_equals(embedded_value(x.rp), embedded_value(y.rp), depth + 1)) return false;
      } else if (plain_number(x.rp) != plain_number(y.rp) || x.ip != y.ip) {
        return false;
      }
    }
  }
  return true;
}

bool same_kind_equal(const sAnyval* a, const sAnyval* b, int depth) {
  switch (a->type) {
    case List:
      return lists_equal(reinterpret_cast<const sList*>(a), reinterpret_cast<const sList*>(b),
                         depth);
    case Id:
      return StringsEqual(reinterpret_cast<const sIdentifier*>(a)->_name,
                          reinterpret_cast<const sIdentifier*>(b)->_name);
    case Str:
      return StringsEqual(reinterpret_cast<const sString*>(a),
                          reinterpret_cast<const sString*>(b));
    case APair: {
      const auto* x = reinterpret_cast<const sPair*>(a);
      const auto* y = reinterpret_cast<const sPair*>(b);
      return deep_equals(x->_first, y->_first, depth + 1) &&
             deep_equals(x->_second, y->_second, depth + 1);
    }
    case Unit: {
      const auto* x = reinterpret_cast<const sUnit*>(a);
      const auto* y = reinterpret_cast<const sUnit*>(b);
      for (int k = 0; k < 9; ++k)
        if (x->_powers.dims[k] != y->_powers.dims[k]) return false;
      return true;
    }
    case Mat:
      return matrices_equal(reinterpret_cast<const sMatrix*>(a),
                            reinterpret_cast<const sMatrix*>(b), depth);
    default:
      return true;
  }
}

// ASCII case-insensitive equality (no locale).
bool equal_ignoring_case(const char* text, const char* lower) {
  if (text == nullptr) return false;
  for (; *lower != '\0'; ++text, ++lower) {
    char c = *text;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != *lower) return false;
  }
  return *text == '\0';
}

bool deep_equals(const sAnyval* a, const sAnyval* b, int depth) {
  if (a == b) return true;
  const BaseType ka = kind_of(a);
  const BaseType kb = kind_of(b);
  if (ka == AUnknown || kb == AUnknown) return false;
  if (ka == Num) {
    if (kb == Num)
      return ComplexApproxEqual(reinterpret_cast<const sComplex*>(a)->data,
                                reinterpret_cast<const sComplex*>(b)->data);
    return kb == BigComplex && number_equals_big(a, b);
  }
  if (ka == BigComplex) {
    if (kb == Num) return number_equals_big(b, a);
    return kb == BigComplex && BigComplexTextsEqual(reinterpret_cast<const sPair*>(a),
                                                    reinterpret_cast<const sPair*>(b));
  }
  // A value that holds itself would be followed forever.
  if (depth >= ValueComparer::MAX_NESTING) return false;
  return ka == kb && same_kind_equal(a, b, depth);
}

}  // namespace

bool ComplexApproxEqual(const scalar_val& a, const scalar_val& b) {
  return newApproxEq(a.rp, b.rp) && newApproxEq(a.ip, b.ip);
}

bool BigComplexTextsEqual(const sPair* a, const sPair* b) {
  const sPair* x = texts_of(reinterpret_cast<const sAnyval*>(a));
  const sPair* y = texts_of(reinterpret_cast<const sAnyval*>(b));
  if (x == nullptr || y == nullptr) return x == y;
  return StringsEqual(as_text(x->_first), as_text(y->_first)) &&
         StringsEqual(as_text(x->_second), as_text(y->_second));
}

bool DeepEquals(const Anyval* a, const Anyval* b) {
  return deep_equals(reinterpret_cast<const sAnyval*>(a), reinterpret_cast<const sAnyval*>(b), 0);
}

bool IsFalse(const Anyval* v) {
  switch (kind_of(v)) {
    case Num:
      return !xfn_support::number_truth(reinterpret_cast<const sComplex*>(v)->data);
    case SymExpr:
      return equal_ignoring_case(reinterpret_cast<const sSymbolicExpression*>(v)->data.val,
                                 "false");
    default:
      return false;
  }
}

bool IsTrue(const Anyval* v) { return !IsFalse(v); }
