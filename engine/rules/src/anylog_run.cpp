// The machine's instruction loop and its calls of built-in predicates.
#include "anylog_machine.h"
#include "rules/builtin_predicate.h"
#include "values/message_keys.h"

namespace anylog {

bool AnyLogMachine::run() {
  try {
    for (;;) {
      count_step();
      if (program_counter_ < 0 || program_counter_ >= code_size_) return false;
      const LogCell& ins = code_[program_counter_];
      if (ins.tag == HALT) return true;
      execute_instruction(ins);
    }
  } catch (const char*) {
    return false;
  }
}

void AnyLogMachine::execute_instruction(const LogCell& ins) {
  const int64_t p = program_counter_;
  if (p + log_operand_cells(ins.tag) >= code_size_) throw keys::BAD_CODE_ADDRESS;
  const LogCell* const ops = code_ + p;  // ops[1], ops[2]: operand cells, where there are any
  switch (ins.tag) {
    case TRY_ME_ELSE:
      program_counter_ = p + 1;
      push_choice_point(ins.n);
      return;
    case RETRY_ME_ELSE:
      program_counter_ = p + 1;
      if (choice_point_ < 0) throw keys::CANNOT_BACKTRACK;
      at(STACK, choice_point_) = LogCell::make(INTEGER, ins.n);
      return;
    case TRUST_ME:
      program_counter_ = p + 1;
      set_choice_point(integer_at(choice_point_ - 1));
      return;
    case FAIL:
      program_counter_ = p + 1;
      backtrack();
      return;
    case JUMP: program_counter_ = ins.n; return;
    case PROCEED: program_counter_ = continuation_; return;
    case ALLOCATE:
      program_counter_ = p + 1;
      push_environment(ins.n);
      return;
    case DEALLOCATE: {
      program_counter_ = p + 1;
      const int64_t e = environment_;
      continuation_ = integer_at(e - 1);
      environment_ = integer_at(e);
      return;
    }
    case CALL:
      continuation_ = p + 2;
      argument_count_ = static_cast<int32_t>(ops[1].n);
      program_counter_ = ins.n;
      return;
    case EXECUTE:
      argument_count_ = static_cast<int32_t>(ops[1].n);
      program_counter_ = ins.n;
      return;
    case GET_VALUE:
      program_counter_ = p + 3;
      if (!unify(content(ops[1]), content(ops[2]))) backtrack();
      return;
    case GET_VARIABLE:
      program_counter_ = p + 3;
      bind(reference(ops[1]), content(ops[2]));
      return;
    case GET_CONSTANT:
      program_counter_ = p + 3;
      if (!unify(ops[1], content(ops[2]))) backtrack();
      return;
    case GET_LIST: {
      program_counter_ = p + 3;
      const LogCell x = deref(reference(ops[2]));
      const bool pair = x.tag == HEAP_REF && at(HEAP, x.n).tag == LIST_CELL;
      if (pair) {
        structure_pointer_ = x.n;
      } else if (is_unbound_variable(x)) {
        const LogCell fresh = new_pair();
        bind(x, fresh);
        structure_pointer_ = fresh.n;
      } else {
        backtrack();
      }
      return;
    }
    case PUT_VALUE:
      program_counter_ = p + 3;
      bind(reference(ops[2]), content(ops[1]));
      return;
    case PUT_VARIABLE: {
      program_counter_ = p + 3;
      const LogCell fresh = new_heap_cell();
      bind(reference(ops[2]), fresh);
      bind(reference(ops[1]), fresh);
      return;
    }
    case PUT_CONSTANT:
      program_counter_ = p + 3;
      bind(reference(ops[2]), ops[1]);
      return;
    case PUT_LIST: {
      program_counter_ = p + 3;
      const LogCell fresh = new_pair();
      bind(reference(ops[2]), fresh);
      structure_pointer_ = fresh.n;
      return;
    }
    case PUT_UNSAFE_VALUE:
      program_counter_ = p + 3;
      put_unsafe_value(ops[1], ops[2]);
      return;
    case UNIFY_VALUE:
      program_counter_ = p + 2;
      ++structure_pointer_;
      if (!unify(content(ops[1]), LogCell::make(HEAP_REF, structure_pointer_))) backtrack();
      return;
    case UNIFY_VARIABLE:
      program_counter_ = p + 2;
      ++structure_pointer_;
      bind(reference(ops[1]), LogCell::make(HEAP_REF, structure_pointer_));
      return;
    case UNIFY_CONSTANT:
      program_counter_ = p + 2;
      ++structure_pointer_;
      if (!unify(ops[1], LogCell::make(HEAP_REF, structure_pointer_))) backtrack();
      return;
    case CALL_BUILTIN1:
    case CALL_BUILTIN2:
    case CALL_BUILTIN3:
      continuation_ = p + 2;
      [[fallthrough]];
    case EXECUTE_BUILTIN1:
    case EXECUTE_BUILTIN2:
    case EXECUTE_BUILTIN3:
      call_builtin(ins.builtin);
      return;
    case MARK:
      program_counter_ = p + 1;
      at(CUTS, ++cut_top_) = LogCell::make(INTEGER, choice_point_);
      return;
    case CUT:
      program_counter_ = p + 1;
      cut();
      return;
    case CALL_VAR:
    case EXECUTE_VAR: call_variable(ins, ins.tag == CALL_VAR); return;
    default: throw keys::NOT_AN_INSTRUCTION;  // an unresolved call among others
  }
}

void AnyLogMachine::put_unsafe_value(const LogCell& location, const LogCell& target) {
  const LogCell x = deref(reference(location));
  // A variable of the environment that the last call is about to drop moves to the heap.
  if (x.tag == STACK_REF && environment_ >= 0 && x.n > integer_at(environment_) &&
      x.n < environment_) {
    const LogCell fresh = new_heap_cell();
    bind(reference(target), fresh);
    bind(x, fresh);
  } else {
    bind(reference(target), x);
  }
}

void AnyLogMachine::cut() {
  if (cut_top_ < 0) {  // no mark: back to the start of the query
    set_choice_point(-1);
    return;
  }
  const LogCell mark = at(CUTS, cut_top_--);
  if (mark.tag != INTEGER) throw keys::EXPECTED_INT;
  set_choice_point(mark.n);
}

void AnyLogMachine::call_variable(const LogCell& ins, bool is_call) {
  const int64_t p = program_counter_;
  const LogCell x = deref(reference(code_[p + 1]));
  if (is_call) continuation_ = p + 2;
  if (x.tag == BUILTIN_LITERAL) {
    call_builtin(x.builtin);
  } else if (x.tag == PREDICATE_LITERAL) {
    argument_count_ = static_cast<int32_t>(ins.n);
    program_counter_ = x.n;
  } else {
    throw keys::UNRESOLVED_VAR_USED_AS_PREDICATE;
  }
}

Anyval* AnyLogMachine::argument(int i) {
  const LogCell x = deref(LogCell::make(REGISTER, i));
  if (x.tag == CONSTANT) return x.value;
  if (x.tag == HEAP_REF && at(HEAP, x.n).tag == LIST_CELL) return structure_marker();
  return nullptr;  // unbound, or a predicate literal
}

void AnyLogMachine::call_builtin(builtin_predicate* predicate) {
  const int arity = predicate->arity();
  if (arity < 1 || arity > 3) throw keys::BAD_ARITY_FOR_BUILTIN_PREDICATE;
  argument_count_ = arity;
  Anyval* x[3] = {};
  int present = 0;
  int missing = -1;
  for (int i = 0; i < arity; ++i) {
    x[i] = argument(i);
    if (x[i] != nullptr)
      ++present;
    else
      missing = i;
  }

  Anyval* computed = nullptr;
  if (present == arity) {
    bool holds = false;
    if (auto* p1 = dynamic_cast<unary_predicate*>(predicate))
      holds = p1->test(allocator_, x[0]);
    else if (auto* p2 = dynamic_cast<binary_predicate*>(predicate))
      holds = p2->test(allocator_, x[0], x[1]);
    else if (auto* p3 = dynamic_cast<trinary_predicate*>(predicate))
      holds = p3->test(allocator_, x[0], x[1], x[2]);
    else
      throw keys::BAD_ARITY_FOR_BUILTIN_PREDICATE;
    if (holds)
      program_counter_ = continuation_;
    else
      backtrack();
    return;
  }
  if (present == arity - 1 && arity > 1) {
    if (auto* p2 = dynamic_cast<binary_predicate*>(predicate)) {
      computed = missing == 0 ? p2->first(allocator_, x[1]) : p2->second(allocator_, x[0]);
    } else if (auto* p3 = dynamic_cast<trinary_predicate*>(predicate)) {
      computed = missing == 0   ? p3->first(allocator_, x[1], x[2])
                 : missing == 1 ? p3->second(allocator_, x[0], x[2])
                                : p3->third(allocator_, x[0], x[1]);
    } else {
      throw keys::BAD_ARITY_FOR_BUILTIN_PREDICATE;
    }
  }
  if (computed == nullptr || !unify(LogCell::make(REGISTER, missing), LogCell::constant(computed))) {
    backtrack();
    return;
  }
  program_counter_ = continuation_;
}

}  // namespace anylog
