// The spreadsheet component as a worksheet calculates it, through the worksheet's component
// adapter: a matrix goes through the spreadsheet and comes back; without the program the
// equation gets the error and the next calculation still works.
#include <gtest/gtest.h>

#include <cstdlib>

#include "excel_test_support.h"
#include "lwfc/registry_settings.h"
#include "testsupport/fake_engine.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "testsupport/test_collector.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace {

using spreadsheet::CLWExcelCtrl;

class ExcelInWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    CLSID tsx{};
    ASSERT_EQ(CLSIDFromProgID(u"TsxComponent.TsxComponent11", &tsx), S_OK);
    ASSERT_EQ(CoCreateInstance(tsx, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent2::iid,
                               reinterpret_cast<void**>(&adapter)),
              S_OK);
    ASSERT_EQ(spreadsheet::create_excel_ctrl(nullptr, ILWObjectExec::iid, reinterpret_cast<void**>(&exec)), S_OK);
    ctrl = static_cast<CLWExcelCtrl*>(exec.Get());
    ctrl->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    ctrl->SetOutputRanges({"A1:B2"});
    ASSERT_EQ(adapter->Initialize(exec.Get()), S_OK);
  }
  void TearDown() override {
    if (adapter) adapter->Initialize(nullptr);
    CRegistry(HKEY_LOCAL_MACHINE, spreadsheet::SETTINGS_KEY).WriteString(spreadsheet::SETTINGS_SECTION, "AllowScripts", "0");
  }

  sAnyval* eval_square() {
    ItsAllocator* gc = ts::testing::test_collector();
    XfnCallContext ctx{gc, &engine};
    aMatrix* x = aMatrix::mk(gc, 2, 2, nullptr, nullptr);
    const double xs[] = {1.25, -3, 5e10, 7};  // column-major
    for (int i = 0; i < 4; ++i) x->data.rvp[i] = xs[i];
    sAnyval* in[1] = {reinterpret_cast<sAnyval*>(x)};
    sAnyval* out = nullptr;
    EXPECT_EQ(adapter->Eval(&ctx, 1, in, &out), S_OK);
    return out;
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  ts::testing::FakeEngine engine;
  ts::ComPtr<ITsxComponent2> adapter;
  ts::ComPtr<ILWObjectExec> exec;
  CLWExcelCtrl* ctrl = nullptr;
  std::vector<std::string> messages;
};

TEST_F(ExcelInWorksheet, AMatrixGoesThroughTheSpreadsheet) {
  CRegistry(HKEY_LOCAL_MACHINE, spreadsheet::SETTINGS_KEY).WriteString(spreadsheet::SETTINGS_SECTION, "AllowScripts", "1");
  for (int round = 0; round < 2; ++round) {  // the program started once serves the next calculation
    sAnyval* out = eval_square();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->type, Mat) << (out->type == Err ? reinterpret_cast<sError*>(out)->description->data.val : "");
    const auto* m = reinterpret_cast<const sMatrix*>(out);
    ASSERT_EQ(m->data.dims[0], 2);
    ASSERT_EQ(m->data.dims[1], 2);
    const double want[] = {1.25, -3, 5e10, 7};
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r) EXPECT_EQ(m->data.rvp[r + c * m->_anr], want[r + 2 * c]);
  }
  ASSERT_NE(ctrl->own_bridge(), nullptr);
  const pid_t group = ctrl->own_bridge()->process_group();
  adapter->Initialize(nullptr);
  adapter.Reset();
  ctrl = nullptr;
  exec.Reset();
  EXPECT_TRUE(::kill(-group, 0) != 0 && errno == ESRCH);
}

TEST_F(ExcelInWorksheet, WithoutTheProgramTheEquationGetsTheErrorAndCalculatesOn) {
  CRegistry(HKEY_LOCAL_MACHINE, spreadsheet::SETTINGS_KEY).WriteString(spreadsheet::SETTINGS_SECTION, "AllowScripts", "1");
  ts::testing::ScopedEnv path("PATH", "/nonexistent-bin");
  for (int round = 0; round < 2; ++round) {
    sAnyval* out = eval_square();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->type, Err);
    EXPECT_EQ(std::string(reinterpret_cast<sError*>(out)->description->data.val),
              spreadsheet::excel_string(spreadsheet::IDS_NO_SHEET));
  }
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], spreadsheet::excel_string(spreadsheet::IDS_NO_DOCUMENT) +
                             "\nThe spreadsheet program \"soffice\" was not found.");
}

}  // namespace
