#include "legacy/op_codes.h"

#include <cstring>

#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

aOpCode* new_op(ItsAllocator* gc, int32_t routine, int32_t location) {
  sOpCode* code = nullptr;
  if (gc == nullptr || FAILED(gc->mkOpCode(&code)) || code == nullptr) return nullptr;
  code->type = OpCode;
  code->func = routine;
  code->subtype = 0;
  code->iparam1 = location;
  code->iparam2 = 0;
  for (sAnyval*& p : code->Params) p = nullptr;
  return static_cast<aOpCode*>(code);
}

// The handler of each family by mode (dispatch, general, direct).
constexpr int32_t ROUTINES[4][3] = {
    {OP_UNARY_DISPATCH, OP_UNARY_GENERAL, OP_UNARY_DIRECT},
    {OP_DYADIC_DISPATCH, OP_DYADIC_GENERAL, OP_DYADIC_DIRECT},
    {OP_MULT_DISPATCH, OP_MULT_DIV_GENERAL, OP_MULT_DIRECT},
    {OP_DIV_DISPATCH, OP_MULT_DIV_GENERAL, OP_DIV_DIRECT},
};

}  // namespace

aOpCode* make_builtin_op(ItsAllocator* gc, Anyval* function, Anyval* left, Anyval* right, Anyval* identifier,
                         int32_t location, OpMode mode) {
  int family = right == nullptr ? 0 : 1;
  const sString* name = is_kind(function, Fun) ? as<sFunction>(function)->data.english_name : nullptr;
  if (right != nullptr && name != nullptr && name->data.val != nullptr) {
    if (std::strcmp(name->data.val, "-mult") == 0) family = 2;
    if (std::strcmp(name->data.val, "-div") == 0) family = 3;
  }
  aOpCode* code = new_op(gc, ROUTINES[family][static_cast<int>(mode)], location);
  if (code == nullptr) return nullptr;
  code->Params[0] = left;
  code->Params[1] = right;
  code->Params[2] = identifier;
  code->Params[3] = function;
  return code;
}

aOpCode* make_conditional_op(ItsAllocator* gc, Anyval* condition, Anyval* when_true, Anyval* when_false,
                             int32_t location) {
  aOpCode* code = new_op(gc, OP_CONDITIONAL, location);
  if (code == nullptr) return nullptr;
  code->Params[0] = condition;
  code->Params[1] = when_true;
  code->Params[2] = when_false;
  return code;
}

aOpCode* make_range_assign_op(ItsAllocator* gc, Anyval* target, Anyval* body, Anyval* assignment, Anyval* ranges,
                              int32_t frame_size, int32_t mode) {
  aOpCode* code = new_op(gc, OP_RANGE_ASSIGN, frame_size);
  if (code == nullptr) return nullptr;
  code->iparam2 = mode;
  code->Params[0] = target;
  code->Params[1] = body;
  code->Params[2] = assignment;
  code->Params[3] = ranges;
  return code;
}

const char* op_code_name(const sOpCode* code) {
  if (code == nullptr) return nullptr;
  switch (code->func) {
    case OP_UNARY_DISPATCH:
    case OP_UNARY_GENERAL:
    case OP_UNARY_DIRECT: return "ApplyBuiltIn_NC";
    case OP_DYADIC_DISPATCH:
    case OP_DYADIC_GENERAL:
    case OP_DYADIC_DIRECT: return "ApplyBuiltIn_NC_NC";
    // The general handler is shared by multiplication and division; division is asked first.
    case OP_DIV_DISPATCH:
    case OP_MULT_DIV_GENERAL:
    case OP_DIV_DIRECT: return "ApplyDivOp";
    case OP_MULT_DISPATCH:
    case OP_MULT_DIRECT: return "ApplyMultOp";
    default: return nullptr;
  }
}

}  // namespace legacy
