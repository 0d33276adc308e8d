// Execute: the evaluator object, made on the machine stack for one evaluation. It owns the
// value stack (reserved address space that the collector scans as a root), evaluates values by
// kind through a table of routines, applies functions (pack entries, lambdas in frames on the
// value stack, element by element over arrays), runs compiled programs, and is the IXfnToCore
// call-back that function packs receive while it runs.
//
// Failures never leave an evaluation as exceptions: inside, errors travel as ErrorCondition,
// break and continue as ExitCondition, and message keys as thrown texts; lambda calls,
// interpreter runs and the call-back entry points turn them into error values.
//
// The values the object keeps between calls (pending error, current value, its environments)
// live in the first words of its value stack, so the collector sees them wherever the object
// itself lives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/value_stack.h"
#include "valuehelpers/environment.h"
#include "values/allocator.h"
#include "values/engine_callback.h"
#include "values/engine_server.h"
#include "values/views.h"

struct IGarbageCollector;
struct InterpreterState;
class ParameterNames;
struct PlainProgramRecord;

// Conditions thrown inside the evaluator. The value is also kept where the collector sees it
// (the evaluator's pending error or current value), so the thrown copy may be read at once.
struct tsCondition {
  int32_t code;  // 1 error, 2 break, 4 continue
  Anyval* value;
};
struct ErrorCondition : tsCondition {};
struct ExitCondition : tsCondition {};
// A value that is no error thrown by a built-in ("-BogusArraySelect" past its candidates): it
// ends the running range-loop step and comes back to the pack that called the step as the
// step's value. The value is kept alive by the pack that threw it.
struct LoopExit {
  Anyval* value;
};

inline constexpr int32_t CONDITION_ERROR = 1;
inline constexpr int32_t CONDITION_BREAK = 2;
inline constexpr int32_t CONDITION_CONTINUE = 4;

// What a call of a user function tells the run of its body: a number cell of the caller that
// may receive a number result (instead of a heap copy; null for none), that the caller's
// floating-point region covers the body's run, and that the caller found every argument a
// plain number.
struct PendingRun {
  sComplex* return_cell = nullptr;
  bool in_caller_fp_region = false;
  bool plain_arguments = false;
};

class Execute final : public IXfnToCore {
 public:
  // One value-stack word.
  using Word = Anyval*;

  // A function's frame: on the value stack while the call runs, copied to the collector's heap
  // when a closure captures it. Slot i (from 1) is slot_base[i]: the locals, one free slot, then
  // the arguments.
  struct Frame {
    Frame* identity;  // where the frame lives now (itself, or its heap copy)
    Word* slot_base;
    intptr_t argument_count;
    intptr_t local_count;
    void* scratch_start;  // the number cells of the interpreter run working on the frame
    void* scratch_end;
    Frame* static_link;  // the frame of the enclosing function
    Word& slot(intptr_t i) const { return slot_base[i]; }
  };

  // An on-error trap of the interpreter: the handler's instruction index.
  struct Trap {
    intptr_t handler;
    Trap* next;
  };

  // The record of a call in progress (on the value stack below the frame's locals).
  struct CallRecord {
    intptr_t location;  // source location of the call made from here
    Trap* traps;
    CallRecord* previous;
    Frame frame;
  };
  static constexpr size_t CALL_RECORD_WORDS = sizeof(CallRecord) / sizeof(Word);

  // User function calls that may be in progress at once, counted over the nested evaluations
  // of the thread; a call beyond them fails with "stack overflow".
  static constexpr int32_t MAX_CALL_DEPTH = 50000;

  // Marks the word between a frame's locals and its arguments.
  static constexpr uintptr_t FRAME_MARKER = 0xAFAFAFAF;

  Execute(IGarbageCollector* collector, ItsAllocator* gc, IContinue* interruption,
          ITsxComponent* symbolic, ITsxComponent* compiler,
          int32_t* seed, int32_t exact_equality, int32_t unit_system,
          Environment* current_environment, Environment* second_environment,
          size_t commit_bytes = ValueStack::DEFAULT_COMMIT_WORDS * sizeof(Word),
          size_t reserve_bytes = ValueStack::DEFAULT_RESERVE_WORDS * sizeof(Word));
  ~Execute();
  Execute(const Execute&) = delete;
  Execute& operator=(const Execute&) = delete;

