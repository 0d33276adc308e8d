// The ODBC read control: stepped by the worksheet adapter against python3's sqlite3 reading the
// same database, its refusals, its saved properties (never the password), its output property,
// and cancelling on a stop.
#include "odbc_io_ctrl.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "odbc_fixture.h"
#include "platform/access_gate.h"
#include "platform/class_table.h"
#include "testsupport/fake_engine.h"
#include "testsupport/test_collector.h"
#include "values/engine_callback.h"
#include "values/views.h"

namespace {

using odbcio::CLWOdbcIOCtrl;

class OdbcControl : public odbctest::OdbcFixture {
 protected:
  void SetUp() override {
    OdbcFixture::SetUp();
    if (IsSkipped()) return;
    ts::ComPtr<ILWObjectExec> exec;
    ASSERT_EQ(CoCreateInstance(odbcio::kLWOdbcIOClass.clsid, nullptr, CLSCTX_INPROC_SERVER,
                               ILWObjectExec::iid, reinterpret_cast<void**>(&exec)),
              S_OK);
    object = exec;
    ctrl = static_cast<CLWOdbcIOCtrl*>(exec.Get());
    ctrl->set_message_sink([this](const std::string& t) { messages.push_back(t); });
    ctrl->dsn = "tsdata";
    ctrl->table = "measures";
    ctrl->SetFields({"id", "weight", "taken"});

    gc = ts::testing::test_collector();
    ASSERT_NE(gc, nullptr);
    // The worksheet adapter, by its ProgID.
    CLSID tsx{};
    ASSERT_EQ(CLSIDFromProgID(u"TsxComponent.TsxComponent11", &tsx), S_OK);
    ASSERT_EQ(CoCreateInstance(tsx, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent2::iid,
                               reinterpret_cast<void**>(&adapter)),
              S_OK);
    ctx = {gc, &engine};
  }

  std::string error_text(const sAnyval* v) {
    if (v == nullptr || v->type != Err) return "<no error>";
    const auto* e = reinterpret_cast<const sError*>(v);
    return e->description != nullptr ? e->description->data.val : "";
  }

  // Saved properties as name -> value.
  std::vector<std::pair<std::string, std::string>> saved() {
    ts::ComPtr<IStream> s;
    EXPECT_EQ(ts::create_memory_stream(&s), S_OK);
    EXPECT_EQ(ctrl->Save(s.Get(), 1), S_OK);
    const auto bytes = ts::stream_bytes(s.Get());
    CPropExchange px(false);
    EXPECT_TRUE(CPropExchange::Load(std::span(bytes).subspan(4), px));
    return px.properties();
  }

  ts::ComPtr<ILWObjectExec> object;
  CLWOdbcIOCtrl* ctrl = nullptr;
  std::vector<std::string> messages;
  ItsAllocator* gc = nullptr;
  ts::ComPtr<ITsxComponent2> adapter;
  ts::testing::FakeEngine engine;
  XfnCallContext ctx{};
};

TEST_F(OdbcControl, AdapterReadsTheTableAsPythonDoes) {
  ASSERT_EQ(adapter->Initialize(object.Get()), S_OK);
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 0, nullptr, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Mat) << error_text(out);
  const auto* m = reinterpret_cast<const sMatrix*>(out);
  ASSERT_EQ(m->data.dims[0], 4);
  ASSERT_EQ(m->data.dims[1], 3);
  const auto expected = reference("SELECT id, weight, taken FROM measures", "nnd");
  ASSERT_EQ(expected.size(), 12u);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_DOUBLE_EQ(m->data.rvp[r + c * m->_anr],
                       std::strtod(expected[r * 3 + c].c_str() + 2, nullptr))
          << r << "," << c;
  EXPECT_TRUE(messages.empty());
  // 1 January 1900 12:00:00.5 is day 2.5 and half a second.
  EXPECT_DOUBLE_EQ(m->data.rvp[0 + 2 * m->_anr], 2.5 + 0.5 / 86400);

  // Stepping again reads again (a new connection each step).
  ASSERT_EQ(adapter->EvalUnwrapped(&ctx, 0, nullptr, &out), S_OK);
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out->type, Err) << error_text(out);
}

TEST_F(OdbcControl, RefusedReadsShowTheReasonAndSendNothing) {
  ASSERT_EQ(adapter->Initialize(object.Get()), S_OK);
  struct Case {
    const char* dsn;
    const char* condition;
    const char* shown;
  } cases[] = {
      {"tsdata;DRIVER=/tmp/evil.so", "", "not configured"},
      {"nosuch", "", "not configured"},
      {"tsdata", "id > 1; DROP TABLE measures", "condition"},
  };
  for (const auto& c : cases) {
    messages.clear();
    ctrl->dsn = c.dsn;
    ctrl->use_condition = true;
    ctrl->condition = c.condition;
    sAnyval* out = nullptr;
    ASSERT_EQ(adapter->Eval(&ctx, 0, nullptr, &out), S_OK);
    EXPECT_EQ(error_text(out), "Could not create data to pass back from component") << c.dsn;
    ASSERT_EQ(messages.size(), 1u) << c.dsn;
    EXPECT_NE(messages[0].find(c.shown), std::string::npos) << messages[0];
  }
  EXPECT_EQ(reference("SELECT COUNT(*) FROM measures", "n").at(0), "N 4.0");
}

// The consent of a stranger's worksheet: refuses and records what it was asked.
class RefusingGate : public ts::access::Gate {
 public:
  std::string folder() const override { return "/tmp/sheets"; }
  ts::access::Verdict decide(ts::access::Kind kind, const std::string& target) override {
    asked.push_back(ts::access::request_text(kind, target));
    return {false, "Not allowed: " + asked.back()};
  }
  std::vector<std::string> asked;
};

