// Walks over value trees: the search for a symbolic-evaluation node, the rewriting of named
// calls into "-VDimless" forms, and the rewritings of local assignments and sequences that the
// translation applies before it translates.
#pragma once

#include <cstdint>

#include "values/views.h"

namespace legacy {

// The first symbolic-evaluation node of a depth-first walk through lists, pairs, the bodies of
// lets and (with an allocator, which makes the numbers of plain cells) matrices; null for none.
Anyval* find_symbolic_eval(Anyval* value, ItsAllocator* gc);

// `value` with every call of one of `names` (identifiers) written as a "-VDimless" form of its
// arguments; unchanged subtrees are shared, and an unchanged value is returned itself.
Anyval* replace_named_calls(ItsAllocator* gc, Anyval* value, const sCons* names);

// Local assignments to matrix literals become a temporary and one assignment per name; other
// compound targets get the until check around their value.
Anyval* lower_local_assignments(ItsAllocator* gc, Anyval* value);

// The rows and columns of a matrix-literal target: true when both are numbers whose rounded
// real parts lie between 0 and 16,000,000.
bool matrix_literal_shape(const sAnyval* rows, const sAnyval* cols, int64_t* r, int64_t* c);

// The names a matrix-literal target assigns (identifiers, or the roots of subscripts), up to the
// first element of another shape; null when `value` is no matrix literal.
Cons* matrix_literal_targets(ItsAllocator* gc, Anyval* value);

// ("-sequence" ("-sequence" X)) and ("-sequence" (("-sequence" X))) become ("-sequence" X), at
// any depth.
Anyval* flatten_sequences(ItsAllocator* gc, Anyval* value);

// The statements that assign `value` to a nested subscript target (an element of an element, at
// any depth) through the temporary `temp`: temp := M[a1]; temp := temp[a2] ...; temp[an] := value.
// Throws CompileError "IllegalLValue" when the innermost base is no identifier.
Anyval* lower_nested_subscript_assignment(ItsAllocator* gc, Anyval* target, Anyval* value, Anyval* temp);

}  // namespace legacy
