// The adapter stepping a registered control made by ProgID: the result of a step, a step that
// fails, a step that never ends and is stopped, and the next evaluation after a stop.
#include <gtest/gtest.h>

#include <string>

#include "lwfc/control_interfaces.h"
#include "test_control/scale_control.h"
#include "testsupport/fake_engine.h"
#include "testsupport/test_collector.h"
#include "tsx_component.h"
#include "values/views.h"

namespace {

class StoppingEngine final : public ts::testing::FakeEngine {
 public:
  HRESULT ContinuingAction(int32_t) override { return ++pumps > limit ? S_FALSE : S_OK; }
  int pumps = 0;
  int limit = 20;
};

class AdapterWithControl : public ::testing::Test {
 protected:
  void SetUp() override {
    gc = ts::testing::test_collector();
    ASSERT_NE(gc, nullptr);
    void* object = nullptr;
    ASSERT_EQ(ts::create_object(PROGID_TestScaleControl, IUnknown::iid, &object), S_OK);
    control.Attach(static_cast<IUnknown*>(object));
    object = nullptr;
    ASSERT_EQ(control->QueryInterface(ILWProperties::iid, &object), S_OK);
    props.Attach(static_cast<ILWProperties*>(object));
    object = nullptr;
    ASSERT_EQ(compadapter::create_tsx_component(nullptr, ITsxComponent2::iid, &object), S_OK);
    adapter.Attach(static_cast<ITsxComponent2*>(object));
    ASSERT_EQ(adapter->Initialize(control.Get()), S_OK);
    ctx = {gc, &engine};
  }
  void TearDown() override { adapter->Initialize(nullptr); }

  sAnyval* number(double re) {
    sComplex* z = nullptr;
    gc->mkComplex(&z);
    z->type = Num;
    z->data.rp = re;
    z->data.ip = 0;
    return reinterpret_cast<sAnyval*>(z);
  }
  // The number answered, or the error's text.
  std::string evaluate(double x) {
    sAnyval* in[1] = {number(x)};
    sAnyval* out = nullptr;
    if (FAILED(adapter->Eval(&ctx, 1, in, &out)) || out == nullptr) return "<failed>";
    if (out->type == Err) {
      const auto* e = reinterpret_cast<const sError*>(out);
      return e->description != nullptr ? e->description->data.val : "<error>";
    }
    if (out->type != Num) return "<not a number>";
    return std::to_string(reinterpret_cast<sComplex*>(out)->data.rp);
  }

  ItsAllocator* gc = nullptr;
  ts::ComPtr<IUnknown> control;
  ts::ComPtr<ILWProperties> props;
  ts::ComPtr<ITsxComponent2> adapter;
  StoppingEngine engine;
  XfnCallContext ctx{};
};

TEST_F(AdapterWithControl, StepsTheControl) {
  EXPECT_EQ(evaluate(1.5), std::to_string(3.0));
  props->SetProperty("Gain", "-4");
  EXPECT_EQ(evaluate(1.5), std::to_string(-6.0));
}

TEST_F(AdapterWithControl, FailedAndHangingStepsAreStoppedAndTheNextRunWorks) {
  props->SetProperty("Fail", "1");
  EXPECT_EQ(evaluate(1), "The scale control failed");
  props->SetProperty("Fail", "0");
  props->SetProperty("Hang", "1");
  EXPECT_EQ(evaluate(1), "interrupted");
  EXPECT_GT(engine.pumps, engine.limit);  // waited through the pump until the stop
  props->SetProperty("Hang", "0");
  engine.pumps = 0;
  EXPECT_EQ(evaluate(5), std::to_string(10.0));
}

}  // namespace
