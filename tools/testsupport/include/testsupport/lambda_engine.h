// An engine call-back that evaluates lambdas by calling C++ functions, for the tests of
// packs that call user functions (solve blocks, root finders). A lambda made here carries
// the number of its function; EvalLambda and EvalLambdaByRef call that function with the
// argument values (EvalLambda1 and EvalLambda2 too, with one or two arguments). ContinuingAction
// can be told to answer "stop" after a number of calls; Compile answers through a hook.
//
// The functions live in ordinary memory: they must not capture engine values (the collector
// does not see them there). Build values inside the function from its arguments instead.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/fake_engine.h"
#include "values/allocator.h"
#include "values/views.h"

namespace ts::testing {

class LambdaEngine : public FakeEngine {
 public:
  using Body = std::function<Anyval*(ItsAllocator* gc, std::span<Anyval* const> args)>;

  explicit LambdaEngine(ItsAllocator* gc) : gc_(gc) {}

  // A lambda of `arity` parameters whose value is body(arguments).
  aLambda* lambda(int arity, Body body) {
    sLambda* l = nullptr;
    if (FAILED(gc_->mkLambda(&l)) || l == nullptr) return nullptr;
    *l = sLambda{};
    l->type = Lam;
    l->_arity = arity;
    l->_level = kMarker;
    l->_size = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(std::move(body));
    return static_cast<aLambda*>(l);
  }

  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (f == nullptr || f->type != Lam || f->_level != kMarker || f->_size < 0 ||
        f->_size >= static_cast<int32_t>(bodies_.size()))
      return E_INVALIDARG;
    ts::gc_vector<Anyval*> values;
    for (sCons* c = args; c != nullptr; c = c->_tl) values.push_back(static_cast<Anyval*>(c->_hd));
    ++evaluations;
    *out = bodies_[static_cast<size_t>(f->_size)](gc_, std::span<Anyval* const>(values));
    return S_OK;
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

  // Compile(env, source): the hook's answer; E_FAIL with a null result without a hook or
  // when the hook gives null.
  std::function<sAnyval*(sAnyval* source)> compile;
  HRESULT Compile(sAnyval*, sAnyval* source, sAnyval** out) override {
    if (out == nullptr) return E_POINTER;
    *out = compile ? compile(source) : nullptr;
    return *out != nullptr ? S_OK : E_FAIL;
  }

  // 1 ("stop") once `stop_after` calls have answered 0; never when stop_after is negative.
  HRESULT ContinuingAction(int32_t) override {
    ++continuation_queries;
    if (stop_after < 0) return 0;
    if (stop_after == 0) return 1;
    --stop_after;
    return 0;
  }

  int stop_after = -1;
  int evaluations = 0;
  int continuation_queries = 0;

 private:
  static constexpr int32_t kMarker = 0x4C414D42;  // marks lambdas made here
  ItsAllocator* gc_;
  std::vector<Body> bodies_;
};

}  // namespace ts::testing
