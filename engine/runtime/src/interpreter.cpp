// The interpreter of compiled programs: runs a program vector on the registers of the current
// frame, with number cells of its own for scalar results, interruption polls, on-error traps
// and failures turned into error values at the failing instruction's location.
#include <alloca.h>

#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

#include "interpreter_run.h"
#include "known_call.h"
#include "machine_stack.h"
#include "plain_numbers.h"
#include "plain_program.h"
#include "platform/fp_guard.h"
#include "valuehelpers/exception_names.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/constants.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "values/pack_protocol.h"
#include "valueops/units.h"

namespace {

thread_local InterpreterState state;

constexpr int32_t MAX_CONTINUE_DEPTH = 4;
constexpr uint32_t POLL_BIT = 256;
constexpr size_t STACK_LIMIT_SLACK = 4096;

const XfnEntryPoint EQUAL_DIMENSIONS_ENTRY = xfn_entry(static_cast<XfnVarEntry>(&EqDims));

}  // namespace

InterpreterState* interpreter_thread_state() { return &state; }

void reset_interpreter_state() { state = InterpreterState{}; }

bool Interpreter::is_scratch(const sAnyval* v) const {
  return reinterpret_cast<const char*>(v) >= reinterpret_cast<const char*>(cells) &&
         reinterpret_cast<const char*>(v) < thread_state->outermost_scratch_end;
}

Anyval* Interpreter::escaped(Anyval* v) const {
  return v != nullptr && is_scratch(v) ? heap_copy(v) : v;
}

inline bool Interpreter::poll() {
  InterpreterState& state = *thread_state;
  const uint32_t taken = state.poll_counter++;
  return (taken & POLL_BIT) != 0 && poll_now();
}

bool Interpreter::poll_now() {
  InterpreterState& state = *thread_state;
  state.poll_counter = 0;
  if (e.interrupted) return true;
  if (e.continue_ == nullptr || state.continue_depth >= MAX_CONTINUE_DEPTH) return false;
  ++state.continue_depth;
  const HRESULT answer = e.continue_->FContinue();
  --state.continue_depth;
  if (answer != S_FALSE) return false;
  e.interrupted = 1;
  return true;
}

void Interpreter::restore_after_failure() {
  e.sp_ = run_sp;
  e.context_ = run_context;
  e.frame_ = run_context->frame.identity;
  e.vectorise = run_vectorise;
}

bool Interpreter::post_check_other(const sOpCode* op) {
  if (result == nullptr || is_pseudo_pointer(result)) return true;
  switch (result->type) {
    case Err:
      if (Execute::Trap* trap = e.context_->traps) {
        e.context_->traps = trap->next;
        pc = static_cast<int32_t>(trap->handler);
        return true;
      }
      result = e.attach_error_location(result, op != nullptr ? op->iparam1 : 0);
      return false;
    case List:
      for (sCons* c = as<sList>(result)->_list; c != nullptr; c = c->_tl)
        c->_hd = escaped(static_cast<Anyval*>(c->_hd));
      return true;
    case APair: {
      // A pack's pair (a trace point) may hold the run's cells as its elements.
      auto* p = as<sPair>(result);
      p->_first = escaped(static_cast<Anyval*>(p->_first));
      p->_second = escaped(static_cast<Anyval*>(p->_second));
      return true;
    }
    case Rng: {
      auto* r = as<sRange>(result);
      r->_initial = escaped(static_cast<Anyval*>(r->_initial));
      r->_next = escaped(static_cast<Anyval*>(r->_next));
      r->_final = escaped(static_cast<Anyval*>(r->_final));
      return true;
    }
    default: return true;
  }
}

