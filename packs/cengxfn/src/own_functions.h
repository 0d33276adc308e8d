// Function values of the pack's own rows, for entries that compose them with lambdas.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

namespace cengxfn {

// Rows of the first table whose function values the unit entries use.
inline constexpr int ROW_VALUE_OF = 0;
inline constexpr int ROW_EXTRACT_UNIT = 1;

// A new built-in function value of the first table's row.
Anyval* own_function(ItsAllocator* gc, int row);

}  // namespace cengxfn
