// Error values, number tests and the allocation-failure exception of the value model.
#pragma once

#include <new>

#include "values/views.h"

// Raised by every deliverable that finds an allocator call failed.
class gc_alloc_failure : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "gc: memory allocation failed"; }
};
[[noreturn]] void throw_gc_alloc_failure();

// With argno 0, a leading "N." prefix of the key becomes the argument number.
aError* mkError(XfnCallContext* ctx, const char* key, int argno, int location);
// No prefix rule.
aError* mkError(ItsAllocator* gc, const char* key, int argno, int location);
aError* mkError(XfnCallContext* ctx, const char* key, int argno);
aError* mkError(XfnCallContext* ctx, const aString* key, int argno, int location);
// An error whose key is the identifier's name or the string's text, else "unknown error".
aError* mkError1(XfnCallContext* ctx, Anyval* v);
// As mkError, but "illegal context" when v is a function, lambda or range.
aError* patch_error(XfnCallContext* ctx, const char* key, Anyval* v, int argno);

// Packs n child indices (two bits a level, first index lowest) into a location code.
int ErrorNode(int n, ...);

// 0 whole, 1 not whole, 2 above INT32_MAX, 3 below INT32_MIN.
int nonint(double x);
// 1 when the imaginary part is not 0, else nonint of the real part.
int nonint(XfnCallContext* ctx, aComplex* z);
// Relative equality within 1e-12 (or both magnitudes below 1e-307).
bool newApproxEq(const double& a, const double& b);
