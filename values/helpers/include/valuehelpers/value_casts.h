// Records and error values as the plain values that built-in entries return.
#pragma once

#include "values/allocator.h"
#include "values/errors.h"
#include "values/views.h"

// Any record as the value it is.
template <class R>
Anyval* value_of(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

// The error value of `key` at argument `argno` and location `location` (0: none). With the
// call context an argument number 0 is taken from the key's "N." prefix.
inline Anyval* error_value(XfnCallContext* ctx, const char* key, int argno = 0, int location = 0) {
  return value_of(mkError(ctx, key, argno, location));
}
inline Anyval* error_value(ItsAllocator* gc, const char* key, int argno = 0, int location = 0) {
  return value_of(mkError(gc, key, argno, location));
}
