// One run of the interpreter over a program: its number cells and argument area (on the
// machine stack), its program counter, origin and result.
#pragma once

#include <cstdint>

#include "runtime/execute.h"
#include "core/opcodes.h"
#include "plain_steps.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"

// The interpreter's polling and continuation state, one per thread.
struct InterpreterState {
  uint32_t poll_counter = 0;
  int32_t continue_depth = 0;
  char* outermost_scratch_end = nullptr;
  char* stack_limit = nullptr;  // where a machine-stack overflow was met; never reset
  int32_t call_depth = 0;       // user function calls in progress, of every evaluator
};

// A user function call in progress, counted in the thread's call depth while it lives.
struct CallDepth {
  int32_t& calls;
  ~CallDepth() { --calls; }
};

struct __attribute__((visibility("hidden"))) Interpreter {
  // What follows an instruction: store its result in D and check it, check it only (a
  // failure: nothing is stored), neither, or end the run.
  enum class Outcome { StoreAndCheck, CheckOnly, NoCheck, End };

  Interpreter(Execute& evaluator, Anyval* const* program, int32_t count)
      : e(evaluator), code(program), n(count) {}

  // Runs the n instructions of `code` on the current frame (the program's slot on top of the
  // value stack receives the result). Throws MachineStackOverflow or "stack overflow" when the
  // machine stack is too low to start.
  static void run(Execute& e, Anyval* const* code, int32_t n, intptr_t max_args);
  // Runs a call's body (a program vector, `steps` its decoded steps for the frame or null) on
  // the frame made for it, the current frame, which dies with the run; answers the result.
  // Throws as run does.
  __attribute__((always_inline)) static Anyval* run_call(Execute& e, const sAnyvalVec* program,
                                                         const PlainStep* steps,
                                                         const PendingRun& call);
  // The run of n instructions, or of a program vector (word 0 the largest argument count of
  // its calls, then the instructions); `call` is null for a run nested on a frame.
  static Anyval* start(Execute& e, Anyval* const* code, int32_t n, intptr_t max_args,
                       const PlainStep* steps, const PendingRun* call);
  __attribute__((always_inline)) static Anyval* start(Execute& e, const sAnyvalVec* program,
                                                      const PlainStep* steps,
                                                      const PendingRun* call);

  __attribute__((always_inline)) Anyval* execute_run(const PendingRun* call);
  void loop();
  Outcome execute(const sOpCode* op);
  // The steps of plain numbers done in place (unit and value parts, orderings of two reals,
  // sums, differences and products into a register's cell, the unit-checked sum): true when
  // the instruction was done (nothing to check after it), false to run it the general way.
  __attribute__((always_inline)) bool step_plain(const sOpCode* op);
  // A decoded step done over plain numbers: the index of the step after it, or -1 to run its
  // instruction.
  __attribute__((always_inline)) int32_t plain_step(const PlainStep& s, Execute::Word* slots,
                                                    sComplex* cells);
  // Where a stretch of decoded steps stopped: at a step to run the way of its instruction (pc
  // at it), after a jump back (pc at its target; a poll is due), or at the end of the run.
  enum class StepsEnd { General, Jumped, Ended };
  // The decoded steps from pc on while they are done over plain numbers, calls included.
  __attribute__((always_inline)) StepsEnd plain_steps();
  // Inside a handler: the result and outcome of the failure of op (null: no instruction), with
  // the run's state restored; a value thrown by a built-in leaves the run as LoopExit.
  Outcome failure(const sOpCode* op);
  // After an instruction: its result stored and checked as its outcome says; false ends the run.
  __attribute__((always_inline)) bool finish(const sOpCode* op, Outcome outcome);
  // The function of a decoded call, or null to fetch it the general way.
  __attribute__((always_inline)) Anyval* located_function(const PlainStep& s) const;
  __attribute__((always_inline)) bool step_unit_part(const sOpCode* op);
  bool order_plain(const sOpCode* op);
  void test_answer(const sOpCode* op, sComplex* cell);
  bool arithmetic_plain(const sOpCode* op);
  bool united_sum_plain(const sOpCode* op);
  // A number operand: a register of the frame holding a number, or a number itself; null
  // for anything else.
  __attribute__((always_inline)) const sComplex* plain_operand(const sAnyval* operand) const {
    const intptr_t r = register_number(operand);
    if (r == 0) return is_kind(operand, Num) ? as<sComplex>(operand) : nullptr;
    const Execute::Frame* frame = e.frame_;
    if (r > frame->local_count + 1 + frame->argument_count || r == frame->local_count + 1)
      return nullptr;
    const sAnyval* v = frame->slot(r);
    return is_kind(v, Num) ? as<sComplex>(v) : nullptr;
  }
  // True when the run is interrupted: asks the interruption interface now and then.
  __attribute__((always_inline)) bool poll();
  bool poll_now();
  // After an instruction: false ends the run (an error nothing traps). Plain numbers pass.
  bool post_check(const sOpCode* op) {
    return (result != nullptr && !is_pseudo_pointer(result) && result->type == Num) ||
           post_check_other(op);
  }
  bool post_check_other(const sOpCode* op);
  void restore_after_failure();
  void release_cells();

