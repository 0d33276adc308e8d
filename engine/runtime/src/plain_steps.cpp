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
  static int32_t reg(const sAnyval* operand) {
    return static_cast<int32_t>(register_number(operand));
  }
  // A local register (with a number cell).
  bool is_local(const sAnyval* operand) const {
    const intptr_t r = reg(operand);
    return r >= 1 && r <= locals_;
  }
  bool is_target(const sAnyval* target) const {
    const auto t = reinterpret_cast<intptr_t>(target);
    return t >= 0 && t <= n_;
  }
  static int32_t target_of(const sAnyval* target) {
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(target));
  }
  // A value register or a number (a finite real when `real`): false for anything else.
  bool operand(const sAnyval* v, int32_t* r, const sAnyval** constant, bool real = false) const {
    if (const int32_t k = reg(v)) {
      *r = k;
      return is_value_register(k);
    }
    *constant = v;
    return is_kind(v, Num) && (!real || plain_real(as<sComplex>(v)));
  }
  bool ordering(int32_t at, const sOpCode* o, PlainStep* s) const;
  bool call(const sOpCode* o, PlainStep* s, PlainOperand* operands) const;

  int32_t n_;
  sAnyval* const* code_;
  intptr_t locals_;
  intptr_t last_;
};

bool Decoder::ordering(int32_t at, const sOpCode* o, PlainStep* s) const {
  const OrderingOp* found = ordering_of(function_record(o->Params[2]));
  if (found == nullptr || !operand(o->Params[0], &s->a, &s->a_constant, true) ||
      !operand(o->Params[1], &s->b, &s->b_constant, true) || !is_local(o->Params[3]))
    return false;
  s->variant = static_cast<uint8_t>(found - ORDERINGS);
  s->next = at + 1;
  // A test of the answer next, jumping forward: taken with the ordering.
  if (const sOpCode* next = op(at + 1);
      next != nullptr && (next->iparam2 == OP_TEST || next->iparam2 == OP_TEST_NOT) &&
      next->Params[1] == o->Params[3] && next->Params[3] == nullptr &&
      target_of(next->Params[0]) > at + 1 && is_target(next->Params[0])) {
    s->test = static_cast<uint8_t>(next->iparam2);
    s->target = target_of(next->Params[0]);
    s->next = at + 2;
  }
  return true;
}

bool Decoder::call(const sOpCode* o, PlainStep* s, PlainOperand* operands) const {
  const sAnyval* f = o->Params[2];
  if (const int32_t r = reg(f)) {
    if (!is_value_register(r)) return false;
    s->c = r;
  } else if (is_kind(f, Id) && as<sIdentifier>(f)->_idtype == IDTYPE_LOCAL &&
             as<sIdentifier>(f)->_local.chain_offset > 0) {
    s->chain = as<sIdentifier>(f)->_local.chain_offset;
    s->c = as<sIdentifier>(f)->_local.frame_offset;
  } else {
    return false;
  }
  if (!is_kind(o->Params[0], List) || !is_local(o->Params[3])) return false;
  for (const sCons* c = as<sList>(o->Params[0])->_list; c != nullptr; c = c->_tl) {
    PlainOperand& k = operands[s->count++];
    const sAnyval* constant = nullptr;
    if (!operand(c->_hd, &k.reg, &constant)) return false;
    k.constant = k.reg == 0 ? as<sComplex>(constant) : nullptr;
  }
  s->operands = operands;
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
  s.d = reg(o->Params[3]);
  s.next = at + 1;
  bool decoded = false;
  switch (o->iparam2) {
    case OP_CALL_2:
      decoded = ordering(at, o, &s);
      s.kind = PlainStepKind::Ordering;
      break;
    case OP_PLUS:
    case OP_MINUS:
    case OP_TIMES:
      decoded = operand(o->Params[0], &s.a, &s.a_constant) &&
                operand(o->Params[1], &s.b, &s.b_constant) && is_local(o->Params[3]);
      s.variant = static_cast<uint8_t>(o->iparam2);
      s.kind = PlainStepKind::Arithmetic;
      break;
    case OP_PLAIN_SUM:
      decoded = is_local(o->Params[0]) && is_local(o->Params[1]) && is_local(o->Params[2]) &&
                is_local(o->Params[3]) && at + 1 + PLAIN_SUM_STEPS <= n_ &&
                (o->func == OP_PLUS || o->func == OP_MINUS);
      s.a = reg(o->Params[0]);
      s.b = reg(o->Params[1]);
      s.c = reg(o->Params[2]);
      s.variant = static_cast<uint8_t>(o->func);
      s.next = at + 1 + PLAIN_SUM_STEPS;
      s.kind = PlainStepKind::Sum;
      break;
    case OP_REF:
      decoded = operand(o->Params[0], &s.a, &s.a_constant) && is_local(o->Params[3]);
      s.kind = PlainStepKind::Copy;
      break;
    case OP_MOVE_LIT:
      decoded = (is_kind(o->Params[0], Num) || is_kind(o->Params[0], Unit)) &&
                is_local(o->Params[3]);
      s.a_constant = o->Params[0];
      s.kind = PlainStepKind::Move;
      break;
    case OP_BRANCH:
      decoded = o->Params[3] == nullptr && is_target(o->Params[0]);
      s.target = target_of(o->Params[0]);
      s.kind = PlainStepKind::Branch;
      break;
    case OP_TEST:
    case OP_TEST_NOT:
      decoded = o->Params[3] == nullptr && is_target(o->Params[0]) &&
                operand(o->Params[1], &s.a, &s.a_constant);
      s.variant = static_cast<uint8_t>(o->iparam2);
      s.target = target_of(o->Params[0]);
      s.kind = PlainStepKind::Test;
      break;
    case OP_UV:
      decoded = is_value_register(reg(o->Params[0])) && is_value_register(reg(o->Params[1])) &&
                (o->Params[3] == nullptr || is_local(o->Params[3]));
      s.c = reg(o->Params[0]);
      s.b = reg(o->Params[1]);
      s.kind = PlainStepKind::United;
      break;
    case OP_CALL:
      decoded = call(o, &s, operands);
      s.kind = PlainStepKind::Call;
      break;
    default: break;
  }
  return decoded ? s : PlainStep{};
}

// Where a way from a step to `to` leads when it jumps forward (to > from): past the branches
// forward it meets, which do nothing else.
int32_t past_forward_branches(const PlainStep* steps, int32_t n, int32_t from, int32_t to) {
  while (to > from && to < n && steps[to].kind == PlainStepKind::Branch && steps[to].target > to) {
    from = to;
    to = steps[to].target;
  }
  return to;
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
  // Ways forward go past the branches they meet (a jump back still meets its branch, which
  // polls).
  for (int32_t i = 0; i < n; ++i) {
    PlainStep& s = steps[i];
    if (s.kind == PlainStepKind::General) continue;
    s.next = past_forward_branches(steps, n, i, s.next);
    if (s.kind == PlainStepKind::Branch || s.kind == PlainStepKind::Test ||
        (s.kind == PlainStepKind::Ordering && s.test != 0))
      s.target = past_forward_branches(steps, n, i, s.target);
  }
  return steps;
}
