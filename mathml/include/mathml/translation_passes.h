// The rule passes between values and content MathML and the tagged literal form that numbers,
// units, pairs, errors and symbolic values take through them.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

class AnyLog;

namespace mathml {

// Flags of the reader's steps.
inline constexpr int EXPRESSION_LIST_FLAG = 16;
inline constexpr int COMPUTE_FLAG = 32;

// The value bound to $res by the first solution of (trans value $res) (direction 0) or
// (trans $res value) (direction 1); the value itself without a solution. Rule-engine failures
// propagate (std::runtime_error, AnyLogLimitError, const char*).
Anyval* run_translation_rules(ItsAllocator* gc, AnyLog& program, Anyval* value, int direction);

Anyval* content_pass(ItsAllocator* gc, Anyval* value, int direction);
Anyval* units_pass(ItsAllocator* gc, Anyval* value);
Anyval* compute_pass(ItsAllocator* gc, Anyval* value, int direction);
Anyval* expression_list_pass(ItsAllocator* gc, Anyval* value);

// The value in tagged form (writer): (-complex re im), (-imag im), (-pair a b), (-unit p0 ...
// p7) with the exponents as they are, (-united-value v u), (-symbolic text),
// (-symbolic_switch a b), (-error text); matrices as their literal lists.
Anyval* encode_literals(ItsAllocator* gc, Anyval* value);
// Every tagged form replaced by its value (reader). Throws MathMLError "-imag: expected
// aComplex or aBigComplex" and "-complex: expected aComplex or aBigComplex".
Anyval* decode_literals(ItsAllocator* gc, Anyval* value);

// The reader's steps after parsing: content pass, then with the flags the compute-and-result
// and expression-list passes, then decode_literals.
Anyval* mathml_tree_to_value(ItsAllocator* gc, Anyval* tree, int flags);

// Tests: drops the compiled programs (the next pass compiles them again).
void reset_rule_programs();

}  // namespace mathml
