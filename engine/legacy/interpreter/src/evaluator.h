// One evaluation run: the kind dispatch over core forms, applications of built-in and user
// functions, and the call-back (IXfnToCore) that function packs reach the run through.
#pragma once

#include <cstdint>

#include "legacy/interpreter.h"
#include "values/engine_callback.h"
#include "values/pack_protocol.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"
#include "values/records.h"

namespace legacy {

// A matrix that one local of a run holds alone (made by an element assignment): it may change
// in place until something else reads it (then MATRIX_SHARED is set).
inline constexpr int32_t MATRIX_LOCAL_OWNED = 0x100;

// The cell of a local slot: `slot.chain_offset` frames outward, then slot `frame_offset`;
// null when the frame has no such slot.
Anyval** local_cell(Anyval* frame, sLocalDef slot);

class Evaluator final : public IXfnToCore {
 public:
  explicit Evaluator(const RunSettings& settings) : s_(settings), ctx_{settings.gc, this} {}

  // The value of a core form in a frame (null: the top level).
  Anyval* eval(Anyval* form, Anyval* frame);
  // Applies a function value to n arguments (an error value for anything not applicable).
  Anyval* apply(Anyval* f, Anyval** args, int32_t n, int32_t location);

  // ---- IXfnToCore: not reference counted ----
  HRESULT QueryInterface(REFIID, void** out) override;
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }
  HRESULT EvalLambda(sLambda* function, sCons* args, sAnyval** out) override;
  HRESULT RegisterFunction(sAnyval** slot) override;
  HRESULT RegisterLocal(sAnyval** slot) override;
  HRESULT UnregisterLocal(sAnyval** slot) override;
  HRESULT UnregisterFunction() override;
  HRESULT SetSeed(int32_t seed) override;
  HRESULT GetSeed(int32_t* seed) override;
  HRESULT ContinuingAction(int32_t may_interrupt) override;
  HRESULT DeleteIfNeeded(sAnyval** value) override;
  HRESULT EvalLambda1(sLambda* function, sAnyval* a, sAnyval** out) override;
  HRESULT EvalLambda2(sLambda* function, sAnyval* a, sAnyval* b, sAnyval** out) override;
  HRESULT GetUnitSystem(int32_t* system) override;
  HRESULT EvalLambdaByRef(sLambda* function, sCons* args, sAnyval** out) override;
  HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) override;
  HRESULT EvalLambdaInEnv(sLambda* function, sAnyval* env, sAnyval** out) override;
  HRESULT GetExactEquality(int32_t* exact) override;

 private:
  Anyval* eval_identifier(Anyval* form, Anyval* frame);
  Anyval* eval_application(Anyval* form, Anyval* frame);
  Anyval* eval_if(Anyval* form, Anyval* frame);
  Anyval* eval_let(Anyval* form, Anyval* frame);
  Anyval* eval_lambda(Anyval* form, Anyval* frame);
  // Programs (programs.cpp).
  Anyval* eval_sequence(Anyval* form, Anyval* frame);
  Anyval* eval_while(Anyval* form, Anyval* frame);
  Anyval* eval_on_error(Anyval* form, Anyval* frame);
  Anyval* eval_return(Anyval* form, Anyval* frame);
  Anyval* eval_assign(Anyval* form, Anyval* frame);
  // The value of a condition, which must be a number; the last value stays as it was.
  Anyval* eval_condition(Anyval* form, Anyval* frame);
  // Loops, ranges and subscripts (loops.cpp, subscripts.cpp).
  Anyval* eval_for(Anyval* form, Anyval* frame);
  Anyval* eval_range(Anyval* form);
  // One round of a loop body: 0 go on, 1 a break ended the loop, 2 an error or a return did
  // (in *result).
  int loop_round(const sFor* loop, Anyval* frame, Anyval** result);
  Anyval* loop_over(const sFor* loop, Anyval* over, Anyval* frame, bool* broke);
  Anyval* eval_subscript(Anyval* form, Anyval* frame);
  // The one or two subscripts of a subscript form ("..": all rows or all columns).
  struct Subscripts {
    int n = 0;
    bool all[2] = {false, false};
    int64_t index[2] = {0, 0};
  };
  // Evaluates the subscripts from the last to the first, so the last failing one is reported;
  // a negative index fails at once when negative_fails. Null, or the error or unwinding value.
  Anyval* read_subscripts(const sSubscript* s, Anyval* frame, bool negative_fails,
                          Subscripts* out);
  Anyval* assign_element(const sSubscript* target, Anyval* value, Anyval* frame);
  // Op codes (op_codes.cpp): built-in applications and the conditional.
  Anyval* eval_op_code(Anyval* form, Anyval* frame);
  // The range-assignment loop (range_assign.cpp): the new value of the defined variable.
  Anyval* eval_range_assign(const sOpCode* code, Anyval* frame);
  // A mode form's expression in the given mode (modes.cpp).
  Anyval* eval_in_mode(Anyval* expression, Anyval* frame, bool symbolic);
  Anyval* eval_pop_mode(Anyval* form, Anyval* frame);
  // In symbolic mode: a built-in applied to a symbolic value, or a name or symbolic expression
  // applied to anything, as the kernel's answer (the application form without the kernel);
  // null when f is to be applied as such.
  Anyval* symbolic_application(Anyval* f, Anyval** args, int32_t n, int32_t location);
  // The kernel's answer to a form (a symbolic expression, or an error).
  Anyval* through_kernel(Anyval* form, int32_t location);
  // True while an error, a break, a continue or a return travels outwards.
  bool unwinding(const Anyval* v) const { return jump_ != Jump::None || is_error(v); }
  static bool is_error(const Anyval* v);
  Anyval* call_builtin(Anyval* f, Anyval** args, int32_t n, int32_t location);
  Anyval* call_lambda(sLambda* lambda, Anyval** args, int32_t n, int32_t location);
  // With the vectorize flag set: true when f applies element by element.
  bool applies_elementwise(const Anyval* f) const;
  // f over the elements of its matrix arguments; *applied false (and null) when no argument
  // is a matrix.
  Anyval* apply_elementwise(Anyval* f, Anyval** args, int32_t n, int32_t location, bool* applied);
  Anyval* error(const char* key, int32_t location, int32_t argument = 0);
  // The error with the location given when it has none yet.
  Anyval* located(Anyval* error, int32_t location);
  bool interrupted();

  enum class Jump { None, Break, Continue, Return };

  RunSettings s_;
  bool vectorize_ = false;  // inside a vectorize form
  // Symbolic mode, and the mode before the innermost mode form (for pop-mode forms).
  bool symbolic_ = false;
  bool outer_symbolic_ = false;
  Jump jump_ = Jump::None;  // the jump travelling outwards
  // The value of the most recent statement ("-not_available" when there is none).
  Anyval* last_ = value_of(not_available_sUnIdent);
  XfnCallContext ctx_;
};

}  // namespace legacy