inline bool Interpreter::step_unit_part(const sOpCode* op) {
  const Execute::Frame* frame = e.frame_;
  const intptr_t last = frame->local_count + 1 + frame->argument_count;
  const auto operand = [&](int k) -> Anyval* {
    const intptr_t r = register_number(op->Params[k]);
    if (r == 0 || r > last) return nullptr;
    Anyval* v = frame->slot(r);
    return v != reinterpret_cast<Anyval*>(Execute::FRAME_MARKER) ? v : nullptr;
  };
  // D: a register of the frame, or none at all.
  const intptr_t d = register_number(op->Params[3]);
  if ((d == 0 && op->Params[3] != nullptr) || d > last) return false;
  Anyval* answer = nullptr;
  switch (op->iparam2) {
    case OP_VALUE_OF:
    case OP_UNIT_OF: {
      Anyval* v = operand(0);
      if (!is_kind(v, Num)) return false;
      answer = op->iparam2 == OP_VALUE_OF ? v : value_of(sUnitZero);
      break;
    }
    case OP_DIMLESS:
      if (e.units_suspended || operand(0) != value_of(sUnitZero)) return false;
      answer = value_of(sUnitZero);
      break;
    case OP_CALL_2VU: {
      // Equal dimensions of one unit twice: that unit.
      Anyval* u = operand(0);
      if (e.units_suspended || u != value_of(sUnitZero) || operand(1) != u) return false;
      const sXfnFuncInfo* record = function_record(op->Params[2]);
      if (record == nullptr || record->Execute != EQUAL_DIMENSIONS_ENTRY) return false;
      answer = u;
      break;
    }
    case OP_UV: {
      // A number with the dimensionless unit is the number.
      Anyval* v = operand(1);
      if (e.units_suspended || !is_kind(v, Num) || operand(0) != value_of(sUnitZero)) return false;
      answer = v;
      break;
    }
    default: return false;
  }
  result = answer;
  if (d != 0) frame->slot(d) = answer;
  return true;
}

inline bool Interpreter::step_plain(const sOpCode* op) {
  switch (op->iparam2) {
    case OP_VALUE_OF:
    case OP_UNIT_OF:
    case OP_UV:
    case OP_CALL_2VU:
    case OP_DIMLESS: return step_unit_part(op);
    case OP_CALL_2: return order_plain(op);
    case OP_PLUS:
    case OP_MINUS:
    case OP_TIMES: return arithmetic_plain(op);
    case OP_PLAIN_SUM: return united_sum_plain(op);
    case OP_BRANCH: {
      const auto target = reinterpret_cast<intptr_t>(op->Params[0]);
      if (op->Params[3] != nullptr || target < 0 || target > n) return false;
      pc = static_cast<int32_t>(target);
      return true;
    }
    case OP_MOVE_LIT:
    case OP_REF: {
      // A number or a unit into a register.
      const intptr_t d = register_number(op->Params[3]);
      const Execute::Frame* frame = e.frame_;
      if (d == 0 || d > frame->local_count + 1 + frame->argument_count) return false;
      Anyval* v = static_cast<Anyval*>(op->Params[0]);
      if (op->iparam2 == OP_REF) {
        const sComplex* number = plain_operand(v);
        if (number == nullptr) return false;
        v = value_of(const_cast<sComplex*>(number));
      } else if (!is_kind(v, Num) && !is_kind(v, Unit)) {
        return false;
      }
      frame->slot(d) = v;
      result = v;
      return true;
    }
    case OP_TEST:
    case OP_TEST_NOT: {
      // A number condition and no destination: the jump alone.
      const auto target = reinterpret_cast<intptr_t>(op->Params[0]);
      const sComplex* c = plain_operand(op->Params[1]);
      if (c == nullptr || op->Params[3] != nullptr || target < 0 || target > n) return false;
      const bool zero = c->data.rp == 0.0 && c->data.ip == 0.0;
      if (zero == (op->iparam2 == OP_TEST_NOT)) pc = static_cast<int32_t>(target);
      result = value_of(const_cast<sComplex*>(c));
      return true;
    }
    default: return false;
  }
}

