// Op codes of the legacy core form: applications of built-ins to one or two arguments (with
// their own op codes for multiplication and division) and the three-operand conditional. The
// routine number (sOpCode::func) names the handler; Params hold the operands, the operator's
// identifier as written and the built-in function value.
#pragma once

#include <cstdint>

#include "values/views.h"

namespace legacy {

enum OpRoutine : int32_t {
  OP_UNARY_DISPATCH = 1,
  OP_UNARY_GENERAL,
  OP_UNARY_DIRECT,
  OP_DYADIC_DISPATCH,
  OP_DYADIC_GENERAL,
  OP_DYADIC_DIRECT,
  OP_MULT_DISPATCH,
  OP_MULT_DIRECT,
  OP_DIV_DISPATCH,
  OP_DIV_DIRECT,
  OP_MULT_DIV_GENERAL,
  OP_CONDITIONAL,
  OP_RANGE_ASSIGN,
};

// When an op code decides between the general application and the direct call: 0 at run time
// (general in a symbolic evaluation), 1 always general, 2 always direct.
enum class OpMode { Dispatch = 0, General = 1, Direct = 2 };

// The op code of `function` (a built-in function value) applied to `left` and, for two
// operands, `right` (null for one); the handler family follows the built-in's name ("-mult",
// "-div", any other). Null when the allocator fails.
aOpCode* make_builtin_op(ItsAllocator* gc, Anyval* function, Anyval* left, Anyval* right, Anyval* identifier,
                         int32_t location, OpMode mode);

// The conditional: evaluates the condition, then only the chosen branch.
aOpCode* make_conditional_op(ItsAllocator* gc, Anyval* condition, Anyval* when_true, Anyval* when_false,
                             int32_t location);

// The definition of the elements of `target` over range variables in one op code (the
// range-assignment loop). `mode` (iparam2) tells which subscripts the left side has: 1 both,
// 2 only the second (a column), 3 only the first, 4 none; plus RANGE_ASSIGN_LISTED when `body` is
// a list of values, one per pass. `assignment` is the element assignment of one pass (a
// subscript of the result's local), `ranges` the list of the range variables' values, each
// bound to the local after the result's (slots 2, 3, ...); `frame_size` (iparam1) the number of
// locals of the loop's frame: slot 0 the target's value, slot 1 the result.
inline constexpr int32_t RANGE_ASSIGN_LISTED = 8;
aOpCode* make_range_assign_op(ItsAllocator* gc, Anyval* target, Anyval* body, Anyval* assignment, Anyval* ranges,
                              int32_t frame_size, int32_t mode);

// The op code's name by its handler: "ApplyBuiltIn_NC", "ApplyBuiltIn_NC_NC", "ApplyDivOp",
// "ApplyMultOp"; null for the conditional, the range assignment and anything else.
const char* op_code_name(const sOpCode* code);

}  // namespace legacy
