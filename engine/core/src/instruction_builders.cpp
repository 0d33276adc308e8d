#include "core/instruction_builders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace {

// Pack functions that compile into opcodes of their own: always, or only unvectorised.
struct OpcodeFunction {
  const char* name;
  int32_t opcode;
  bool only_unvectorised;
};
constexpr OpcodeFunction OPCODE_FUNCTIONS[] = {
    {"-ValueOf", OP_VALUE_OF, false},   {"-ExtractUnit", OP_UNIT_OF, false},
    {"-plus", OP_PLUS, true},           {"-sub", OP_MINUS, true},
    {"-mult", OP_TIMES, true},          {"-div", OP_DIVIDE, true},
    {"-better_POWER", OP_POWER, true},  {"-mkUnitedValue", OP_UV, true},
};

// Opcodes whose arguments travel as a list in A.
bool takes_argument_list(int32_t opcode) {
  switch (opcode) {
    case OP_CALL_N:
    case OP_CALL_VN:
    case OP_CALL_NU:
    case OP_CALL_NVU:
    case OP_CALL:
    case OP_CALL_VEC:
    case OP_CALL_SYM: return true;
    default: return false;
  }
}

aOpCode* new_instruction(ItsAllocator* gc, int32_t opcode, int32_t func, int32_t location,
                         Anyval* destination) {
  sOpCode* op = nullptr;
  if (FAILED(gc->mkOpCode(&op)) || op == nullptr) throw_gc_alloc_failure();
  *op = sOpCode{};
  op->type = tByteCode;
  op->func = func;
  op->iparam1 = location;
  op->iparam2 = opcode;
  op->Params[3] = register_of(destination);
  return static_cast<aOpCode*>(op);
}

Anyval* argument_list(ItsAllocator* gc, Cons* args) {
  return value_of(aList::mk(gc, registers_of_list(args), 0));
}

bool is_literal_kind(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return false;
  switch (v->type) {
    case Num:
    case Mat:
    case Unit:
    case Err:
    case Str:
    case UnitedValue: return true;
    default: return false;
  }
}

}  // namespace

int32_t choose_opcode(int32_t count, bool varargs, bool vectorise, bool symbolic, bool direct,
                      const sAnyval* function, bool unit_rule) {
  if (symbolic) return OP_CALL_SYM;
  if (const sXfnFuncInfo* record = function_record(function);
      record != nullptr && record->english_name != nullptr) {
    const char* name = record->english_name->data.val;
    for (const OpcodeFunction& f : OPCODE_FUNCTIONS)
      if (std::strcmp(name, f.name) == 0 && !(f.only_unvectorised && vectorise)) return f.opcode;
  }
  if (unit_rule) {
    if (count == 1) return varargs ? OP_CALL_1VU : OP_CALL_1U;
    if (count == 2) return varargs ? OP_CALL_2VU : OP_CALL_2U;
    return varargs ? OP_CALL_NVU : OP_CALL_NU;
  }
  if (direct && count < 64 && !vectorise) return std::min(count, 3) + (varargs ? 4 : 0);
  return OP_CALL + (vectorise ? 1 : 0) + (direct ? 0 : 2);
}

aOpCode* make_opcode_value(ItsAllocator* gc, Anyval* value, Anyval* destination,
                           int32_t location, uint8_t vectorise, uint8_t symbolic) {
  int32_t opcode = choose_opcode(0, false, vectorise != 0, symbolic != 0, false, nullptr, false);
  if (opcode == OP_ANYVAL_NV) {
    if (is_literal_kind(value) || is_named(value, dotdot_STRING) ||
        is_named(value, not_available_STRING))
      opcode = OP_MOVE_LIT;
    else if (is_kind(value, Id) || is_kind(value, Lam))
      opcode = OP_MOVE_VAR;
  }
  aOpCode* op = new_instruction(gc, opcode, 1, location, destination);
  op->Params[0] = opcode == OP_MOVE_LIT ? value : register_of(value);
  return op;
}

Anyval* make_call_instruction(ItsAllocator* gc, Anyval* callee, Cons* args, Anyval* destination,
                              int32_t location, uint8_t vectorise, uint8_t symbolic,
                              uint8_t unit_rule) {
  if (is_opcode_number(callee))
    return value_of(make_operator_instruction(
        gc, static_cast<int32_t>(reinterpret_cast<intptr_t>(callee)), args, destination,
        location));
  if (is_kind(callee, Fun))
    return make_pack_call_instruction(gc, callee, args, destination, location, vectorise,
                                      symbolic, unit_rule);
  const int32_t opcode = symbolic ? OP_CALL_SYM : vectorise ? OP_CALL_VEC : OP_CALL;
  aOpCode* op = new_instruction(gc, opcode, list_length(args), location, destination);
  op->Params[0] = argument_list(gc, args);
  op->Params[2] = register_of(callee);
  return value_of(op);
}