inline int32_t Interpreter::plain_step(const PlainStep& s, Execute::Word* slots,
                                       sComplex* cells) {
  const auto number = [slots](int32_t reg, const sAnyval* constant) -> const sComplex* {
    if (reg == 0) return as<sComplex>(constant);
    const Anyval* v = slots[reg];
    return is_number(v) ? as<sComplex>(v) : nullptr;
  };
  const auto into_cell = [&](const scalar_val& z) {
    sComplex* cell = &cells[s.d];
    cell->type = Num;
    cell->data = z;
    slots[s.d] = value_of(cell);
    return cell;
  };
  switch (s.kind) {
    case PlainStepKind::Ordering: {
      // Constants were found finite reals when decoded.
      const sComplex* x = number(s.a, s.a_constant);
      const sComplex* y = number(s.b, s.b_constant);
      if ((s.a != 0 && !plain_real(x)) || (s.b != 0 && !plain_real(y))) return -1;
      const double answer =
          ordering_answer(ORDERINGS[s.variant], e.exact_equality_, x->data.rp, y->data.rp);
      sComplex* cell = into_cell({answer, 0.0});
      if (s.test == 0) return s.next;
      result = value_of(cell);
      return (answer == 0.0) == (s.test == OP_TEST_NOT) ? s.target : s.next;
    }
    case PlainStepKind::Arithmetic: {
      const sComplex* x = number(s.a, s.a_constant);
      const sComplex* y = number(s.b, s.b_constant);
      if (x == nullptr || y == nullptr) return -1;
      const scalar_val z = plain_arithmetic(s.variant, x->data, y->data);
      // A fault is reported by the general way, which does the step again.
      if (!finite_scalar(z)) return -1;
      into_cell(z);
      return s.next;
    }
    case PlainStepKind::Sum: {
      const sComplex* x = number(s.a, nullptr);
      const sComplex* y = number(s.b, nullptr);
      if (x == nullptr || y == nullptr) return -1;
      const scalar_val z = plain_arithmetic(s.variant, x->data, y->data);
      if (!finite_scalar(z)) return -1;
      // As the steps leave it: the common unit of two numbers, their sum in D's cell.
      into_cell(z);
      slots[s.c] = value_of(sUnitZero);
      result = slots[s.b];
      return s.next;
    }
    case PlainStepKind::Copy: {
      const sComplex* x = number(s.a, s.a_constant);
      if (x == nullptr) return -1;
      result = slots[s.d] = value_of(const_cast<sComplex*>(x));
      return s.next;
    }
    case PlainStepKind::Move:
      result = slots[s.d] = const_cast<Anyval*>(static_cast<const Anyval*>(s.a_constant));
      return s.next;
    case PlainStepKind::Branch: return s.target;
    case PlainStepKind::Test: {
      const sComplex* c = number(s.a, s.a_constant);
      if (c == nullptr) return -1;
      result = value_of(const_cast<sComplex*>(c));
      const bool zero = c->data.rp == 0.0 && c->data.ip == 0.0;
      return zero == (s.variant == OP_TEST_NOT) ? s.target : s.next;
    }
    case PlainStepKind::United: {
      // A number with the dimensionless unit is the number.
      Anyval* v = slots[s.b];
      if (e.units_suspended || !is_number(v) || slots[s.c] != value_of(sUnitZero)) return -1;
      result = v;
      if (s.d != 0) slots[s.d] = v;
      return s.next;
    }
    default: return -1;
  }
}

inline Interpreter::StepsEnd Interpreter::plain_steps() {
  // No step but a call moves the frame.
  Execute::Word* slots = e.frame_->slot_base;
  const PlainStep* const decoded = steps;
  const int32_t count = n;
  int32_t at = pc;
  while (at < count) {
    const PlainStep& s = decoded[at];
    int32_t next = plain_step(s, slots, cells);
    if (next < 0) {
      if (s.kind != PlainStepKind::Call) {
        pc = at;
        return StepsEnd::General;
      }
      pc = at + 1;
      const sOpCode* op = as<sOpCode>(code[at]);
      Outcome outcome = Outcome::StoreAndCheck;
      try {
        outcome = call_step(op, s);
      } catch (...) {
        outcome = failure(op);
      }
      slots = e.frame_->slot_base;
      if (outcome == Outcome::StoreAndCheck && is_number(result)) {
        // A number into the call's local: nothing to check.
        slots[s.d] = result;
      } else if (!finish(op, outcome)) {
        return StepsEnd::Ended;
      }
      next = pc;
    }
    if (next <= at) {
      pc = next;
      return StepsEnd::Jumped;
    }
    at = next;
  }
  pc = at;
  return StepsEnd::Ended;
}

