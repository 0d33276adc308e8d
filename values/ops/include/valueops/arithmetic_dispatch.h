// Argument classes and error results shared by the operator entries (arithmetic, powers,
// absolute value).
#pragma once

#include "valuehelpers/entry_args.h"
#include "valuehelpers/value_casts.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace xfn_detail {

// What an entry sees in an argument: the argument classes of the built-in entries.
using Operand = ArgKind;

inline Operand classify(const sAnyval* v) { return arg_kind(v); }

inline bool is_array(Operand k) { return k == Operand::Vector || k == Operand::Matrix; }

// The error of an argument of the wrong kind: "illegal context" for a function, lambda or
// range, else `other_key`.
inline Anyval* kind_error(XfnCallContext* ctx, Operand k, int argno, const char* other_key) {
  return error_value(ctx, k == Operand::Callable ? keys::ILLEGAL_CONTEXT : other_key, argno);
}

inline bool holds_embedded(const sMatrix* m) { return (m->_flags & MATRIX_HAS_EMBEDDED) != 0; }

// The product operator's dispatch without a guard of its own, for entries inside theirs.
// Throws message keys.
Anyval* product_of_values(XfnCallContext* ctx, Anyval* a, Anyval* b);

}  // namespace xfn_detail