TEST_F(OdbcControl, AWorksheetConnectsOnlyWithItsConsent) {
  ASSERT_EQ(adapter->Initialize(object.Get()), S_OK);
  RefusingGate gate;
  sAnyval* out = nullptr;
  {
    const ts::access::GateScope scope(&gate);
    ASSERT_EQ(adapter->Eval(&ctx, 0, nullptr, &out), S_OK);
  }
  EXPECT_EQ(out == nullptr ? Err : out->type, Err) << "nothing read without consent";
  EXPECT_EQ(gate.asked, std::vector<std::string>{"connect to the data source \"tsdata\""});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Not allowed: connect to the data source \"tsdata\"");
}

TEST_F(OdbcControl, PasswordIsUsedButNeverSaved) {
  ctrl->user = "reader";
  ctrl->password = "secret";
  ctrl->use_condition = true;
  ctrl->condition = "id > 1";
  const auto props = saved();
  std::vector<std::string> names;
  for (const auto& [name, value] : props) {
    names.push_back(name);
    if (name == "_CLWOdbcIOCtrlPSWD") {
      EXPECT_EQ(value, "");
    }
    EXPECT_EQ(value.find("secret"), std::string::npos) << name;
  }
  const std::vector<std::string> order = {
      "LWOleControl_Version", "LWOleControl_Style", "LWOleControl_Style",
      "LWOleControl_InputNum", "LWOleControl_OutputNum", "SkipBytes", "_CLWOdbcIOCtrlDSN",
      "_CLWOdbcIOCtrlUID", "_CLWOdbcIOCtrlPSWD", "_CLWOdbcIOCtrlCStr",
      "_CLWOdbcIOCtrlTableName", "_CLWOdbcIOCtrlUseSQLQuery", "_CLWOdbcIOCtrlLabelCols",
      "_CLWOdbcIOCtrlSQLQuery", "_CLWOdbcIOCtrlFieldcount", "_CLWOdbcIOCtrlFld0",
      "_CLWOdbcIOCtrlFld1", "_CLWOdbcIOCtrlFld2"};
  EXPECT_EQ(names, order);

  // An older worksheet's password is read and used, and not written back.
  CPropExchange older(false, 1u << 16);
  std::string dsn = "tsdata", pw = "old secret", table = "empty", count = "5", f0 = "a";
  older.PX_String("_CLWOdbcIOCtrlDSN", dsn);
  older.PX_String("_CLWOdbcIOCtrlPSWD", pw);
  older.PX_String("_CLWOdbcIOCtrlTableName", table);
  older.PX_String("_CLWOdbcIOCtrlFieldcount", count);  // more than the names stored
  older.PX_String("_CLWOdbcIOCtrlFld0", f0);
  const auto body = older.Save();
  std::vector<uint8_t> bytes = {static_cast<uint8_t>(body.size()), 0, 0, 0};
  bytes.insert(bytes.end(), body.begin(), body.end());
  ts::ComPtr<IStream> s;
  ASSERT_EQ(ts::create_memory_stream(bytes, &s), S_OK);
  ASSERT_EQ(ctrl->Load(s.Get()), S_OK);
  EXPECT_EQ(ctrl->password, "old secret");
  EXPECT_EQ(ctrl->table, "empty");
  std::vector<std::string> fields;
  EXPECT_EQ(ctrl->CopyFields(fields), 1);
  for (const auto& [name, value] : saved()) {
    if (name == "_CLWOdbcIOCtrlPSWD") {
      EXPECT_EQ(value, "");
    }
  }
}

TEST_F(OdbcControl, OutputsTakesOnlyZeroOrOne) {
  const struct {
    int32_t write;
    int32_t ports;
  } cases[] = {{2, 1}, {-1, 1}, {0, 0}, {1, 1}};
  for (const auto& c : cases) {
    ctrl->SetOutputs(c.write);
    int32_t in = -1, out = -1;
    ASSERT_EQ(ctrl->GetPortCounts(&in, &out), S_OK);
    EXPECT_EQ(in, 0);
    EXPECT_EQ(out, c.ports) << c.write;
    EXPECT_EQ(ctrl->GetOutputs(), 0);
  }
  EXPECT_EQ(ctrl->IsStepEnabled(), S_OK);
  // Writing Inputs changes nothing but marks the control modified; saving clears the mark.
  saved();
  EXPECT_EQ(ctrl->IsDirty(), S_FALSE);
  ctrl->SetInputs(3);
  EXPECT_EQ(ctrl->GetInputs(), 0);
  EXPECT_EQ(ctrl->IsDirty(), S_OK);
}

TEST_F(OdbcControl, FieldOrderFollowsTheChosenSet) {
  ctrl->SetChosen({"a", "d", "b"});
  std::vector<std::string> order = {"b", "a", "c"};
  EXPECT_EQ(ctrl->ReconcileFieldOrder(order), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "d"}));
}

TEST_F(OdbcControl, AStopCancelsTheQueryUntilTheNextStart) {
  ASSERT_EQ(object->SetState(0), S_OK);
  ASSERT_EQ(object->SetState(2), S_OK);  // the stop cancels
  EXPECT_EQ(object->Step(1), S_OK);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "The query was cancelled.");
  // A new run reads again.
  ASSERT_EQ(adapter->Initialize(object.Get()), S_OK);
  sAnyval* out = nullptr;
  ASSERT_EQ(adapter->Eval(&ctx, 0, nullptr, &out), S_OK);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->type, Mat) << error_text(out);
}

}  // namespace
