// A fake engine call-back whose function values run C++ code, for packs that call user
// functions (fits, solvers, integrands): `function(body)` gives a lambda record that the
// EvalLambda family hands to `body` with the argument chain. It also keeps a seed cell, can
// answer "stop" from a given ContinuingAction call on, and forwards Compile to a hook.
//
// The lambda records are plain memory owned by the engine object (their fields are all null,
// so the collector need not see them); argument and result values stay in collector memory.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "testsupport/fake_engine.h"

namespace ts::testing {

class LambdaEngine : public FakeEngine {
 public:
  // Gets the argument chain (first argument first); gives the result value.
  using Body = std::function<sAnyval*(const sCons* args)>;

  // A function value that runs `body`; valid as long as the engine object.
  sLambda* function(Body body) {
    records_.push_back({});
    Entry& e = records_.back();
    e.lambda.type = Lam;
    e.body = std::move(body);
    return &e.lambda;
  }

  // Answers 1 ("stop") from call number `n` (1-based) on; 0 or less never stops.
  void interrupt_at(int n) { interrupt_at_ = n; }
  int continuing_calls() const { return continuing_calls_; }
  int evaluations() const { return evaluations_; }
  void set_seed(int32_t seed) { SetSeed(seed); }
  int32_t seed() {
    int32_t s = 0;
    GetSeed(&s);
    return s;
  }

  // Compile(env, source): the hook's answer (E_FAIL with a null result when there is none).
  std::function<sAnyval*(sAnyval* source)> compile;

  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override {
    return run(f, args, out);
  }
  HRESULT EvalLambdaByRef(sLambda* f, sCons* args, sAnyval** out) override {
    return run(f, args, out);
  }
  HRESULT EvalLambda1(sLambda* f, sAnyval* a, sAnyval** out) override {
    sCons cell{a, nullptr};
    return run(f, &cell, out);
  }
  HRESULT EvalLambda2(sLambda* f, sAnyval* a, sAnyval* b, sAnyval** out) override {
    sCons second{b, nullptr};
    sCons first{a, &second};
    return run(f, &first, out);
  }
  HRESULT ContinuingAction(int32_t) override {
    ++continuing_calls_;
    return interrupt_at_ > 0 && continuing_calls_ >= interrupt_at_ ? 1 : 0;
  }
  HRESULT Compile(sAnyval*, sAnyval* source, sAnyval** out) override {
    if (out == nullptr) return E_POINTER;
    *out = compile ? compile(source) : nullptr;
    return *out != nullptr ? S_OK : E_FAIL;
  }

 private:
  struct Entry {
    sLambda lambda{};
    Body body;
  };

  HRESULT run(sLambda* f, const sCons* args, sAnyval** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    for (Entry& e : records_) {
      if (&e.lambda == f) {
        ++evaluations_;
        *out = e.body(args);
        return S_OK;
      }
    }
    return E_FAIL;
  }

  std::deque<Entry> records_;  // stable addresses
  int interrupt_at_ = 0;
  int continuing_calls_ = 0;
  int evaluations_ = 0;
};

// Argument i (0-based) of a chain; null past its end.
inline sAnyval* chain_arg(const sCons* args, int i) {
  for (; args != nullptr; args = args->_tl, --i)
    if (i == 0) return args->_hd;
  return nullptr;
}

}  // namespace ts::testing
