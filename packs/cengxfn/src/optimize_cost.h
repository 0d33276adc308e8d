// When a symbolically optimised expression replaces the original: the evaluation cost of an
// expression and the acceptance test.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

namespace cengxfn {

// The cost of evaluating the value: numbers 0; calculus operators 100000, iterated sums and
// products 500, "-plus" and "-sub" 2, other names 1; lists the sum of their elements (a
// matrix literal and a matrix count each element at least 1); anything else 1.
int64_t evaluation_cost(const sAnyval* v);

// True when the candidate replaces the original: the original is not a name and holds no
// range, component or (unless the candidate has fewer) definite integral; the candidate holds
// no error value and no derivative; and it costs less. Matrix elements are searched for
// errors only with an allocator.
bool accept_optimized(const sAnyval* original, const sAnyval* candidate, ItsAllocator* gc);

}  // namespace cengxfn
