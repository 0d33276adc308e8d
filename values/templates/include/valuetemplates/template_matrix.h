// Matrix values as unevaluated matrix literals: (-mkMatrix rows cols e ...).
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// For a matrix value, the list (-mkMatrix rows cols e ...): the elements row after row
// (column_order false) or column after column (true); an embedded matrix becomes a nested
// literal list, any other embedded value stands as itself, other elements become numbers.
// A matrix met again inside itself (or found in `visited`, a chain of matrices already being
// converted, may be null) gets the single element error "cyclic matrix"; a matrix of more than
// 10000 elements the single element error "matrix too big". Any other value comes back
// unchanged. Works without recursion, so nesting depth is not limited by the stack.
Anyval* matrix_literal_list(ItsAllocator* gc, Anyval* value, bool column_order, Cons* visited);
