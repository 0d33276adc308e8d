// A front end over a recording stand-in for the engine core: the core's class is replaced in
// the process's class table while a test runs, so the front end creates the stand-in by the
// core's ProgID. The stand-in keeps the requests it is given in its own order and logs every
// call; tests read the core's requests as texts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calc_front_end.h"
#include "enginesupport/request_sexpression.h"
#include "node_state.h"
#include "collector/garbage_collector.h"
#include "gcext/gc_containers.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"

namespace frontend_test {

inline constexpr CLSID CLSID_Core = ts::make_guid("C7FB69CC-C1A8-4298-8F80-C4760FEAA36C");
inline constexpr const char* PROGID_Core = "Orvantis.CoreComputeEng11";

inline std::string request_text(const sceComputeRequest* r, ItsAllocator* gc) {
  if (r == nullptr) return "null";
  if (r->_compute_request_type == _Placeholder) return "-PLACEHOLDER";
  if (r->_compute_request_type == _unit_modify)
    return "unit " + ts::testing::core_text(r->_unit_value);
  return ts::testing::core_text(request_to_sexpression(r, gc));
}

class FakeCore final
    : public ts::ComObject<FakeCore, ICEngServer2, IBuiltInEx, IConnectionPointContainer> {
 public:
  FakeCore() { last() = this; }
  ~FakeCore() override {
    if (last() == this) last() = nullptr;
  }
  static FakeCore*& last() {
    static FakeCore* instance = nullptr;
    return instance;
  }

  HRESULT Initialize(int32_t version, int32_t, IGarbageCollector* collector, IContinue*,
                     IFunctionManager*, ITsxComponent*) override {
    log.push_back("Initialize " + std::to_string(version));
    if (fail_initialize) return E_FAIL;
    void* made = nullptr;
    collector->QueryInterface(ItsAllocator::iid, &made);
    gc_ = static_cast<ItsAllocator*>(made);
    return S_OK;
  }
  HRESULT Unload() override {
    log.push_back("Unload");
    if (gc_ != nullptr) gc_->Release();
    gc_ = nullptr;
    return S_OK;
  }
  HRESULT cectl(int32_t code) override { return code; }
  HRESULT addAfter(int32_t h, sceComputeRequest* r, int32_t* out) override {
    return add(h, r, out, true);
  }
  HRESULT addBefore(int32_t h, sceComputeRequest* r, int32_t* out) override {
    return add(h, r, out, false);
  }
  HRESULT remove(int32_t h, int32_t* previous) override {
    auto it = std::find(order.begin(), order.end(), h);
    if (it == order.end()) return S_OK;
    if (previous != nullptr) *previous = it == order.begin() ? 0 : *(it - 1);
    if (notify_on_remove) {
      notify(h, 0);
      notify_error(h);
    }
    order.erase(it);
    requests_.erase(h);
    log.push_back("remove " + std::to_string(h));
    return S_OK;
  }
  HRESULT update(int32_t h, sceComputeRequest* r) override {
    if (std::find(order.begin(), order.end(), h) == order.end()) return S_OK;
    requests_[h] = r;
    log.push_back("update " + std::to_string(h) + " " + request_text(r, gc_));
    return S_OK;
  }
  HRESULT getValue(int32_t h, sAnyval** out) override {
    AnswerState state = AnswerState::done;
    return getAnswer(h, out, &state);
  }
  // The value of `values` (a text of its own by default) in the state of `states` (else by
  // the value's kind).
  HRESULT getAnswer(int32_t h, sAnyval** out, AnswerState* state) override {
    log.push_back("get " + std::to_string(h));
    auto v = values.find(h);
    *out = reinterpret_cast<sAnyval*>(parseAnyval(
        gc_, v != values.end() ? v->second.c_str() : ("\"value " + std::to_string(h) + "\"").c_str()));
    auto s = states.find(h);
    *state = s != states.end() ? s->second : finished_answer_state(*out, false);
    return S_OK;
  }
  HRESULT GetGarbageCollector(IGarbageCollector** out) override {
    *out = nullptr;
    return S_OK;
  }
  HRESULT GetAllocator(ItsAllocator** out) override {
    *out = gc_;
    return S_OK;
  }

  HRESULT EnumConnectionPoints(IEnumConnectionPoints** e) override {
    return ts::enum_connection_points({&clients_}, e);
  }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** cp) override {
    return ts::find_connection_point({&clients_}, riid, cp);
  }
  // Sends a notification to the advised client (the front end).
  void notify(int32_t h, int32_t status) {
    clients_.for_each_sink<ICEngClient>([&](ICEngClient* c) { c->NotifyChanged(h, status); });
  }
  void notify_error(int32_t h) {
    clients_.for_each_sink<ICEngClient>([&](ICEngClient* c) { c->NotifyError(h, nullptr, nullptr); });
  }
  size_t clients() const { return clients_.connection_count(); }
  // The handle the next add answers.
  int32_t next_handle() const { return next_; }