Anyval* make_pack_call_instruction(ItsAllocator* gc, Anyval* callee, Cons* args,
                                   Anyval* destination, int32_t location, uint8_t vectorise,
                                   uint8_t symbolic, uint8_t unit_rule) {
  const auto* function = as<sFunction>(callee);
  const int32_t n = list_length(args);
  if (function->_arity != 0 && function->_arity != n)
    return value_of(
        aError::mk(gc, n > function->_arity ? keys::TOO_MANY_ARGUMENTS : keys::TOO_FEW_ARGUMENTS,
                   location, 0, nullptr, nullptr));
  const int32_t opcode = choose_opcode(n, function->_arity == 0, vectorise != 0, symbolic != 0,
                                       true, callee, unit_rule != 0);
  aOpCode* op = new_instruction(gc, opcode, n, location, destination);
  op->Params[2] = callee;
  if (takes_argument_list(opcode)) {
    op->Params[0] = argument_list(gc, args);
  } else {
    op->Params[0] = args != nullptr ? register_of(args->hd()) : nullptr;
    op->Params[1] = args != nullptr && args->tl() != nullptr ? register_of(args->tl()->hd())
                                                             : nullptr;
  }
  return value_of(op);
}

aOpCode* make_operator_instruction(ItsAllocator* gc, int32_t opcode, Cons* args,
                                   Anyval* destination, int32_t location) {
  const int32_t n = list_length(args);
  aOpCode* op = new_instruction(gc, opcode, 0, location, destination);
  op->subtype = n;
  if (n > 3) {
    op->Params[0] = argument_list(gc, args);
    return op;
  }
  int k = 0;
  for (Cons* c = args; c != nullptr; c = c->tl(), ++k)
    op->Params[k] = opcode == OP_MOVE_LIT ? c->hd() : register_of(c->hd());
  return op;
}

bool is_opcode_number(const sAnyval* callee) {
  const auto word = reinterpret_cast<intptr_t>(callee);
  return word >= 1 && word <= OP_NOOP;
}

void set_instruction_destination(sOpCode* instruction, Anyval* destination) {
  instruction->Params[3] = register_of(destination);
}

Anyval* register_of(Anyval* value) {
  if (!is_kind(value, Id)) return value;
  const auto* id = as<sIdentifier>(value);
  if (id->_idtype != IDTYPE_LOCAL || id->_local.chain_offset != 0 || id->_local.frame_offset <= 0)
    return value;
  return operand_word(id->_local.frame_offset);
}

Cons* registers_of_list(Cons* cells) {
  for (Cons* c = cells; c != nullptr; c = c->tl()) c->_hd = register_of(c->hd());
  return cells;
}

Anyval* make_program_vector(ItsAllocator* gc, Cons* instructions) {
  const int n = list_length(instructions);
  if (n == 1 && is_kind(instructions->hd(), tByteCode) &&
      as<sOpCode>(instructions->hd())->iparam2 == OP_MOVE_LIT)
    return static_cast<Anyval*>(as<sOpCode>(instructions->hd())->Params[0]);
  aAnyvalVec* vector = aAnyvalVec::mk(gc, n + 1);
  sAnyval** slots = vector->slots();
  int32_t largest = 0;
  int i = 1;
  for (Cons* c = instructions; c != nullptr; c = c->tl(), ++i) {
    Anyval* step = c->hd();
    if (is_kind(step, tByteCode)) {
      auto* op = as<sOpCode>(step);
      largest = std::max(largest, op->func);
      if (is_jump_opcode(op->iparam2) && is_kind(op->Params[0], Num))
        op->Params[0] = operand_word(
            static_cast<intptr_t>(std::trunc(as<sComplex>(op->Params[0])->data.rp)));
    }
    slots[i] = step;
  }
  slots[0] = operand_word(largest);
  return value_of(vector);
}

void set_real_element(ItsAllocator* gc, sMatrix* matrix, int32_t row, int32_t column,
                      double value) {
  if (row < 0 || column < 0 || row >= matrix->data.dims[0] || column >= matrix->data.dims[1])
    return;
  const int64_t index = row + static_cast<int64_t>(column) * matrix->_anr;
  if (matrix->data.rvp == nullptr) {
    if (value == 0.0) return;
    const int64_t doubles =
        std::max<int64_t>(matrix->data.allocSize / 8,
                          static_cast<int64_t>(matrix->_anr) * matrix->data.dims[1]);
    double* plane = nullptr;
    if (FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(doubles))) || plane == nullptr)
      throw_gc_alloc_failure();
    matrix->data.rvp = plane;
  }
  matrix->data.rvp[index] = value;
}

extern "C" const char* OpCodeName(const sOpCode*) { return "ApplyNormalOp"; }
