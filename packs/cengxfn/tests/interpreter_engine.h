// An engine call-back for the pack's tests that compiles and evaluates the pack's requests by
// interpreting them as written: Compile makes a program (a lambda with flag 0x40 whose body is
// the source), evaluating it walks the form. Built-ins are found by name through the function
// manager of the build (so the real packs answer), unless a stand-in of the same name is
// registered here; "-lambda" forms become closures that the pack's entries can call back.
//
// Understood forms: numbers, strings, matrices and other values as themselves; names (locals,
// ORIGIN, TOL, CWD, then stand-ins and built-ins); (-lambda (p ...) body); (-ifblock ((value
// condition) ...) otherwise); (-SUBSCRIPT m (i [j])); (-mkMatrix r c e ...); (-COMPILE_LITERAL
// x); (-ENV env body); (-SYMBOLIC_EVAL x) and (-SYMBOLIC_OPTIMIZE x) through a hook; (f a ...).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/fake_engine.h"
#include "values/allocator.h"
#include "values/function_manager.h"
#include "values/views.h"

namespace cengxfn_test {

class InterpreterEngine final : public ts::testing::FakeEngine {
 public:
  using Args = ts::gc_vector<Anyval*>;
  using StandIn = std::function<Anyval*(XfnCallContext* ctx, Args& args)>;

  explicit InterpreterEngine(ItsAllocator* gc);
  ~InterpreterEngine();
  InterpreterEngine(const InterpreterEngine&) = delete;
  InterpreterEngine& operator=(const InterpreterEngine&) = delete;

  XfnCallContext* context() { return &ctx_; }

  // A function answered here instead of the built-in of the same name.
  void stand_in(const std::string& name, StandIn f) { stand_ins_[name] = std::move(f); }
  // A lambda of `arity` parameters whose calls go straight to the stand-in `name` (few
  // allocations a call, for functions that solvers call many times).
  Anyval* native_lambda(const std::string& name, int arity);
  // The symbolic kernel: the value of (-SYMBOLIC_EVAL x) or (-SYMBOLIC_OPTIMIZE x) for x
  // as written (not evaluated); null without a hook.
  std::function<Anyval*(Anyval* form)> symbolic;

  double origin = 0.0;
  double tol = 1e-3;
  // Counts of calls that the tests look at.
  int compilations = 0;
  int evaluations = 0;
  // Every source handed to Compile, as the value text and as the value.
  std::vector<std::string> compiled_sources;
  ts::gc_vector<Anyval*> sources;

  // The value of a form with no locals (what evaluating its program gives).
  Anyval* evaluate(Anyval* form);

  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override;
  HRESULT EvalLambdaByRef(sLambda* f, sCons* args, sAnyval** out) override;
  HRESULT EvalLambda1(sLambda* f, sAnyval* a, sAnyval** out) override;
  HRESULT EvalLambda2(sLambda* f, sAnyval* a, sAnyval* b, sAnyval** out) override;
  HRESULT Compile(sAnyval* env, sAnyval* source, sAnyval** out) override;
  HRESULT EvalLambdaInEnv(sLambda* f, sAnyval* env, sAnyval** out) override;

 private:
  HRESULT call(sLambda* f, sCons* args, sAnyval** out);
  Anyval* eval(Anyval* form, Anyval* locals);
  Anyval* lookup(const char* name, Anyval* locals);
  Anyval* apply(Anyval* f, Args& args);
  Anyval* special_form(const char* head, sCons* rest, Anyval* locals, bool& handled);

  ItsAllocator* gc_;
  XfnCallContext ctx_;
  IFunctionManager* manager_ = nullptr;
  std::map<std::string, StandIn> stand_ins_;
  // Built-in function values by name, made once.
  ts::gc_map<std::string, Anyval*> functions_;
};

}  // namespace cengxfn_test
