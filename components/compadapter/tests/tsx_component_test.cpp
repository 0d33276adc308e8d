// The worksheet adapter: a component stepped with engine values in and out, its errors, the
// ends of the wait for a step, and the one-slot queues.
#include "tsx_component.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "compbase/step_messages.h"
#include "platform/dispatch.h"
#include "testsupport/com_faces.h"
#include "testsupport/fake_engine.h"
#include "testsupport/test_collector.h"
#include "values/embedded.h"
#include "values/views.h"

namespace {

using compadapter::CTsxComponent;

// A component whose step copies each input to the output of the same number (extra outputs
// get the last input), and finishes as `finish` says.
class CopyComponent final : public ILWObjectExec {
 public:
  enum class Finish { at_once, on_pump, fatal_error, stop, never, fatal_then_complete, message_then_complete };

  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid != IUnknown::iid && riid != ILWObjectExec::iid) return E_NOINTERFACE;
    *out = this;
    return S_OK;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetPortCounts(int32_t* in, int32_t* out) override {
    *in = n_in;
    *out = n_out;
    return S_OK;
  }
  HRESULT SetState(int32_t state) override {
    states += std::to_string(state);
    return S_OK;
  }
  HRESULT IsStepEnabled() override { return S_OK; }
  HRESULT Step(uint32_t token) override {
    ++steps;
    token_ = token;
    ts::ComPtr<ILWDataType> last;
    for (int32_t i = 0; i < n_in; ++i) {
      ILWDataType* v = nullptr;
      if (inputs[i]->Get(&v) == S_OK && v != nullptr) last.Attach(v);
      if (i < n_out && last) {
        last->AddRef();
        outputs[i]->Put(last.Get());
      }
    }
    for (int32_t i = n_in; i < n_out; ++i)
      if (last) last->AddRef(), outputs[i]->Put(last.Get());
    switch (finish) {
      case Finish::at_once: container->StepComplete(nullptr, token); break;
      case Finish::fatal_error: container->FatalError(nullptr, "the data source is gone"); break;
      case Finish::fatal_then_complete:
        container->FatalError(nullptr, "bad row");
        container->StepComplete(nullptr, token);
        break;
      case Finish::message_then_complete: {
        ts::ComPtr<ILWStepMessage> keeper;
        if (SUCCEEDED(container->QueryInterface(ILWStepMessage::iid, reinterpret_cast<void**>(&keeper))) && keeper)
          keeper->StepMessage(nullptr, "the file is damaged; the last values stay");
        container->StepComplete(nullptr, token);
        break;
      }
      case Finish::stop: container->RequestExecState(nullptr, 2); break;
      default: break;
    }
    return S_OK;
  }
  HRESULT SetInputQueue(int32_t i, ILWQueueInput* q) override {
    inputs[i] = q;
    return S_OK;
  }
  HRESULT SetOutputQueue(int32_t i, ILWQueueOutput* q) override {
    outputs[i] = q;
    return S_OK;
  }
  // What the engine's message pump runs.
  void pump() {
    if (finish == Finish::on_pump && token_ != 0) container->StepComplete(nullptr, token_);
  }

  int32_t n_in = 1, n_out = 1;
  Finish finish = Finish::at_once;
  ILWItemContainerExec* container = nullptr;
  ILWQueueInput* inputs[4] = {};
  ILWQueueOutput* outputs[4] = {};
  int steps = 0;
  std::string states;

 private:
  uint32_t token_ = 0;
};

class PumpingEngine final : public ts::testing::FakeEngine {
 public:
  HRESULT ContinuingAction(int32_t) override {
    ++pumps;
    if (pumps > limit) return S_FALSE;  // the user stopped the calculation
    if (component) component->pump();
    return S_OK;
  }
  CopyComponent* component = nullptr;
  int pumps = 0;
  int limit = 100;
};

class Adapter : public ::testing::Test {
 protected:
  void SetUp() override {
    gc = ts::testing::test_collector();
    ASSERT_NE(gc, nullptr);
    void* object = nullptr;
    ASSERT_EQ(compadapter::create_tsx_component(nullptr, ITsxComponent2::iid, &object), S_OK);
    adapter.Attach(static_cast<ITsxComponent2*>(object));
    ASSERT_EQ(adapter.QueryInterface(container), S_OK);
    component.container = container.Get();
    engine.component = &component;
    ctx = {gc, &engine};
  }

