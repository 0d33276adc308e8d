// Value utilities of the engine function pack: generated parameter names, identifier
// substitution, the largest index a subscript reaches, and matrices whose embedded numbers
// become plain elements.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

namespace cengxfn {

// A list of n identifiers: x, y, z, a, b, ..., w for the first 26, then p26, p27, ...
Anyval* parameter_names(ItsAllocator* gc, int n);

// The value with every identifier named as `name` (exact text) replaced by `replacement`;
// lists are rebuilt element by element with their error word, other values come back as
// they are (nothing else is searched).
Anyval* substitute_identifier(ItsAllocator* gc, Anyval* value, const char* name,
                              Anyval* replacement);

// The largest index a subscript value reaches: a whole number (within 1e-10, 32-bit range)
// for a number, big number or symbolic text; the last value of an increasing range; else
// the truncated initial value of a range, or 0.
int largest_subscript_index(const sAnyval* value);

// Writes every embedded number or big number of the matrix back as a plain element (making
// the imaginary plane for the first non-zero imaginary part) and keeps the embedded-values
// flag only when some other embedded value remains.
void normalise_matrix(ItsAllocator* gc, aMatrix* m);

}  // namespace cengxfn
