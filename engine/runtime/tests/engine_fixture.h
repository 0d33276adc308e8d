// An engine object over the test collector with the stand-in compiler, a client that records
// its notifications, and requests written in the value text form.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "collector/garbage_collector.h"
#include "evaluator_fixture.h"
#include "runtime/core_compute_eng.h"
#include "testsupport/step_compiler.h"
#include "xfn/parse_anyval.h"

namespace runtime_test {

using ts::testing::StepCompiler;

// Records NotifyChanged calls as "handle:status" and counts evaluations begun per handle.
class RecordingClient final : public ts::ComObject<RecordingClient, ICEngClient> {
 public:
  HRESULT NotifyChanged(int32_t handle, int32_t status) override {
    log.push_back(std::to_string(handle) + ":" + std::to_string(status));
    if (status == REQUEST_EVALUATING) ++begun[handle];
    if (on_changed) on_changed(handle, status);
    return answer;
  }
  HRESULT NotifyError(int32_t, sAnyval*, sAnyval*) override { return S_OK; }
  HRESULT ContinuingAction(int32_t, int32_t) override { return S_OK; }

  std::vector<std::string> log;
  std::map<int32_t, int> begun;
  HRESULT answer = S_OK;
  std::function<void(int32_t, int32_t)> on_changed;
};

inline IGarbageCollector* test_gc_object() {
  void* object = nullptr;
  if (FAILED(gc()->QueryInterface(IGarbageCollector::iid, &object))) return nullptr;
  static_cast<IUnknown*>(object)->Release();  // the test collector lives for the program
  return static_cast<IGarbageCollector*>(object);
}

inline Anyval* read_value(const char* text) { return parseAnyval(gc(), text); }

inline sceComputeRequest* definition(const char* lhs, const char* rhs) {
  return ceComputeRequest::mk(gc(), Defn::mk(gc(), read_value(lhs), read_value(rhs)), false);
}
inline sceComputeRequest* evaluation(const char* expression) {
  return ceComputeRequest::mk(gc(), _Eval, read_value(expression), nullptr, nullptr, false);
}
inline sceComputeRequest* placeholder() {
  return ceComputeRequest::mk(gc(), _Placeholder, nullptr, nullptr, nullptr, false);
}

// A new engine object over the test collector (engine version 10), with the interpreter's
// process-wide state reset first; the code of Initialize.
inline HRESULT start_engine(ts::ComPtr<CCoreComputeEng>& engine, IContinue* interruption) {
  reset_interpreter_state();
  engine = ts::make_com<CCoreComputeEng>();
  return engine->Initialize(10, 1, test_gc_object(), interruption, nullptr, nullptr);
}

// The value part of a client value (a pair of value and unit).
inline Anyval* shown(sAnyval* v) {
  return is_kind(v, APair) ? static_cast<Anyval*>(as<sPair>(v)->_first) : static_cast<Anyval*>(v);
}

class EngineTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_EQ(start_engine(engine_, &interruption_), S_OK);
    client_ = ts::make_com<RecordingClient>();
    ts::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(engine_->FindConnectionPoint(ICEngClient::iid, &point), S_OK);
    uint32_t cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<ICEngClient*>(client_.Get()), &cookie), S_OK);
  }
  void TearDown() override {
    if (engine_) engine_->Unload();
  }

  int32_t append(sceComputeRequest* request) {
    int32_t handle = 0;
    engine_->addAfter(REQUEST_LAST, request, &handle);
    return handle;
  }
  Anyval* value(int32_t handle) {
    sAnyval* v = nullptr;
    engine_->getValue(handle, &v);
    return shown(v);
  }
  double number(int32_t handle) { return real(value(handle)); }
  // Handles in reading order.
  std::vector<int32_t> order() {
    std::vector<int32_t> handles;
    for (OrdListNode* n = engine_->node_list()->first; n != nullptr; n = n->next())
      handles.push_back(engine_->handle_of(static_cast<CENode*>(n)));
    return handles;
  }

  StepCompiler::Installed compiler_;
  TestContinue interruption_;
  ts::ComPtr<CCoreComputeEng> engine_;
  ts::ComPtr<RecordingClient> client_;
};

}  // namespace runtime_test