  // ---- IXfnToCore: not reference counted, answers no interface ----
  HRESULT QueryInterface(REFIID, void** object) override;
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override;
  HRESULT RegisterFunction(sAnyval**) override { return S_OK; }
  HRESULT RegisterLocal(sAnyval**) override { return S_OK; }
  HRESULT UnregisterLocal(sAnyval**) override { return S_OK; }
  HRESULT UnregisterFunction() override { return S_OK; }
  HRESULT SetSeed(int32_t seed) override;
  HRESULT GetSeed(int32_t* seed) override;
  HRESULT ContinuingAction(int32_t may_interrupt) override;
  HRESULT DeleteIfNeeded(sAnyval**) override { return S_OK; }
  HRESULT EvalLambda1(sLambda* f, sAnyval* a, sAnyval** out) override;
  HRESULT EvalLambda2(sLambda* f, sAnyval* a, sAnyval* b, sAnyval** out) override;
  HRESULT GetUnitSystem(int32_t* system) override;
  HRESULT EvalLambdaByRef(sLambda* f, sCons* args, sAnyval** out) override;
  HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) override;
  HRESULT EvalLambdaInEnv(sLambda* f, sAnyval* env, sAnyval** out) override;
  // EvalLambdaInEnv in the environment itself, each parameter bound by the name `names` gives
  // it (null: its own) and reported under that name and location code.
  HRESULT EvalLambdaNamed(sLambda* f, Environment* environment, const ParameterNames* names,
                          sAnyval** out);
  HRESULT GetExactEquality(int32_t* exact) override;
  // The copying apply of f to `count` argument values (for callers inside the engine).
  HRESULT EvalLambdaN(sLambda* f, sAnyval** out, int32_t count, sAnyval* const* args);

  // ---- The value stack ----
  // The value on top (the slot above the stack pointer).
  Word& top() const { return sp_[1]; }
  // Pushes one word; throws "stack overflow" when the stack cannot grow.
  void push(Word value) {
    if (sp_ <= guard_) make_room(1);
    *sp_-- = value;
  }
  Word pop() { return *++sp_; }
  // Makes sure `words` more can be pushed; throws "stack overflow" when they cannot.
  void make_room(size_t words) {
    if (sp_ > guard_ && static_cast<size_t>(sp_ - guard_) >= words) return;
    grow_for(words);
  }
  // Pushes the values of the list, the first lowest; answers the first one's slot and the
  // count in *n. Throws "stack overflow" when the stack cannot grow.
  Word* push_list(const sCons* list, int32_t* n);
  Word* stack_pointer() const { return sp_; }
  void set_stack_pointer(Word* sp) { sp_ = sp; }
  const ValueStack& value_stack() const { return stack_; }

  // ---- Evaluation by kind ----
  // Evaluates the value on top by its kind; the result stands in its slot.
  void evaluate_top();
  // Pushes v, evaluates it and pops the result.
  Anyval* evaluate(Anyval* v);

  // ---- Function application ----
  // The routine of kind App: the application on top becomes its result.
  void evaluate_application();
  // f applied to the n values args[0 .. n-1] (args[0] the first), by the kind of f.
  Anyval* apply(Anyval* f, Word* args, int32_t n);
  Anyval* apply_by_flag(Anyval* f, Word* args, int32_t n);
  // first_dies: args[0] is a fresh array of the last element-wise call that nothing else
  // holds; a plane pass over it may write its answer there.
  Anyval* apply_vectorised(Anyval* f, Word* args, int32_t n, bool first_dies = false);
  Anyval* call_builtin(Anyval* f, Word* args, int32_t n);
  Anyval* call_lambda(sLambda* lambda, Word* args, int32_t n, PendingRun pending = {});
  // Grows the value stack when it is close to its limit; throws "stack overflow" when it
  // cannot, or when the machine stack runs low.
  void check_headroom();
  // True when the machine stack below the caller has less than the evaluator's margin left.
  bool machine_stack_low() const {
    const char here = 0;
    return stack_mark_ != 0 && reinterpret_cast<uintptr_t>(&here) < stack_mark_;
  }
  [[noreturn]] void raise_error(const char* key, int32_t location, int32_t argument);
  [[noreturn]] void raise_error_value(Anyval* error);
  [[noreturn]] void raise_break();
  [[noreturn]] void raise_continue();
  // The closure of a lambda over the current frame (the lambda itself when it needs none).
  Anyval* make_closure(ItsAllocator* gc, sLambda* lambda);
  // call_lambda or call_builtin; "must be function" for other values. Answers the interrupted
  // flag.
  int32_t apply_callable(Anyval* f, Word* args, int32_t n, Anyval** out);
  // The apply that packs use: units suspended, matrix arguments marked shared, a united
  // result handed back as its value part. Answers the interrupted flag.
  int32_t copying_apply(Anyval* f, Word* args, int32_t n, Anyval** out);
  // The environment value chosen by the environment argument of Compile and EvalLambdaInEnv.
  Anyval* environment_argument(Anyval* selector);
  // A caller's table (an environment value such as "-mkEnv" makes) in front of the current
  // environment: only its built-in functions for a compilation (a name the table leaves out on
  // purpose stays free; units are bound when the code runs), all of it for an evaluation.
  Environment* behind_table(Environment* table, bool functions_only);

  // ---- Interpreter ----
  // The routines of kinds tAnyvalVec and tByteCode.
  void run_program();
  void run_instruction();

  // ---- Symbolic calls and errors ----
  Anyval* symbolic_apply(Anyval* f, Word* args, int32_t n);
  Anyval* symbolic_apply_function(Anyval* f, Word* args, int32_t n);
  bool is_symbolically_true(Anyval* v);
  bool is_symbolically_false(Anyval* v);
  // The error of a message key (an "N." prefix names argument N) at the location (0: the
  // current call's), chained to the pending error.
  Anyval* make_error_at(const char* key, int32_t location, int32_t argument);
  Anyval* attach_error_location(Anyval* error, int32_t location);
  Anyval* apply_component(Anyval* f, Word* args, int32_t n);
  static Anyval* read_local(const Frame* frame, sLocalDef local);
  static Anyval** local_slot(const Frame* frame, sLocalDef local);

  // ---- State the interpreter and the apply operations share ----
  ItsAllocator* allocator() const { return gc_; }
  XfnCallContext* context() { return &ctx_; }
  CallRecord* call_record() const { return context_; }
  void set_call_record(CallRecord* record) {
    context_ = record;
    frame_ = record->frame.identity;
  }
  Frame* frame() const { return frame_; }
  void set_frame(Frame* frame) { frame_ = frame; }
  uint8_t vectorise = 0;
  uint8_t units_suspended = 0;
  uint8_t interrupted = 0;
  IContinue* interruption() const { return continue_; }
  Environment* current_environment() const { return reinterpret_cast<Environment*>(words_[2]); }
  Environment* second_environment() const { return reinterpret_cast<Environment*>(words_[3]); }
  Anyval* pending_error() const { return words_[0]; }
  Anyval*& current_value() { return words_[1]; }

 private:
  using Routine = void (Execute::*)();
  // The routine of each kind the evaluator runs (the TS_FORM rows of values/kinds.def).
  static const std::array<Routine, KIND_COUNT> KIND_TABLE;

  friend class ExecuteState;

  void evaluate_lambda();
  void evaluate_let();
  void evaluate_literal();
  void evaluate_break();
  void evaluate_continue();
  void evaluate_vectorize();
  void evaluate_opcode();
  void evaluate_if(sOpCode* op);
  // The frame of a call of `lambda` over the n arguments at sp_ + 1, with `locals` locals, made
  // below them (the room made before) and current: the free slot's marker, the locals the body's
  // program record says it may read first (every local without one), the call record.
  void open_frame(const sLambda* lambda, int32_t n, intptr_t locals,
                  const PlainProgramRecord* record);
  bool grow_stack();
  // The parameters of f bound to their variables in the environment and f applied (over every
  // combination of range values); an unbound or failed variable answers its error.
  Anyval* bind_and_apply(sLambda* f, Environment* environment, const ParameterNames* names);
  // make_room when the committed stack is too short: grows it or throws "stack overflow".
  void grow_for(size_t words);

  // The array the last element-wise call made and answered (compared, never read).
  const Anyval* fresh_vector_ = nullptr;
  IGarbageCollector* collector_;
  ItsAllocator* gc_;
  IContinue* continue_;
  ITsxComponent* symbolic_;
  ITsxComponent* compiler_;
  int32_t* seed_;
  int32_t exact_equality_;
  int32_t unit_system_;

  ValueStack stack_;
  Word* sp_ = nullptr;     // next free slot; the stack grows toward lower addresses
  Word* top_ = nullptr;    // end of the committed range
  Word* low_ = nullptr;    // start of the committed range
  Word* guard_ = nullptr;  // pushes below this first grow the stack

  CallRecord root_{};
  CallRecord* context_ = nullptr;
  Frame* frame_ = nullptr;
  // Read once: the machine stack's low-water mark (0: unknown) and the interpreter's state of
  // this thread (an evaluation runs on the thread that made it).
  uintptr_t stack_mark_ = 0;
  InterpreterState* thread_state_ = nullptr;

  static constexpr int WORD_COUNT = 4;
  Anyval* fallback_words_[WORD_COUNT] = {};  // when there is no stack
  Anyval** words_ = fallback_words_;  // pending error, current value, the two environments
  XfnCallContext ctx_;

  friend struct Interpreter;
  friend struct ApplyState;
};

