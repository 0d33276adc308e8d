// Joining numbers, strings and matrices into one matrix: top to bottom ("stack") or side by
// side ("augment").
#pragma once

#include "values/allocator.h"
#include "values/views.h"

namespace stack_join {

enum class Direction {
  down,    // blocks below each other: widths must agree
  across,  // blocks beside each other: heights must agree
};

// The joined matrix, or an error value at the offending argument (numbered from 1). A plane
// exists in the result when an argument brings it; a plane made for a later block reads 0
// in the earlier ones. Flag 2 is set when a matrix marked with it took part. Throws
// "out of memory" or "size too large" when the result cannot be allocated.
Anyval* join(XfnCallContext* ctx, Anyval** args, int count, Direction direction);

// The variadic entry shape: "too few arguments" below two, else join under the guard.
Anyval* join_entry(XfnCallContext* ctx, int count, Anyval** args, Direction direction);

}  // namespace stack_join