Interpreter::Outcome Interpreter::failure(const sOpCode* op) {
  try {
    throw;
  } catch (const tsCondition& c) {
    result = c.value;
  } catch (const char* key) {
    result = e.make_error_at(key, op != nullptr ? op->iparam1 : 0, 0);
  } catch (aError* error) {
    result = value_of(error);
  } catch (Anyval* thrown) {
    if (!is_kind(thrown, Err)) throw LoopExit{thrown};
    result = thrown;
  } catch (const MachineStackOverflow&) {
    thread_state->stack_limit = region_start;
    result = value_of(sError_StackOverflow);
  } catch (const SE_FPE_Exception& fault) {
    ts::fp_clear();
    result = e.make_error_at(exception_message_key(fault.code()), op != nullptr ? op->iparam1 : 0,
                             0);
  } catch (const LoopExit&) {
    throw;
  } catch (...) {
    result = value_of(aError::mk(e.gc_, keys::UNKNOWN_ERROR, 0, 0, nullptr, nullptr));
  }
  restore_after_failure();
  return Outcome::CheckOnly;
}

inline bool Interpreter::finish(const sOpCode* op, Outcome outcome) {
  if (outcome == Outcome::End) return false;
  if (outcome == Outcome::StoreAndCheck) store(static_cast<Anyval*>(op->Params[3]), result);
  return outcome == Outcome::NoCheck || post_check(op);
}

void Interpreter::loop() {
  // A run polls for interruption when it starts (so every call does) and after every jump
  // back: an endless loop or recursion is always interruptible.
  bool poll_due = true;
  while (pc < n) {
    if (poll_due) {
      // Interrupted: the error stands in place of the instruction.
      poll_due = false;
      if (poll()) {
        const int32_t at = pc++;
        result = value_of(aError::mk(e.gc_, keys::INTERRUPTED, 0, 0, nullptr, nullptr));
        if (!post_check(nullptr)) return;
        if (pc <= at) poll_due = true;
        continue;
      }
    }
    if (steps != nullptr) {
      const StepsEnd end = plain_steps();
      if (end == StepsEnd::Ended) return;
      if (end == StepsEnd::Jumped) {
        poll_due = true;
        continue;
      }
    }
    const int32_t at = pc;
    Anyval* step = code[pc++];
    // A decoded step over other values: its instruction the general way.
    if ((steps == nullptr || steps[at].kind == PlainStepKind::General) &&
        is_kind(step, tByteCode) && step_plain(as<sOpCode>(step))) {
      if (pc <= at) poll_due = true;
      continue;
    }
    const sOpCode* op = nullptr;
    Outcome outcome = Outcome::StoreAndCheck;
    try {
      if (!is_kind(step, tByteCode)) throw keys::UNKNOWN_INSTRUCTION;
      op = as<sOpCode>(step);
      outcome = execute(op);
    } catch (...) {
      outcome = failure(op);
    }
    if (!finish(op, outcome)) return;
    if (pc <= at) poll_due = true;
  }
}

inline Anyval* Interpreter::execute_run(const PendingRun* call) {
  InterpreterState& state = *thread_state;
  if (region_end > state.outermost_scratch_end) state.outermost_scratch_end = region_end;
  Execute::Frame* frame = e.frame_;
  // A call made the frame for this run alone: it dies when the run ends. Runs nested on the
  // frame copy their cells out.
  const bool frame_ends = call != nullptr;
  frame_ends_with_run = frame_ends;
  sComplex* const return_cell = frame_ends ? call->return_cell : nullptr;
  void* const saved_start = frame_ends ? nullptr : frame->scratch_start;
  void* const saved_end = frame->scratch_end;
  frame->scratch_start = cells;
  frame->scratch_end = region_end;
  run_sp = e.sp_;
  run_context = e.context_;
  run_vectorise = e.vectorise;
  result = value_of(not_available_sUnIdent);

  struct Finish {
    Interpreter& run;
    Execute::Frame* frame;
    void* start;
    void* end;
    ~Finish() {
      // A call's frame dies with its run, and the call puts the evaluator's state back.
      if (!run.frame_ends_with_run) {
        run.restore_after_failure();
        frame->scratch_start = start;
        frame->scratch_end = end;
      }
      if (run.thread_state->outermost_scratch_end == run.region_end)
        run.thread_state->outermost_scratch_end = nullptr;
    }
  } finish{*this, frame, saved_start, saved_end};

  if (frame_ends && call->in_caller_fp_region) {
    // Called straight from an instruction of a run: that run's guard is in force, and faults
    // raised here are the caller's as if the body were inline.
    loop();
  } else {
    ts::FpGuard guard;
    loop();
  }
  if (return_cell != nullptr && is_kind(result, Num) && is_scratch(result)) {
    // The caller's cell receives the number: no heap copy for the common return.
    return_cell->type = Num;
    return_cell->data = as<sComplex>(result)->data;
    result = value_of(return_cell);
  } else {
    result = escaped(result);
  }
  assert((!is_scratch(result) || result == value_of(return_cell)) &&
         "a scratch number must not escape its interpreter run");
  // A frame that dies with this run (still on the value stack, never copied for a closure)
  // is read no more: its registers may keep the cells.
  if (!frame_ends || e.frame_ != frame || frame->identity != frame) release_cells();
  if (result == value_of(not_available_sUnIdent)) result = value_of(sError_Invalid);
  return result;
}