  HRESULT GetVariableAt(int32_t h, const char* name, sAnyval** out) override {
    log.push_back("variable " + std::string(name) + " at " + std::to_string(h));
    *out = reinterpret_cast<sAnyval*>(aString::mk(gc_, "variable"));
    return S_OK;
  }
  HRESULT SetVariable(const char* name, sAnyval*) override {
    log.push_back(std::string("SetVariable ") + name);
    return S_OK;
  }
  HRESULT put_TOL(double value) override {
    log.push_back("put_TOL " + std::to_string(value));
    return S_OK;
  }
  HRESULT GetVariable(const char*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT get_TOL(double*) override { return E_NOTIMPL; }
  HRESULT get_CTOL(double*) override { return E_NOTIMPL; }
  HRESULT get_ORIGIN(int32_t*) override { return E_NOTIMPL; }
  HRESULT get_PRNCOLWIDTH(int32_t*) override { return E_NOTIMPL; }
  HRESULT get_PRNPRECISION(int32_t*) override { return E_NOTIMPL; }
  HRESULT get_Seed(int32_t*) override { return E_NOTIMPL; }
  HRESULT get_UnitSystem(int32_t*) override { return E_NOTIMPL; }
  HRESULT put_CTOL(double) override { return E_NOTIMPL; }
  HRESULT put_ORIGIN(int32_t) override { return E_NOTIMPL; }
  HRESULT put_PRNCOLWIDTH(int32_t) override { return E_NOTIMPL; }
  HRESULT put_PRNPRECISION(int32_t) override { return E_NOTIMPL; }
  HRESULT put_Seed(int32_t) override { return E_NOTIMPL; }
  HRESULT put_UnitSystem(int32_t) override { return E_NOTIMPL; }
  HRESULT SetInput(int32_t, sAnyval*) override { return E_NOTIMPL; }
  HRESULT SetVariable2(const char*, sAnyval*) override { return E_NOTIMPL; }
  HRESULT put_CWD(const char*) override { return E_NOTIMPL; }
  HRESULT GetOutput(int32_t, sAnyval**) override { return E_NOTIMPL; }
  HRESULT get_ExactEquality(int32_t*) override { return E_NOTIMPL; }
  HRESULT put_ExactEquality(int32_t) override { return E_NOTIMPL; }
  HRESULT RemoveVariable(const char*) override { return E_NOTIMPL; }
  HRESULT DefineSingle(const char*, sAnyval*) override { return E_NOTIMPL; }

  // The requests in the core's order, as texts.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (int32_t h : order) out.push_back(request_text(requests_.at(h), gc_));
    return out;
  }
  std::string text_of(int32_t h) const {
    auto found = requests_.find(h);
    return found != requests_.end() ? request_text(found->second, gc_) : "absent";
  }

  std::vector<int32_t> order;
  std::vector<std::string> log;
  std::map<int32_t, std::string> values;  // value texts answered by getValue
  std::map<int32_t, AnswerState> states;  // answer states other than the value's own
  bool fail_initialize = false;
  bool notify_on_remove = false;  // the request being removed is reported changed and in error

 private:
  HRESULT add(int32_t h, sceComputeRequest* r, int32_t* out, bool after) {
    const int32_t handle = next_++;
    auto it = std::find(order.begin(), order.end(), h);
    if (h == -2 && !after)
      it = order.begin();
    else if (it == order.end())
      it = order.end();
    else if (after)
      ++it;
    order.insert(it, handle);
    requests_[handle] = r;
    log.push_back("add " + std::to_string(handle) + " " + request_text(r, gc_));
    *out = handle;
    return S_OK;
  }

  ItsAllocator* gc_ = nullptr;
  int32_t next_ = 1;
  ts::gc_map<int32_t, sceComputeRequest*> requests_;
  ts::ConnectionPoint clients_{*this, ICEngClient::iid};
};

