// Engine values to and from automation VARIANTs: numbers, strings and matrices, a matrix's
// real and imaginary parts in two VARIANTs (a pair). SAFEARRAYs of one dimension are
// columns; of two, rows x columns, the first index fastest. Texts are Windows-1252 inside
// the engine and UTF-16 in BSTRs. Values come from the given allocator.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

struct VARIANT;

// Error codes of the conversions.
enum VariantConversionError : int {
  VARIANT_NOT_CONVERTIBLE = 2,  // the pair makes no value
  VARIANT_NO_FORM = 3,          // the value has no VARIANT form
  VARIANT_ARRAY_NOT_CREATED = 4,
  VARIANT_ARRAY_NOT_ACCESSED = 5,
  VARIANT_ARRAY_NOT_RELEASED = 6,
};

// Rows and columns: 1 x 1 for a non-array; for an array (direct or by reference) of one or
// two dimensions upper - lower + 1 each (1 when the upper bound lies below the lower). 1, or
// 0 for any other number of dimensions, a missing array, or a count beyond 2^31 - 1.
int variant_array_dims(const VARIANT* v, int& rows, int& cols);

// The number a VARIANT holds (one level of reference followed): integers and booleans (true
// is -1) as they are, currency and text converted in the C locale (0 for a text that is no
// number), anything else through VariantChangeType to VT_R8 (0 when that fails).
double variant_to_double(const VARIANT* v);

// One VARIANT as a value: an array as a real matrix (a 1 x 1 array as its element), a BSTR
// as a string, anything else as a real number. 1 on success.
int variant_to_anyval(ItsAllocator* gc, Anyval** out, const VARIANT* v);

// The real and imaginary VARIANTs (either may be null, empty or an omitted argument) as one
// value: a string, a number, or a matrix (arrays of doubles, integers, BSTRs or VARIANTs,
// whose array elements become nested matrices). A matrix of more elements than the engine
// allows is refused before it is made. 1 on success; 0 with *error = 2 otherwise.
int variant_pair_to_anyval(ItsAllocator* gc, Anyval** out, const VARIANT* re, const VARIANT* im, int* error);

// A number, string or matrix into the real and imaginary VARIANTs (either may be null; they
// are cleared first). A matrix becomes two-dimensional VT_R8 arrays, or with embedded values
// and `variant_arrays` VT_VARIANT arrays (strings as BSTRs, nested matrices recursively). 1 on
// success; 0 with *error set to a VariantConversionError otherwise.
int anyval_to_variant_pair(VARIANT* re, VARIANT* im, const sAnyval* value, bool variant_arrays, int* error);
