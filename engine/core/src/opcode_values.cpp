#include "core/opcode_values.h"

#include "values/errors.h"

aOpCode* new_opcode_value(ItsAllocator* gc, Anyval* condition, Anyval* value, Anyval* otherwise,
                          int32_t position) {
  sOpCode* op = nullptr;
  if (FAILED(gc->mkOpCode(&op)) || op == nullptr) throw_gc_alloc_failure();
  *op = sOpCode{};
  op->type = OpCode;
  op->func = OPCODE_ROUTINE_IF;
  op->subtype = 0;
  op->iparam1 = 0;
  op->iparam2 = position;
  op->Params[0] = condition;
  op->Params[1] = value;
  op->Params[2] = otherwise;
  op->Params[3] = nullptr;
  return static_cast<aOpCode*>(op);
}

bool is_conditional_opcode(const sAnyval* value) {
  return value != nullptr && !is_pseudo_pointer(value) && value->type == OpCode &&
         reinterpret_cast<const sOpCode*>(value)->func == OPCODE_ROUTINE_IF;
}
