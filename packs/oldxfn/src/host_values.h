// Small value helpers of the host slots: numbers, kinds and the type codes of slot 0.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

namespace oldxfn {

// An error value with a message key and argument number (0: none).
Anyval* error_of(XfnCallContext* ctx, const char* key, int32_t argno, int32_t location);

// A number value; NaNs from outside become the default quiet NaN.
Anyval* make_number(ItsAllocator* gc, double re, double im);
bool is_number(const Anyval* v);
bool is_matrix(const Anyval* v);
bool is_function(const Anyval* v);
bool is_string(const Anyval* v);
// The argument count of a function value (lambda or built-in), else 0.
int32_t function_arity(const Anyval* v);
// The type code of slot 0 (1, 2, 3, 5, 6, 7, 256, 512, 4096 or 0).
int32_t legacy_type_code(const Anyval* v);

}  // namespace oldxfn
