// The fake engine call-back of the tests that call user functions (solve blocks, root finders,
// integrals, differential equations): a user function is a C++ callable
// body(ItsAllocator* gc, Args args) answering the result value (null for none).
//
// lambda() and builtin() make the function's record, a lambda or a built-in function value that
// carries the number of its callable; EvalLambda, EvalLambda1, EvalLambda2 and EvalLambdaByRef
// call that callable with the argument values and count the call (in all, and per function).
// Records are the collector's, kept alive as long as the engine, so a fixture may keep them in
// its members. Callables live in scanned memory: values they capture directly stay alive (not
// those held inside a std::function they capture).
//
// Evaluations can answer the "stopped" status; ContinuingAction can answer "stop" after a
// number of polls; Compile and EvalLambdaInEnv answer through hooks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/fake_engine.h"
#include "values/allocator.h"
#include "values/views.h"

namespace ts::testing {

class LambdaEngine : public FakeEngine {
 public:
  // The arguments of one call, in order (a std::span<Anyval* const> parameter takes them too).
  using Args = const ts::gc_vector<Anyval*>&;
  using Body = std::function<Anyval*(ItsAllocator* gc, Args args)>;

  explicit LambdaEngine(ItsAllocator* gc) : gc_(gc) {}

  // A lambda of `arity` parameters whose value is body(gc, arguments); null when the collector
  // cannot make the record.
  template <class F>
  aLambda* lambda(int arity, F body) {
    return add(Lam, arity, std::move(body));
  }
  // The same with the kind of a built-in function value.
  template <class F>
  aLambda* builtin(int arity, F body) {
    return add(Fun, arity, std::move(body));
  }

  // Evaluations so far, of all functions and of one.
  int64_t calls() const { return total_calls_; }
  int64_t calls(const sLambda* f) const {
    const int index = index_of(f);
    return index < 0 ? 0 : counts_[static_cast<size_t>(index)];
  }
  void reset_counts() {
    total_calls_ = 0;
    for (auto& c : counts_) c = 0;
  }

  // What every evaluation answers besides its value (1: the user asked to stop).
  int32_t eval_status = 0;
  // ContinuingAction answers 1 ("stop") once `stop_after` polls have answered 0; never when
  // negative. Every poll is counted.
  int stop_after = -1;
  int continuation_queries = 0;
  // Compile(env, source): the hook's answer; E_FAIL with a null result without a hook or when
  // the hook gives null.
  std::function<sAnyval*(sAnyval* source)> compile;
  // EvalLambdaInEnv(f, env, out); E_NOTIMPL without a hook.
  std::function<HRESULT(sLambda* f, sAnyval* env, sAnyval** out)> eval_in_env;

  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    const int index = index_of(f);
    if (index < 0) return E_INVALIDARG;
    ts::gc_vector<Anyval*> values;
    for (sCons* c = args; c != nullptr; c = c->_tl) values.push_back(static_cast<Anyval*>(c->_hd));
    ++total_calls_;
    ++counts_[static_cast<size_t>(index)];
    *out = (*bodies_[static_cast<size_t>(index)])(gc_, values);
    return eval_status;
  }
  HRESULT EvalLambdaByRef(sLambda* f, sCons* args, sAnyval** out) override {
    return EvalLambda(f, args, out);
  }
  HRESULT EvalLambda1(sLambda* f, sAnyval* a, sAnyval** out) override {
    sCons first{a, nullptr};
    return EvalLambda(f, &first, out);
  }
  HRESULT EvalLambda2(sLambda* f, sAnyval* a, sAnyval* b, sAnyval** out) override {
    sCons second{b, nullptr};
    sCons first{a, &second};
    return EvalLambda(f, &first, out);
  }
  HRESULT ContinuingAction(int32_t) override {
    ++continuation_queries;
    if (stop_after < 0) return 0;
    if (stop_after == 0) return 1;
    --stop_after;
    return 0;
  }
  HRESULT Compile(sAnyval*, sAnyval* source, sAnyval** out) override {
    if (out == nullptr) return E_POINTER;
    *out = compile ? compile(source) : nullptr;
    return *out != nullptr ? S_OK : E_FAIL;
  }
  HRESULT EvalLambdaInEnv(sLambda* f, sAnyval* env, sAnyval** out) override {
    return eval_in_env ? eval_in_env(f, env, out) : E_NOTIMPL;
  }

 private:
  static constexpr int32_t kMarker = 0x4C414D42;  // marks records made here

  // A callable in uncollectable, scanned memory.
  struct Callable {
    virtual ~Callable() = default;
    virtual sAnyval* operator()(ItsAllocator* gc, Args args) = 0;
  };
  template <class F>
  struct Boxed final : Callable, ts::gc_scanned {
    explicit Boxed(F f) : f(std::move(f)) {}
    sAnyval* operator()(ItsAllocator* gc, Args args) override { return f(gc, args); }
    F f;
  };

  template <class F>
  aLambda* add(BaseType kind, int arity, F body) {
    sLambda* l = nullptr;
    if (FAILED(gc_->mkLambda(&l)) || l == nullptr) return nullptr;
    *l = sLambda{};
    l->type = kind;
    l->_arity = arity;
    l->_level = kMarker;
    l->_size = static_cast<int32_t>(bodies_.size());
    records_.push_back(l);
    bodies_.push_back(std::make_unique<Boxed<F>>(std::move(body)));
    counts_.push_back(0);
    return static_cast<aLambda*>(l);
  }

  // The callable's number a record carries; -1 for a record not made here.
  int index_of(const sLambda* f) const {
    if (f == nullptr || (f->type != Lam && f->type != Fun) || f->_level != kMarker ||
        f->_size < 0 || f->_size >= static_cast<int32_t>(bodies_.size()))
      return -1;
    return f->_size;
  }

  ItsAllocator* gc_;
  ts::gc_vector<sLambda*> records_;  // keeps the records alive
  std::vector<std::unique_ptr<Callable>> bodies_;
  std::vector<int64_t> counts_;
  int64_t total_calls_ = 0;
};

}  // namespace ts::testing