  // Operands.
  __attribute__((always_inline)) Anyval* fetch(Anyval* operand) {
    if (const intptr_t r = register_number(operand)) {
      Anyval* v = slot(r);
      // The free slot between locals and arguments holds the frame marker, never a value.
      return v != reinterpret_cast<Anyval*>(Execute::FRAME_MARKER) ? v : nullptr;
    }
    return fetch_value(operand);
  }
  Anyval* fetch_value(Anyval* operand);
  __attribute__((always_inline)) Anyval*& slot(intptr_t r) const {
    const Execute::Frame* frame = e.frame_;
    if (r > frame->local_count + 1 + frame->argument_count) throw keys::UNKNOWN_INSTRUCTION;
    return frame->slot(r);
  }
  void store(Anyval* destination, Anyval* value) {
    if (const intptr_t r = register_number(destination))
      slot(r) = value;
    else if (destination != nullptr)
      store_local(destination, value);
  }
  // store into a local named by an identifier.
  void store_local(Anyval* destination, Anyval* value);
  // The number cell of register D, or null when D is not a register with a cell.
  sComplex* cell_of(const sAnyval* destination) const;

  bool is_scratch(const sAnyval* v) const;
  Anyval* heap_copy(const sAnyval* number) const {
    return value_of(make_number(e.gc_, as<sComplex>(number)->data.rp,
                                as<sComplex>(number)->data.ip));
  }
  // v, or a heap copy when it is a scratch number.
  Anyval* escaped(Anyval* v) const;

  // Instruction groups.
  Outcome call_pack(const sOpCode* op);
  // The answer (1 or 0) of an ordering, in D's cell.
  Outcome compare(const sOpCode* op, double answer);
  Outcome call_generic(const sOpCode* op);
  // A call of a user function whose body is one program, called before, with as many
  // plain-number operands as it takes: its frame made and its folded program run at once,
  // without the general call's steps. False (nothing done) when the call must go the general way.
  // Its operands: `decoded`'s, else those of the list.
  __attribute__((always_inline)) bool call_known(const sOpCode* op, sLambda* lambda,
                                                 const sCons* operands, const PlainStep* decoded);
  // A decoded call: its function located at once, then call_known, else the general way.
  __attribute__((always_inline)) Outcome call_step(const sOpCode* op, const PlainStep& s);
  bool first_operand_dies(const sOpCode* op, Execute::Word* args, int32_t count) const;
  Outcome arithmetic(const sOpCode* op);
  Outcome united_value(const sOpCode* op);
  Outcome array_element(const sOpCode* op);
  Outcome iterate(const sOpCode* op, bool first);
  bool is_zero(Anyval* v);

  Execute& e;
  Anyval* const* code;
  const PlainStep* steps = nullptr;  // decoded steps of the n instructions, or null
  int32_t n;
  int32_t pc = 0;
  double origin = 0.0;
  Anyval* result = nullptr;

  char* region_start = nullptr;
  char* region_end = nullptr;
  Execute::Word* args_area = nullptr;
  size_t args_words = 0;
  sComplex* cells = nullptr;
  intptr_t cell_count = 0;

  InterpreterState* thread_state = nullptr;
  Execute::Word* run_sp = nullptr;
  Execute::CallRecord* run_context = nullptr;
  uint8_t run_vectorise = 0;
  // The frame was made for this run alone and dies with it.
  bool frame_ends_with_run = false;
};

// The interpreter's state of the calling thread.
InterpreterState* interpreter_thread_state();
// Tests: clears the interpreter's per-thread state (poll counter, stack limit ...).
void reset_interpreter_state();

inline Anyval* Interpreter::start(Execute& e, const sAnyvalVec* program, const PlainStep* steps,
                                  const PendingRun* call) {
  const int32_t n = program->_size > 0 ? program->_size - 1 : 0;
  const intptr_t max_args =
      program->_size > 0 ? reinterpret_cast<intptr_t>(program->slots()[0]) : 0;
  return start(e, reinterpret_cast<Anyval* const*>(program->slots() + 1), n,
               max_args < REGISTER_LIMIT ? max_args : 0, steps, call);
}

inline Anyval* Interpreter::run_call(Execute& e, const sAnyvalVec* program,
                                     const PlainStep* steps, const PendingRun& call) {
  return start(e, program, steps, &call);
}