  sAnyval* number(double re) {
    sComplex* z = nullptr;
    gc->mkComplex(&z);
    z->type = Num;
    z->data.rp = re;
    z->data.ip = 0;
    return reinterpret_cast<sAnyval*>(z);
  }
  std::string error_text(const sAnyval* v) {
    if (v == nullptr || v->type != Err) return "<no error>";
    const auto* e = reinterpret_cast<const sError*>(v);
    return e->description != nullptr ? e->description->data.val : "";
  }

  ItsAllocator* gc = nullptr;
  ts::ComPtr<ITsxComponent2> adapter;
  ts::ComPtr<ILWItemContainerExec> container;
  CopyComponent component;
  PumpingEngine engine;
  XfnCallContext ctx{};
};

TEST_F(Adapter, EvaluatesACopyingComponent) {
  ASSERT_EQ(adapter->Initialize(&component), S_OK);
  sAnyval* in[1] = {number(2.5)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Num);
  EXPECT_EQ(reinterpret_cast<sComplex*>(out)->data.rp, 2.5);
  EXPECT_EQ(engine.pumps, 0);  // finished inside Step
  EXPECT_EQ(component.states, "02");
}

TEST_F(Adapter, WaitsThroughThePumpUntilTheStepEnds) {
  component.finish = CopyComponent::Finish::on_pump;
  ASSERT_EQ(adapter->Initialize(&component), S_OK);
  sAnyval* in[1] = {number(4)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  EXPECT_EQ(engine.pumps, 1);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(reinterpret_cast<sComplex*>(out)->data.rp, 4.0);
}

TEST_F(Adapter, ErrorsAndEndsOfTheWait) {
  struct Case {
    CopyComponent::Finish finish;
    int32_t arity;
    std::string error;
  };
  using F = CopyComponent::Finish;
  const Case cases[] = {
      {F::at_once, 2, "Wrong number of Arguments"},
      {F::fatal_error, 1, "the data source is gone"},
      {F::fatal_then_complete, 1, "bad row"},
      {F::stop, 1, "<no error>"},  // a stop ends the wait; the output is read
      {F::never, 1, "interrupted"},
  };
  for (const Case& c : cases) {
    component.finish = c.finish;
    engine.pumps = 0;
    ASSERT_EQ(adapter->Initialize(&component), S_OK);
    sAnyval* in[2] = {number(1), number(2)};
    sAnyval* out = nullptr;
    EXPECT_EQ(adapter->Eval(&ctx, c.arity, in, &out), S_OK);
    EXPECT_EQ(error_text(out), c.error) << static_cast<int>(c.finish);
    EXPECT_LE(engine.pumps, engine.limit + 1);
  }
}

TEST_F(Adapter, AStepMessageGoesWithTheValueUntilTheNextEvaluation) {
  ts::ComPtr<ITsxStepMessage> messages;
  ASSERT_EQ(adapter.QueryInterface(messages), S_OK);
  std::string text = "unchanged";
  EXPECT_EQ(messages->GetStepMessage(&text), S_FALSE);

  component.finish = CopyComponent::Finish::message_then_complete;
  ASSERT_EQ(adapter->Initialize(&component), S_OK);
  sAnyval* in[1] = {number(7)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Num);  // the value is no error
  EXPECT_EQ(reinterpret_cast<sComplex*>(out)->data.rp, 7.0);
  ASSERT_EQ(messages->GetStepMessage(&text), S_OK);
  EXPECT_EQ(text, "the file is damaged; the last values stay");
  // Asking again does not use it up: the answer may be shown more than once.
  EXPECT_EQ(messages->GetStepMessage(&text), S_OK);

  // The next evaluation starts without it.
  component.finish = CopyComponent::Finish::at_once;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  EXPECT_EQ(messages->GetStepMessage(&text), S_FALSE);
  EXPECT_EQ(messages->GetStepMessage(nullptr), E_POINTER);
}

TEST_F(Adapter, BeforeInitializeAndWithoutOutputs) {
  sAnyval* in[1] = {number(1)};
  sAnyval* out = nullptr;
  EXPECT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  EXPECT_EQ(error_text(out), "No component to evaluate");

  component.n_out = 0;
  ASSERT_EQ(adapter->Initialize(&component), S_OK);
  out = number(9);
  EXPECT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Adapter, SeveralOutputsMakeAColumn) {
  component.n_in = 2;
  component.n_out = 2;
  ASSERT_EQ(adapter->Initialize(&component), S_OK);
  double* plane = aMatrix::mkDbl(gc, 4);
  for (int k = 0; k < 4; ++k) plane[k] = k;
  aMatrix* m = aMatrix::mk(gc, 2, 2, plane, nullptr);
  sAnyval* in[2] = {number(2.5), reinterpret_cast<sAnyval*>(m)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 2, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Mat);
  auto* column = reinterpret_cast<sMatrix*>(out);
  EXPECT_EQ(column->data.dims[0], 2);
  EXPECT_EQ(column->data.dims[1], 1);
  EXPECT_EQ(column->data.rvp[0], 2.5);
  const sAnyval* inner = embedded_value(column->data.rvp[1]);
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->type, Mat);
  EXPECT_EQ(reinterpret_cast<const sMatrix*>(inner)->data.rvp[3], 3.0);
}

