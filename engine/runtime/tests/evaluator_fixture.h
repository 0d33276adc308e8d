// An evaluator over the test collector with an environment of bindings, an interruption
// interface that can be told to stop, and builders of small compiled programs.
#pragma once

#include <optional>

#include "interpreter_run.h"
#include "platform/com_object.h"
#include "core/builtin_lookup.h"
#include "runtime/execute.h"
#include "core/instruction_builders.h"
#include "runtime_fixture.h"
#include "valuehelpers/environment.h"
#include "values/constants.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"
#include "valueops/arithmetic.h"

namespace runtime_test {

// Answers "go on" until `stop_after` queries were answered, then "stop" (S_FALSE).
class TestContinue final : public IContinue {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  HRESULT FContinue() override {
    ++queries;
    return stop_after >= 0 && queries > stop_after ? S_FALSE : S_OK;
  }
  int queries = 0;
  int stop_after = -1;
};

// The built-in of that name through the process-wide function manager.
inline Anyval* builtin(const char* name) {
  sXfnFuncInfo* record = nullptr;
  if (FAILED(lookup_function_info(nullptr, name, &record)) || record == nullptr) return nullptr;
  return value_of(aFunction::mk(gc(), *record, nullptr));
}

// A built-in function value over a pack record of that name, signature and entry.
inline Anyval* pack_function(const char* name, sFunctionInfo* signature, XfnEntryPoint entry) {
  sXfnFuncInfo record{};
  record.fun_info = signature;
  record.english_name = aString::mk(gc(), name);
  record.Execute = entry;
  return value_of(aFunction::mk(gc(), record, nullptr));
}

// "-plus" over the value entry of the built-in library's addition.
inline Anyval* plus() {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  return pack_function("-plus", Any_Any_to_Any, xfn_entry(static_cast<Entry>(&add)));
}

// An instruction of an opcode with operands A, B, C and destination D, as the compiler makes
// them (register numbers as operand words).
inline Anyval* instruction(int32_t opcode, Anyval* a = nullptr, Anyval* b = nullptr,
                           Anyval* c = nullptr, Anyval* d = nullptr, int32_t location = 0) {
  aOpCode* op = make_operator_instruction(gc(), opcode, nullptr, d, location);
  op->Params[0] = a;
  op->Params[1] = b;
  op->Params[2] = c;
  return value_of(op);
}

inline Anyval* reg(intptr_t r) { return operand_word(r); }

inline Anyval* program(std::initializer_list<Anyval*> steps) {
  return make_program_vector(gc(), cells(steps));
}

// A lambda of `arity` parameters and `locals` locals over the body; parameter k (0-based)
// is register locals + 2 + k.
inline aLambda* lambda(int arity, int locals, Anyval* body, unsigned flags = 0,
                       Cons* local_vars = nullptr) {
  Cons* params = nullptr;
  for (int k = arity - 1; k >= 0; --k)
    params = Cons::mk(gc(), local(("p" + std::to_string(k)).c_str(),
                                  static_cast<int16_t>(locals + 2 + k)),
                      params);
  const int size = arity + locals;
  const int level = 0;
  return aLambda::mk(gc(), params, body, nullptr, nullptr, size, level, flags, local_vars);
}

class EvaluatorTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    reset_interpreter_state();
    environment_ = environment_of(make_table_env(gc(), nullptr));
    make_evaluator();
  }
  void make_evaluator(size_t commit = ValueStack::DEFAULT_COMMIT_WORDS * sizeof(void*),
                      size_t reserve = ValueStack::DEFAULT_RESERVE_WORDS * sizeof(void*)) {
    evaluator_.reset();
    evaluator_.emplace(nullptr, gc(), &interruption_, nullptr, nullptr, &seed_, 0, 4,
                       environment_, environment_, commit, reserve);
  }
  // Binds names in the evaluator's environments (both the same table).
  void bind(std::initializer_list<std::pair<const char*, Anyval*>> pairs) {
    Cons* chain = nullptr;
    for (const auto& [name, value] : pairs)
      chain = Cons::mk(gc(), value_of(aList::mk(gc(), cells({id(name), value}), 0)), chain);
    environment_ = environment_of(make_table_env(gc(), chain));
    make_evaluator();
  }

  Execute& e() { return *evaluator_; }
  // f applied to the values with the plain apply, the arguments pushed first.
  Anyval* call(Anyval* f, std::initializer_list<Anyval*> args) {
    Cons* chain = cells(args);
    sAnyval* out = nullptr;
    e().EvalLambdaByRef(as<sLambda>(f), chain, &out);
    return static_cast<Anyval*>(out);
  }
  // The value of a program run at the top level.
  Anyval* run(Anyval* code) { return call(value_of(lambda(0, 4, code)), {}); }

  TestContinue interruption_;
  int32_t seed_ = 1;
  Environment* environment_ = nullptr;
  std::optional<Execute> evaluator_;
};

}  // namespace runtime_test
