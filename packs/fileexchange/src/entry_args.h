// What the pack's entries share: argument tests and texts, error and number values, and the
// whole contents of a small file.
#pragma once

#include <cstdio>
#include <string>

#include "platform/whole_file.h"
#include "values/allocator.h"
#include "values/errors.h"
#include "values/views.h"

namespace fileexchange {

inline bool is_string(const sAnyval* v) { return v != nullptr && v->type == Str; }
inline bool is_matrix(const sAnyval* v) { return v != nullptr && v->type == Mat; }
inline bool is_scalar(const sAnyval* v) { return v != nullptr && v->type == Num; }

// The text of a string value; empty for any other value (an absent CWD).
inline std::string text_of(const sAnyval* v) {
  return is_string(v) ? std::string(reinterpret_cast<const sString*>(v)->data.val) : std::string();
}
inline scalar_val scalar_of(const sAnyval* v) { return reinterpret_cast<const sComplex*>(v)->data; }

// An error value with the text as it stands, location 0.
inline Anyval* error_value(XfnCallContext* ctx, const char* text, int argno) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, text, 0, argno, nullptr, nullptr));
}
template <class R>
R* error_as(XfnCallContext* ctx, const char* text, int argno) {
  return reinterpret_cast<R*>(error_value(ctx, text, argno));
}

Anyval* number_value(XfnCallContext* ctx, double x);

using ts::read_whole_file;

}  // namespace fileexchange
