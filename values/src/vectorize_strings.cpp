// The string forms of tsVectorize: a string kernel over vectors of embedded strings.
#include "values/message_keys.h"
#include "vectorize_engine.h"

using namespace vectorize_detail;

using XC = XfnCallContext;

namespace {

// The string that element i of the vector refers to; null when it is not an embedded string.
const aString* string_at(const sMatrix* v, int64_t i) {
  const sAnyval* value = embedded_value(*column_major_elem(v->data.rvp, v->_anr, i, 0));
  if (!value || is_pseudo_pointer(value) || value->type != Str) return nullptr;
  return reinterpret_cast<const aString*>(value);
}

// The string kernel on s and each element of v (s first when StringFirst).
template <bool StringFirst>
aVector* with_fixed_string(XC* c, tsStringKernel k, const aString* s, const aVector* v) {
  const int64_t n = v->rows();
  Result<Keep::ImagIfNonzero> result(c, n, 1);
  if (!result.ok()) return as_view<aVector>(out_of_memory());
  scalar_val out{0.0, 0.0};
  for (int64_t i = 0; i < n; ++i) {
    const aString* element = string_at(v, i);
    if (!element) throw StringFirst ? keys::MUST_BE_STRING_ARG[2] : keys::MUST_BE_STRING_ARG[1];
    if constexpr (StringFirst)
      k(out, s, element);
    else
      k(out, element, s);
    result.put(i, out);
  }
  return as_view<aVector>(result.finish());
}

}  // namespace

aVector* tsVectorize(XC* c, tsStringKernel k, aString* s, aVector* v) {
  return with_fixed_string<true>(c, k, s, v);
}

aVector* tsVectorize(XC* c, tsStringKernel k, aVector* v, aString* s) {
  return with_fixed_string<false>(c, k, s, v);
}

aVector* tsVectorize(XC* c, tsKernel2 k, tsStringKernel sk, aVector* a, aVector* b) {
  const int64_t n = a->rows();
  if (b->rows() != n) throw keys::ARRAY_SIZE_MISMATCH;
  Result<Keep::Both> result(c, n, 1);
  if (!result.ok()) return as_view<aVector>(out_of_memory());
  const ArrayArg<Cls::Cplx> number_a(a, 1);
  const ArrayArg<Cls::Cplx> number_b(b, 2);
  scalar_val out{0.0, 0.0};
  for (int64_t i = 0; i < n; ++i) {
    if (is_embedded(*column_major_elem(a->data.rvp, a->_anr, i, 0))) {
      const aString* sa = string_at(a, i);
      if (!sa) throw keys::MUST_BE_STRING_ARG[1];
      const aString* sb = string_at(b, i);
      if (!sb) throw keys::MUST_BE_STRING_ARG[2];
      sk(out, sa, sb);
    } else {
      const scalar_val x = number_a.at(i, 0);
      const scalar_val y = number_b.at(i, 0);  // an embedded element: "2.may not be nested"
      k(out, x, y);
    }
    result.put(i, out);
  }
  return as_view<aVector>(result.finish());
}