HRESULT adapter_module_can_unload() {
  return ts::testing::module_can_unload(reinterpret_cast<const void*>(&compadapter::create_tsx_component));
}

TEST_F(Adapter, AnswersItsInterfacesWithOneIdentity) {
  ts::ComPtr<IUnknown> identity;
  ASSERT_EQ(adapter.QueryInterface(identity), S_OK);
  struct Case {
    IID iid;
    HRESULT answer;
  };
  for (const Case& c : {Case{IUnknown::iid, S_OK}, Case{ITsxComponent::iid, S_OK},
                        Case{ITsxComponent2::iid, S_OK}, Case{ILWItemContainerExec::iid, S_OK},
                        Case{ILWStepMessage::iid, S_OK}, Case{ITsxStepMessage::iid, S_OK},
                        Case{ILWObjectExec::iid, E_NOINTERFACE}, Case{IDispatch::iid, E_NOINTERFACE}}) {
    EXPECT_EQ(ts::testing::expect_face(adapter.Get(), c.iid, identity.Get()), c.answer)
        << ts::format_guid(c.iid);
  }
  EXPECT_EQ(adapter->QueryInterface(IUnknown::iid, nullptr), E_POINTER);
}

TEST_F(Adapter, ItsObjectsAndQueuesHoldTheModuleUntilReleased) {
  component.n_in = 2;
  component.n_out = 3;
  ASSERT_EQ(adapter->Initialize(&component), S_OK);
  sAnyval* in[2] = {number(1), number(2)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 2, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Mat) << error_text(out);
  EXPECT_EQ(adapter_module_can_unload(), S_FALSE);
  // The component keeps the queues it was handed: they outlive the adapter.
  ts::ComPtr<ILWQueueInput> kept(component.inputs[1]);
  ASSERT_EQ(adapter->Initialize(nullptr), S_OK);
  component.container = nullptr;
  container.Reset();
  adapter.Reset();
  EXPECT_EQ(adapter_module_can_unload(), S_FALSE) << "the module could unload under a live queue";
  EXPECT_EQ(kept->IsReady(), S_FALSE);
  kept.Reset();
  EXPECT_EQ(adapter_module_can_unload(), S_OK);
}

TEST(Queues, OneSlotEach) {
  auto in = ts::make_com<compadapter::InputQueue>();
  auto out = ts::make_com<compadapter::OutputQueue>();
  EXPECT_EQ(in->IsReady(), S_FALSE);
  EXPECT_EQ(out->IsReady(), S_OK);
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  void* a = nullptr;
  void* b = nullptr;
  ASSERT_EQ(ts::create_object(PROGID_CRealMatrix, ILWDataType::iid, &a), S_OK);
  ASSERT_EQ(ts::create_object(PROGID_CRealMatrix, ILWDataType::iid, &b), S_OK);
  auto* first = static_cast<ILWDataType*>(a);
  auto* second = static_cast<ILWDataType*>(b);
  EXPECT_EQ(out->Put(first), S_OK);
  EXPECT_EQ(out->IsReady(), S_FALSE);
  EXPECT_EQ(out->Put(second), S_OK);  // not stored, released
  ts::ComPtr<ILWDataType> held = out->take();
  EXPECT_EQ(held.Get(), first);
  EXPECT_EQ(out->Put(nullptr), E_POINTER);
  in->offer(held.Get());
  EXPECT_EQ(in->IsReady(), S_OK);
  ILWDataType* got = nullptr;
  EXPECT_EQ(in->Get(&got), S_OK);
  EXPECT_EQ(got, first);
  got->Release();
  EXPECT_EQ(in->IsReady(), S_FALSE);
}

}  // namespace
