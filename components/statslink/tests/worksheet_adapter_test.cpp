// The script component in a worksheet equation, through the component adapter: the outputs
// come back as the engine's matrices, a script error as the error value, and without the
// program the equation still answers.
#include <gtest/gtest.h>

#include "platform/class_table.h"
#include "stats_fixture.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_env.h"
#include "testsupport/test_collector.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace {

using namespace statslink;
using namespace statslink::testing;

class WorksheetAdapter : public StatsTest {
 protected:
  // The component made by its class from the build registry, behind the adapter.
  void make(ts::ComPtr<ITsxComponent2>& adapter, CQmintScript** ctrl) {
    ts::ComPtr<ILWObjectExec> exec;
    ASSERT_EQ(CoCreateInstance(kQmintScriptClass.clsid, nullptr, CLSCTX_INPROC_SERVER,
                               ILWObjectExec::iid, reinterpret_cast<void**>(&exec)),
              S_OK);
    *ctrl = static_cast<CQmintScript*>(exec.Get());
    (*ctrl)->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    CLSID tsx{};
    ASSERT_EQ(CLSIDFromProgID(u"TsxComponent.TsxComponent11", &tsx), S_OK);
    ASSERT_EQ(CoCreateInstance(tsx, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent2::iid,
                               reinterpret_cast<void**>(&adapter)),
              S_OK);
    ASSERT_EQ(adapter->Initialize(exec.Get()), S_OK);
  }
};

TEST_F(WorksheetAdapter, AnEquationCallsTheScript) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  ts::ComPtr<ITsxComponent2> adapter;
  CQmintScript* ctrl = nullptr;
  make(adapter, &ctrl);
  ctrl->function().SetInputName(0, "x");
  ctrl->function().SetOutputName(0, "y");
  ctrl->SetScript("y <- solve(x) %*% c(1, 2)");
  ItsAllocator* gc = ts::testing::test_collector();
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{gc, &engine};
  aMatrix* x = aMatrix::mk(gc, 2, 2, nullptr, nullptr);
  const double xs[] = {2, 1, 1, 3};  // column after column
  for (int i = 0; i < 4; ++i) x->data.rvp[i] = xs[i];
  sAnyval* in[1] = {reinterpret_cast<sAnyval*>(x)};
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Mat) << (out->type == Err
                                    ? reinterpret_cast<sError*>(out)->description->data.val
                                    : "");
  const auto* m = reinterpret_cast<const sMatrix*>(out);
  ASSERT_EQ(m->data.dims[0], 2);
  ASSERT_EQ(m->data.dims[1], 1);
  // [2 1; 1 3] y = [1; 2]: y = [0.2; 0.6].
  EXPECT_NEAR(m->data.rvp[0], 0.2, 1e-15);
  EXPECT_NEAR(m->data.rvp[1], 0.6, 1e-15);

  // A script error (no window to ask whether to stop) is the equation's error; the program
  // keeps serving.
  ctrl->SetScript("stop('singular input')");
  ASSERT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->type, Err);
  EXPECT_TRUE(app().session.running());
  adapter->Initialize(nullptr);
}

TEST_F(WorksheetAdapter, WithoutTheProgramTheEquationStillAnswers) {
  const ts::testing::ScopedEnv no_path("PATH", "/nonexistent-folder");
  reset_product_detection();
  ts::ComPtr<ITsxComponent2> adapter;
  CQmintScript* ctrl = nullptr;
  make(adapter, &ctrl);
  ItsAllocator* gc = ts::testing::test_collector();
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{gc, &engine};
  aMatrix* x = aMatrix::mk(gc, 1, 1, nullptr, nullptr);
  x->data.rvp[0] = 1;
  sAnyval* in[1] = {reinterpret_cast<sAnyval*>(x)};
  for (int run = 0; run < 2; ++run) {
    sAnyval* out = nullptr;
    EXPECT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
  }
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages[0].find("Rscript"), std::string::npos) << messages[0];
  EXPECT_FALSE(app().session.running());
  adapter->Initialize(nullptr);
}

}  // namespace
