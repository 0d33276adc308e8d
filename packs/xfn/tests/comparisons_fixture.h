// A fake engine call-back for the comparison, logical, summation and engine-support tests:
// function values whose bodies are C++ functions, a switchable exact-equality option, an
// interruption source and a record of every call and every value offered for deletion.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/function_manager.h"
#include "platform/class_table.h"
#include "testsupport/fake_engine.h"
#include "testsupport/function_manager.h"
#include "value_fixture.h"
#include "values/engine_callback.h"
#include "values/pack_protocol.h"

namespace cmp_test {

using xfn_test::any;
using Body = std::function<Anyval*(const ts::gc_vector<Anyval*>& args)>;

class FakeEngine final : public ts::testing::FakeEngine {
 public:
  int32_t exact_equality = 0;
  HRESULT exact_answer = S_OK;
  HRESULT eval_answer = S_OK;
  // ContinuingAction answers 1 from this poll on (1-based); 0 never.
  int interrupt_at_poll = 0;
  int polls = 0;
  // The number arguments of every call, as (real part) lists; other values as NaN.
  std::vector<std::vector<double>> calls;
  ts::gc_vector<sAnyval*> offered;

  void define(const sAnyval* f, Body body) { bodies_[f] = std::move(body); }

  HRESULT EvalLambda(sLambda* f, sCons* args, sAnyval** out) override {
    ts::gc_vector<Anyval*> values;
    std::vector<double> numbers;
    for (sCons* c = args; c != nullptr; c = c->_tl) {
      values.push_back(static_cast<Anyval*>(c->_hd));
      numbers.push_back(c->_hd != nullptr && c->_hd->type == Num
                            ? reinterpret_cast<sComplex*>(c->_hd)->data.rp
                            : NAN);
    }
    calls.push_back(numbers);
    if (FAILED(eval_answer)) return eval_answer;
    auto it = bodies_.find(reinterpret_cast<sAnyval*>(f));
    if (it == bodies_.end()) return E_FAIL;
    *out = it->second(values);
    return S_OK;
  }
  HRESULT ContinuingAction(int32_t) override {
    ++polls;
    return interrupt_at_poll > 0 && polls >= interrupt_at_poll ? 1 : 0;
  }
  HRESULT DeleteIfNeeded(sAnyval** value) override {
    offered.push_back(*value);
    return S_OK;
  }
  HRESULT GetExactEquality(int32_t* exact) override {
    *exact = exact_equality;
    return exact_answer;
  }

 private:
  ts::gc_map<const sAnyval*, Body> bodies_;
};

class EngineTest : public xfn_test::ValueTest {
 protected:
  XfnCallContext* ectx() { return &ectx_; }

  // A lambda whose body is `body`.
  Anyval* fn(Body body) {
    Anyval* l = lambda();
    engine_.define(l, std::move(body));
    return l;
  }
  // A built-in function value with the same behaviour.
  Anyval* builtin(Body body) {
    Anyval* f = function();
    engine_.define(f, std::move(body));
    return f;
  }
  // The lambda x -> x (a new number of the argument).
  Anyval* identity() {
    return fn([this](const ts::gc_vector<Anyval*>& a) {
      const auto* z = as<sComplex>(a.at(0));
      return number(z->data.rp, z->data.ip);
    });
  }
  // A lambda that answers `v` whatever its argument.
  Anyval* constant(Anyval* v) {
    return fn([v](const ts::gc_vector<Anyval*>&) { return v; });
  }

  // ---- Readers ---------------------------------------------------------------------------
  // "key@argno" of an error value, "(not an error)" otherwise.
  static std::string failure(const void* v) {
    const std::string key = xfn_test::key_of(v);
    if (key == "(not an error)") return key;
    return key + "@" + std::to_string(xfn_test::argno_of(v));
  }
  // The number a result holds; NaN (which fails every check) for anything else.
  static scalar_val num(const void* v) {
    const auto* z = static_cast<const sAnyval*>(v);
    if (z == nullptr || is_pseudo_pointer(z) || z->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(z)->data;
  }
  static double re(const void* v) { return num(v).rp; }
  // The elements of a matrix result, row by row, real parts; empty for anything else.
  static std::vector<double> reals(const void* v) {
    std::vector<double> out;
    const auto* m = static_cast<const sMatrix*>(v);
    if (m == nullptr || m->type != Mat) return out;
    for (int i = 0; i < m->data.dims[0]; ++i)
      for (int j = 0; j < m->data.dims[1]; ++j) out.push_back(at(reinterpret_cast<const Anyval*>(m), i, j).rp);
    return out;
  }

  // A pack record found by name through the function manager (full map).
  const sXfnFuncInfo* record(const char* name) {
    if (!manager_) {
      EXPECT_EQ(ts::testing::load_function_manager(&manager_), S_OK);
    }
    sXfnFuncInfo* r = nullptr;
    if (manager_) manager_->LookupV(name, &r, 10);
    return r;
  }
  // Calls a pack record with the fake engine.
  Anyval* invoke(const char* name, ts::gc_vector<Anyval*> args) {
    const sXfnFuncInfo* r = record(name);
    if (r == nullptr) {
      ADD_FAILURE() << "no record " << name;
      return nullptr;
    }
    return xfn_invoke(*r, ectx(), static_cast<int32_t>(args.size()), args.data());
  }

  FakeEngine engine_;

 private:
  XfnCallContext ectx_{xfn_test::collector(), &engine_};
  ts::ComPtr<IFunctionManager> manager_;
};

}  // namespace cmp_test
