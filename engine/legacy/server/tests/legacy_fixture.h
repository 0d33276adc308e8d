// A legacy engine object over the test collector and the build's function manager, a client
// that records every event, and requests written in the value text form.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "collector/garbage_collector.h"
#include "deferred_requests.h"
#include "legacy/compiler.h"
#include "legacy/core_compute_eng.h"
#include "legacy/global_flags.h"
#include "legacy/interpreter.h"
#include "platform/class_table.h"
#include "testsupport/function_manager.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"
#include "values/constants.h"

namespace legacy_test {

inline ItsAllocator* gc() { return ts::testing::test_collector(); }

// Records NotifyChanged as "h:status", NotifyError as "h:error:key" and ContinuingAction as
// "h:busy:flag".
class RecordingClient final : public ts::ComObject<RecordingClient, ICEngClient> {
 public:
  HRESULT NotifyChanged(int32_t handle, int32_t status) override {
    log.push_back(std::to_string(handle) + ":" + std::to_string(status));
    if (on_changed) on_changed(handle, status);
    return S_OK;
  }
  HRESULT NotifyError(int32_t handle, sAnyval* list, sAnyval*) override {
    std::string key = "?";
    if (is_kind(list, List) && as<sList>(list)->_list != nullptr) {
      const sAnyval* e = as<sList>(list)->_list->_hd;
      if (is_kind(e, Err)) key = as<sError>(e)->description->data.val;
    }
    log.push_back(std::to_string(handle) + ":error:" + key);
    return S_OK;
  }
  HRESULT ContinuingAction(int32_t handle, int32_t flag) override {
    if (record_busy) log.push_back(std::to_string(handle) + ":busy:" + std::to_string(flag));
    return S_OK;
  }

  std::vector<std::string> log;
  bool record_busy = false;
  std::function<void(int32_t, int32_t)> on_changed;
};

// The document's interruption query: "stop" once `stop_after` calls have been made (never with
// a negative count); `during` runs inside every call (a client calling back in).
class Interruption final : public ts::ComObject<Interruption, IContinue> {
 public:
  HRESULT FContinue() override {
    ++calls;
    if (during) during();
    return stop_after >= 0 && calls > stop_after ? S_FALSE : S_OK;
  }
  int calls = 0;
  int stop_after = -1;
  std::function<void()> during;
};

inline IGarbageCollector* gc_object() {
  void* object = nullptr;
  if (FAILED(gc()->QueryInterface(IGarbageCollector::iid, &object))) return nullptr;
  static_cast<IUnknown*>(object)->Release();  // the test collector lives for the program
  return static_cast<IGarbageCollector*>(object);
}

inline IFunctionManager* functions() {
  static IFunctionManager* manager = [] {
    IFunctionManager* made = nullptr;
    ts::testing::load_function_manager(&made);
    return made;
  }();
  return manager;
}

inline Anyval* read_value(const char* text) { return parseAnyval(gc(), text); }

inline sceComputeRequest* definition(const char* lhs, const char* rhs) {
  return ceComputeRequest::mk(gc(), Defn::mk(gc(), read_value(lhs), read_value(rhs)), false);
}
inline sceComputeRequest* evaluation(const char* expression) {
  return ceComputeRequest::mk(gc(), _Eval, read_value(expression), nullptr, nullptr, false);
}

// The value's text: numbers, strings, errors as "<key>", lambdas as "lambda".
inline std::string text_of(const sAnyval* v) {
  if (is_kind(v, Lam)) return "lambda";
  if (is_kind(v, Mat)) {
    const sMatrix* m = as<sMatrix>(v);
    std::string t = "[";
    for (int i = 0; i < m->data.dims[0]; ++i) {
      if (i > 0) t += ";";
      for (int j = 0; j < m->data.dims[1]; ++j) {
        if (j > 0) t += " ";
        t += ts::testing::number_text(m->data.rvp != nullptr ? m->data.rvp[j * m->_anr + i] : 0.0);
      }
    }
    return t + "]";
  }
  return ts::testing::show(v);
}

class LegacyEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gc(), nullptr);
    ASSERT_NE(functions(), nullptr);
    legacy::reset_deferred_requests();
    legacy::reset_run_state();
    legacy::reset_scope_stack();
    engine_ = ts::make_com<legacy::CCoreComputeEng>();
    interruption_ = ts::make_com<Interruption>();
    ASSERT_EQ(engine_->Initialize(9, 0, gc_object(), interruption_.Get(), functions(), symbolic_engine()), S_OK);
    client_ = ts::make_com<RecordingClient>();
    ts::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(engine_->FindConnectionPoint(ICEngClient::iid, &point), S_OK);
    uint32_t cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<ICEngClient*>(client_.Get()), &cookie), S_OK);
  }
  void TearDown() override {
    if (engine_) engine_->Unload();
  }

  // The symbolic engine the engine object is given (none: symbolic mode keeps forms).
  virtual ITsxComponent* symbolic_engine() { return nullptr; }

  int32_t add(sceComputeRequest* request) {
    int32_t h = 0;
    EXPECT_EQ(engine_->addAfter(legacy::HANDLE_LAST, request, &h), S_OK);
    return h;
  }
  int32_t define(const char* lhs, const char* rhs) { return add(definition(lhs, rhs)); }
  int32_t eval(const char* expression) { return add(evaluation(expression)); }
  std::string value(int32_t h) {
    sAnyval* v = nullptr;
    const HRESULT hr = engine_->getValue(h, &v);
    if (hr != S_OK) return "hr " + std::to_string(hr);
    return text_of(v);
  }
  // The value of one expression evaluated after the given definitions (name, value text).
  std::string calc(const char* expression) { return value(eval(expression)); }

  ts::ComPtr<legacy::CCoreComputeEng> engine_;
  ts::ComPtr<Interruption> interruption_;
  ts::ComPtr<RecordingClient> client_;
};

// The same engine object given the build's symbolic engine (null when it is not registered).
class LegacyEngineWithKernelTest : public LegacyEngineTest {
 protected:
  ITsxComponent* symbolic_engine() override {
    void* made = nullptr;
    if (FAILED(ts::create_object("VavodEredur.AdudaRedavo11", ITsxComponent::iid, &made)) || made == nullptr)
      return nullptr;
    engine_component_.reset(static_cast<ITsxComponent*>(made));
    ItsAllocator* allocator = gc();
    if (engine_component_->Initialize(reinterpret_cast<IUnknown*>(&allocator)) != S_OK) engine_component_.reset();
    return engine_component_.get();
  }
  // The kernel's answer to a symbolic evaluation, or the value's text when it is none.
  std::string symbolic(const char* expression) {
    sAnyval* v = nullptr;
    if (engine_->getValue(eval(expression), &v) != S_OK) return "(no value)";
    if (is_kind(v, SymExpr)) return as<sSymbolicExpression>(v)->data.val;
    return text_of(v);
  }
  struct Releaser {
    void operator()(ITsxComponent* c) const { c->Release(); }
  };
  std::unique_ptr<ITsxComponent, Releaser> engine_component_;
};

}  // namespace legacy_test
