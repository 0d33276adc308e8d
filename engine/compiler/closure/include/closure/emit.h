// Emission: closure nodes back into engine values the evaluator runs (lambdas, identifier
// references with frame coordinates, byte-code steps built by the runtime's instruction builders).
#pragma once

#include <cstdint>

#include "closure/asn.h"
#include "values/allocator.h"

// Resets the lambda nesting depth and emits the node.
Anyval* emit_root(ItsAllocator* gc, asn* node);
// The emission of one node (null: nothing).
Anyval* emit(asn* node);

// The interpreter instruction a core operator compiles into when it is the callee of an
// application (branches, traps, iterators, array elements, returns ...); 0 when it is called
// through its built-in.
int32_t operator_opcode(const asn_operator* op);