// Saves the evaluator's stack pointer, call record, frame and flags, and puts them back when it
// goes out of scope (also when an exception passes).
class ExecuteState {
 public:
  explicit ExecuteState(Execute& e)
      : e_(e), sp_(e.sp_), record_(e.context_), vectorise_(e.vectorise),
        units_suspended_(e.units_suspended) {}
  ~ExecuteState() {
    e_.sp_ = sp_;
    e_.context_ = record_;
    e_.frame_ = record_->frame.identity;
    e_.vectorise = vectorise_;
    e_.units_suspended = units_suspended_;
  }
  ExecuteState(const ExecuteState&) = delete;
  ExecuteState& operator=(const ExecuteState&) = delete;

 private:
  Execute& e_;
  Execute::Word* sp_;
  Execute::CallRecord* record_;
  uint8_t vectorise_;
  uint8_t units_suspended_;
};

// The element count of a range (first, last, step): fails (false) for a zero step, a last
// value on the wrong side of the first, or 1e9 or more steps.
bool range_step_count(double first, double last, double step, int32_t* count);

// The value part of a united value, any other value itself.
Anyval* united_value_of(Anyval* v);
// The unit of a united value, a unit itself, anything else the shared dimensionless unit.
Anyval* united_unit_of(Anyval* v);