Anyval* Interpreter::start(Execute& e, Anyval* const* code, int32_t n, intptr_t max_args,
                           const PlainStep* steps, const PendingRun* call) {
  if (max_args < 0) max_args = 0;
  const intptr_t local_count = e.frame_->local_count;
  const auto argument_words = static_cast<size_t>(max_args) + 3;
  const auto cell_count = static_cast<size_t>(local_count) + 2;
  const size_t bytes = argument_words * sizeof(Execute::Word) + cell_count * sizeof(sComplex);
  InterpreterState& state = *e.thread_state_;
  // The stack check: overflow is met here, never by touching the guard page.
  {
    const char here = 0;
    if (state.stack_limit == nullptr) {
      if (machine_stack_short_of(e.stack_mark_, &here, bytes))
        throw MachineStackOverflow{};
    } else if (reinterpret_cast<uintptr_t>(&here) - bytes <
               reinterpret_cast<uintptr_t>(state.stack_limit) + STACK_LIMIT_SLACK) {
      throw keys::STACK_OVERFLOW;
    }
  }
  char* region = static_cast<char*>(alloca(bytes));
  // The argument words start as null, eight at once when they are few (a region holds more
  // than eight words); the cells are written before they are read.
  static_assert(3 * sizeof(Execute::Word) + 2 * sizeof(sComplex) > 8 * sizeof(Execute::Word));
  auto* const argument_area = reinterpret_cast<Execute::Word*>(region);
  if (argument_words <= 8) {
    for (int k = 0; k < 8; ++k) argument_area[k] = nullptr;
  } else {
    std::memset(region, 0, argument_words * sizeof(Execute::Word));
  }

  Interpreter run(e, code, n);
  run.steps = steps;
  run.thread_state = &state;
  run.region_start = region;
  run.region_end = region + bytes;
  run.args_area = reinterpret_cast<Execute::Word*>(region);
  run.args_words = argument_words;
  run.cells = reinterpret_cast<sComplex*>(region + argument_words * sizeof(Execute::Word));
  run.cell_count = static_cast<intptr_t>(cell_count);
  return run.execute_run(call);
}

void Interpreter::run(Execute& e, Anyval* const* code, int32_t n, intptr_t max_args) {
  Execute::Word* const program_slot = &e.top();
  *program_slot = start(e, code, n, max_args, nullptr, nullptr);
}

// Registers of the frame (wherever it lives now) that still hold this run's number cells get
// heap copies: the cells die with the run.
void Interpreter::release_cells() {
  const Execute::Frame* frame = e.frame_;
  const intptr_t slots = frame->local_count + 1 + frame->argument_count;
  for (intptr_t i = 1; i <= slots; ++i) {
    Anyval*& slot = frame->slot(i);
    if (reinterpret_cast<char*>(slot) >= reinterpret_cast<char*>(cells) &&
        reinterpret_cast<char*>(slot) < region_end)
      slot = heap_copy(slot);
  }
}

void Execute::run_program() {
  Word* const program_slot = &top();
  *program_slot = Interpreter::start(*this, as<sAnyvalVec>(top()), nullptr, nullptr);
}

void Execute::run_instruction() {
  Anyval* const code[1] = {top()};
  const int32_t func = as<sOpCode>(top())->func;
  Interpreter::run(*this, code, 1, func > 0 && func < REGISTER_LIMIT ? func : 0);
}