// The worksheet's sink: records notifications as "changed H S" and "error H".
class RecordingClient final : public ts::ComObject<RecordingClient, ICEngClient> {
 public:
  HRESULT NotifyChanged(int32_t h, int32_t status) override {
    events.push_back("changed " + std::to_string(h) + " " + std::to_string(status));
    return S_OK;
  }
  HRESULT NotifyError(int32_t h, sAnyval*, sAnyval*) override {
    events.push_back("error " + std::to_string(h));
    return S_OK;
  }
  HRESULT ContinuingAction(int32_t h, int32_t flag) override {
    events.push_back("continuing " + std::to_string(h) + " " + std::to_string(flag));
    return S_OK;
  }
  std::vector<std::string> events;
};

class FrontEndTest : public ::testing::Test {
 public:
  void SetUp() override {
    ts::register_class(CLSID_Core, PROGID_Core, &ts::create_instance<FakeCore>);
    gc = ts::testing::test_collector();
    ASSERT_NE(gc, nullptr);
    void* made = nullptr;
    ASSERT_EQ(gc->QueryInterface(IGarbageCollector::iid, &made), S_OK);
    collector.Attach(static_cast<IGarbageCollector*>(made));
    front = ts::make_com<CCalcFrontEnd>();
    ASSERT_EQ(front->Initialize(10, 1, collector.Get(), nullptr, nullptr, nullptr), S_OK);
    core = FakeCore::last();
    ASSERT_NE(core, nullptr);
    core_ref = core;
    client = ts::make_com<RecordingClient>();
    ts::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(front->FindConnectionPoint(ICEngClient::iid, &point), S_OK);
    ASSERT_EQ(point->Advise(static_cast<ICEngClient*>(client.Get()), &cookie), S_OK);
  }
  void TearDown() override {
    if (front) front->Unload();
    front = nullptr;
    core_ref = nullptr;
    ts::unregister_class(CLSID_Core);
  }

  // The value text form has no apostrophes in names: "_prime" in a name stands for one
  // (y_prime_prime is y'').
  Anyval* primed(Anyval* v) {
    if (const char* name = identifier_name(v)) {
      std::string text = name;
      if (text.find("_prime") == std::string::npos) return v;
      for (size_t at; (at = text.find("_prime")) != std::string::npos;) text.replace(at, 6, "'");
      return value_of(aIdentifier::mk(gc, text.c_str()));
    }
    if (!is_kind(v, List)) return v;
    for (sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
      c->_hd = primed(static_cast<Anyval*>(c->_hd));
    return v;
  }
  sceComputeRequest* request(const char* text) {
    Anyval* v = parseAnyval(gc, text);
    EXPECT_NE(v, nullptr) << text;
    return ceComputeRequest::mk(gc, _Eval, primed(v), nullptr, nullptr, false);
  }
  int32_t add(const char* text, int32_t after = -1) {
    int32_t h = 0;
    front->addAfter(after, request(text), &h);
    return h;
  }
  int32_t add_before(const char* text, int32_t before) {
    int32_t h = 0;
    front->addBefore(before, request(text), &h);
    return h;
  }
  void update(int32_t h, const char* text) { front->update(h, request(text)); }
  void remove(int32_t h) {
    int32_t previous = 0;
    front->remove(h, &previous);
  }
  std::string value(int32_t h) {
    sAnyval* v = nullptr;
    front->getValue(h, &v);
    return v == nullptr ? "null" : ts::testing::core_text(v);
  }
  AnswerState state(int32_t h) {
    sAnyval* v = nullptr;
    AnswerState s = AnswerState::done;
    front->getAnswer(h, &v, &s);
    return s;
  }
  int32_t kind(int32_t h) {
    PPNode* node = front->list().findNode(h);
    return node != nullptr ? node->kind() : -1;
  }
  // The core's request for the node's own request.
  std::string core_request(int32_t h) {
    PPNode* node = front->list().findNode(h);
    if (node == nullptr || node->state() == nullptr) return "no node";
    return core->text_of(node->state()->coreHandle());
  }

  ItsAllocator* gc = nullptr;
  ts::ComPtr<IGarbageCollector> collector;
  ts::ComPtr<CCalcFrontEnd> front;
  FakeCore* core = nullptr;
  ts::ComPtr<FakeCore> core_ref;
  ts::ComPtr<RecordingClient> client;
  uint32_t cookie = 0;
};

}  // namespace frontend_test
