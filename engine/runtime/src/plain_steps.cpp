#include "plain_steps.h"

#include <new>

#include "core/opcodes.h"
#include "plain_numbers.h"
#include "plain_program.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"

namespace {

class Decoder {
 public:
  Decoder(const sAnyvalVec* program, intptr_t locals, intptr_t arguments)
      : n_(program->_size - 1), code_(program->slots() + 1), locals_(locals),
        last_(locals + 1 + arguments) {}

  // The step of instruction `at`; a call's operands go to `operands` (as many as
  // operand_count(at) says).
  PlainStep decode(int32_t at, PlainOperand* operands) const;
  // The operands a call decodes to (0 for any other instruction).
  int32_t operand_count(int32_t at) const;

 private:
  const sOpCode* op(int32_t i) const {
    return i < n_ && is_kind(code_[i], tByteCode) ? as<sOpCode>(code_[i]) : nullptr;
  }
  // A register the frame has a value in: a local or an argument.
  bool is_value_register(intptr_t r) const { return r >= 1 && r <= last_ && r != locals_ + 1; }
  static intptr_t reg(const sAnyval* operand) { return register_number(operand); }
  // A local register (with a number cell).
  bool is_local(const sAnyval* operand) const {
    const intptr_t r = reg(operand);
    return r >= 1 && r <= locals_;
  }
  bool is_target(const sAnyval* target) const {
    const auto t = reinterpret_cast<intptr_t>(target);
    return t >= 0 && t <= n_;
  }
  // A value register or a number: false for anything else.
  bool operand(const sAnyval* v, PlainOperand* out) const {
    if (const intptr_t r = reg(v)) {
      if (!is_value_register(r)) return false;
      out->reg = static_cast<int32_t>(r);
      return true;
    }
    if (!is_kind(v, Num)) return false;
    out->constant = as<sComplex>(v);
    return true;
  }
  bool ordering(int32_t at, const sOpCode* o, PlainStep* s) const;

  int32_t n_;
  sAnyval* const* code_;
  intptr_t locals_;
  intptr_t last_;
};

bool Decoder::ordering(int32_t at, const sOpCode* o, PlainStep* s) const {
  const OrderingOp* found = ordering_of(function_record(o->Params[2]));
  if (found == nullptr || !operand(o->Params[0], &s->a) || !operand(o->Params[1], &s->b) ||
      !is_local(o->Params[3]))
    return false;
  s->variant = static_cast<uint8_t>(found - ORDERINGS);
  // A test of the answer next, jumping forward: taken with the ordering.
  if (const sOpCode* next = op(at + 1);
      next != nullptr && (next->iparam2 == OP_TEST || next->iparam2 == OP_TEST_NOT) &&
      next->Params[1] == o->Params[3] && next->Params[3] == nullptr &&
      reinterpret_cast<intptr_t>(next->Params[0]) > at + 1 && is_target(next->Params[0])) {
    s->test = static_cast<uint8_t>(next->iparam2);
    s->target = static_cast<int32_t>(reinterpret_cast<intptr_t>(next->Params[0]));
  }
  return true;
}

int32_t Decoder::operand_count(int32_t at) const {
  const sOpCode* o = op(at);
  if (o == nullptr || o->iparam2 != OP_CALL || !is_kind(o->Params[0], List)) return 0;
  int32_t count = 0;
  for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl) ++count;
  return count;
}

