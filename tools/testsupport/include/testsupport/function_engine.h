// A fake engine call-back whose user functions are C++ callables. Each callable gets a
// function record (a lambda, or a built-in function value) that built-ins receive as the user's
// function; EvalLambda, EvalLambda1, EvalLambda2 and EvalLambdaByRef call the callable with
// the argument values and count the call (per function too). Evaluations can answer the
// "stopped" status; Compile and EvalLambdaInEnv call optional hooks.
//
// Unlike LambdaEngine (lambda_engine.h), whose lambdas are collector records, the records here
// live in ordinary memory owned by this object, so a fixture may keep them in its members.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "gcext/gc_containers.h"
#include "testsupport/fake_engine.h"

namespace ts::testing {

class FunctionEngine : public FakeEngine {
 public:
  // The arguments of one call, in order.
  using Args = const ts::gc_vector<sAnyval*>&;
  using Function = std::function<sAnyval*(Args)>;

  // A lambda record (arity as given, no body) whose evaluation calls f. The record lives
  // as long as this object; its memory is not the collector's.
  sLambda* add(Function f, int arity = 1) { return add_record(Lam, std::move(f), arity); }
  // The same record with the kind of a built-in function value.
  sLambda* add_builtin(Function f, int arity = 1) {
    return add_record(Fun, std::move(f), arity);
  }

  // Evaluations so far, of all functions and of one.
  int64_t calls() const { return total_calls_; }
  int64_t calls(const sLambda* f) const {
    auto it = index_.find(f);
    return it == index_.end() ? 0 : counts_[it->second];
  }
  void reset_counts() {
    total_calls_ = 0;
    for (auto& c : counts_) c = 0;
  }

  // What every evaluation answers besides its value (1: the user asked to stop).
  int32_t eval_status = 0;
  // ContinuingAction's answer on each poll (null: 0, never interrupted); polls are counted.
  std::function<int32_t()> continuing;
  int64_t polls = 0;
  // Compile(env, form, out) and EvalLambdaInEnv(f, env, out); null hooks answer E_NOTIMPL.
  std::function<HRESULT(sAnyval* env, sAnyval* form, sAnyval** out)> compile;
  std::function<HRESULT(sLambda* f, sAnyval* arg, sAnyval** out)> eval_in_env;
  // Values handed to DeleteIfNeeded, in order.
  ts::gc_vector<sAnyval*> deleted;

  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override {
    ts::gc_vector<sAnyval*> values;
    for (sCons* c = args; c != nullptr; c = c->_tl) values.push_back(c->_hd);
    return call(f, values, out);
  }
  HRESULT EvalLambdaByRef(sLambda* f, sCons* args, sAnyval** out) override {
    return EvalLambda(f, args, out);
  }
  HRESULT EvalLambda1(sLambda* f, sAnyval* a, sAnyval** out) override {
    return call(f, {a}, out);
  }
  HRESULT EvalLambda2(sLambda* f, sAnyval* a, sAnyval* b, sAnyval** out) override {
    return call(f, {a, b}, out);
  }
  HRESULT ContinuingAction(int32_t) override {
    ++polls;
    return continuing ? continuing() : 0;
  }
  HRESULT DeleteIfNeeded(sAnyval** value) override {
    if (value != nullptr) deleted.push_back(*value);
    return S_OK;
  }
  HRESULT Compile(sAnyval* env, sAnyval* form, sAnyval** out) override {
    return compile ? compile(env, form, out) : E_NOTIMPL;
  }
  HRESULT EvalLambdaInEnv(sLambda* f, sAnyval* env, sAnyval** out) override {
    return eval_in_env ? eval_in_env(f, env, out) : E_NOTIMPL;
  }

 private:
  sLambda* add_record(BaseType kind, Function f, int arity) {
    records_.push_back(sLambda{});
    sLambda* record = &records_.back();
    record->type = kind;
    record->_arity = arity;
    index_[record] = functions_.size();
    functions_.push_back(std::move(f));
    counts_.push_back(0);
    return record;
  }

  HRESULT call(const sLambda* f, Args args, sAnyval** out) {
    auto it = index_.find(f);
    if (it == index_.end()) return E_INVALIDARG;
    ++total_calls_;
    ++counts_[it->second];
    sAnyval* result = functions_[it->second](args);
    if (out != nullptr) *out = result;
    return eval_status;
  }

  std::deque<sLambda> records_;
  std::vector<Function> functions_;
  std::vector<int64_t> counts_;
  ts::gc_map<const sLambda*, size_t> index_;
  int64_t total_calls_ = 0;
};

}  // namespace ts::testing