PlainStep Decoder::decode(int32_t at, PlainOperand* operands) const {
  PlainStep s;
  const sOpCode* o = op(at);
  if (o == nullptr) return s;
  const auto d = static_cast<int32_t>(reg(o->Params[3]));
  const auto kind = [&](PlainStepKind k) {
    s.kind = k;
    return s;
  };
  const auto general = [] { return PlainStep{}; };
  switch (o->iparam2) {
    case OP_CALL_2:
      return ordering(at, o, &s) ? (s.d = d, kind(PlainStepKind::Ordering)) : general();
    case OP_PLUS:
    case OP_MINUS:
    case OP_TIMES:
      if (!operand(o->Params[0], &s.a) || !operand(o->Params[1], &s.b) || !is_local(o->Params[3]))
        return general();
      s.variant = static_cast<uint8_t>(o->iparam2);
      s.d = d;
      return kind(PlainStepKind::Arithmetic);
    case OP_PLAIN_SUM:
      if (!is_local(o->Params[0]) || !is_local(o->Params[1]) || !is_local(o->Params[2]) ||
          !is_local(o->Params[3]) || at + 1 + PLAIN_SUM_STEPS > n_ ||
          (o->func != OP_PLUS && o->func != OP_MINUS))
        return general();
      s.a.reg = static_cast<int32_t>(reg(o->Params[0]));
      s.b.reg = static_cast<int32_t>(reg(o->Params[1]));
      s.unit = static_cast<int32_t>(reg(o->Params[2]));
      s.variant = static_cast<uint8_t>(o->func);
      s.d = d;
      return kind(PlainStepKind::Sum);
    case OP_REF:
      if (!operand(o->Params[0], &s.a) || !is_local(o->Params[3])) return general();
      s.d = d;
      return kind(PlainStepKind::Copy);
    case OP_MOVE_LIT:
      if ((!is_kind(o->Params[0], Num) && !is_kind(o->Params[0], Unit)) || !is_local(o->Params[3]))
        return general();
      s.value = static_cast<Anyval*>(o->Params[0]);
      s.d = d;
      return kind(PlainStepKind::Move);
    case OP_BRANCH:
      if (o->Params[3] != nullptr || !is_target(o->Params[0])) return general();
      s.target = static_cast<int32_t>(reinterpret_cast<intptr_t>(o->Params[0]));
      return kind(PlainStepKind::Branch);
    case OP_TEST:
    case OP_TEST_NOT:
      if (o->Params[3] != nullptr || !is_target(o->Params[0]) || !operand(o->Params[1], &s.a))
        return general();
      s.variant = static_cast<uint8_t>(o->iparam2);
      s.target = static_cast<int32_t>(reinterpret_cast<intptr_t>(o->Params[0]));
      return kind(PlainStepKind::Test);
    case OP_UV:
      if (!is_value_register(reg(o->Params[0])) || !is_value_register(reg(o->Params[1])) ||
          (o->Params[3] != nullptr && !is_local(o->Params[3])))
        return general();
      s.unit = static_cast<int32_t>(reg(o->Params[0]));
      s.b.reg = static_cast<int32_t>(reg(o->Params[1]));
      s.d = d;
      return kind(PlainStepKind::United);
    case OP_CALL: {
      const sAnyval* f = o->Params[2];
      if (const intptr_t r = reg(f)) {
        if (!is_value_register(r)) return general();
        s.function_slot = static_cast<int32_t>(r);
      } else if (is_kind(f, Id) && as<sIdentifier>(f)->_idtype == IDTYPE_LOCAL &&
                 as<sIdentifier>(f)->_local.chain_offset > 0) {
        s.chain = as<sIdentifier>(f)->_local.chain_offset;
        s.function_slot = as<sIdentifier>(f)->_local.frame_offset;
      } else {
        return general();
      }
      if (!is_kind(o->Params[0], List) || !is_local(o->Params[3])) return general();
      for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl)
        if (!operand(c->_hd, &operands[s.count++])) return general();
      s.operands = operands;
      s.d = d;
      return kind(PlainStepKind::Call);
    }
    default: return general();
  }
}

}  // namespace

const PlainStep* decode_plain_steps(ItsAllocator* gc, const sAnyvalVec* program, intptr_t locals,
                                    intptr_t arguments) {
  const int32_t n = program->_size > 0 ? program->_size - 1 : 0;
  const Decoder decoder(program, locals, arguments);
  // The steps, then the operands of the calls.
  size_t operands = 0;
  for (int32_t i = 0; i < n; ++i) operands += static_cast<size_t>(decoder.operand_count(i));
  const size_t bytes =
      static_cast<size_t>(n > 0 ? n : 1) * sizeof(PlainStep) + operands * sizeof(PlainOperand);
  auto* steps = static_cast<PlainStep*>(gc_alloc_checked(bytes, gc));
  auto* next = reinterpret_cast<PlainOperand*>(steps + (n > 0 ? n : 1));
  for (int32_t i = 0; i < n; ++i) {
    PlainOperand* own = next;
    next += decoder.operand_count(i);
    for (PlainOperand* o = own; o != next; ++o) new (o) PlainOperand{};
    new (&steps[i]) PlainStep(decoder.decode(i, own));
  }
  return steps;
}
