// The scripted control in data-flow execution: data views of the inputs and outputs, a step
// that fails, the context-menu port commands, its saved state, and export as a user component
// that is registered and loaded again.
#include <filesystem>
#include <fstream>

#include "compbase/data_value.h"
#include "lwfc/exec_interfaces.h"
#include "platform/registry.h"
#include "platform/stream.h"
#include "script_fixture.h"
#include "testsupport/exec_fakes.h"
#include "testsupport/value_makers.h"
#include "testsupport/window_services.h"
#include "tsmfile/registration.h"
#include "tsmfile/tsm_file.h"
#include "tsscript/script_dialogs.h"
#include "tsscript/script_record.h"
#include "tsscript/script_wizard_model.h"
#include "values/views.h"

namespace {

using tsscript::CTSScriptCtrl;

using FlowContainer = ts::testing::RecordingContainer;

using FlowSlot = ts::testing::DataSlot;

class ScriptFlow : public ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    ASSERT_TRUE(factory.Init());
  }
  ts::ComPtr<ILWDataType> matrix(int rows, int cols, std::vector<double> values) {
    CLWDataValue v;
    EXPECT_TRUE(factory.CreateRealMatrix(&v, rows, cols));
    double* p = v.Lock();
    for (size_t i = 0; i < values.size(); ++i) p[i] = values[i];
    v.Unlock();
    ts::ComPtr<ILWDataType> out;
    out.Attach(v.Detach());
    return out;
  }
  // rows, columns, then the real elements column by column (and the imaginary ones).
  static std::vector<double> contents(ILWDataType* data) {
    if (data == nullptr) return {};
    CLWDataValue v;
    v.Attach(data);
    std::vector<double> out{static_cast<double>(v.Rows()), static_cast<double>(v.Columns())};
    const size_t n = static_cast<size_t>(v.Rows() * v.Columns());
    const double* p = v.Lock();
    out.insert(out.end(), p, p + n);
    v.Unlock();
    if (v.IsComplex()) {
      const double* q = v.LockImaginary();
      out.insert(out.end(), q, q + n);
      v.UnlockImaginary();
    }
    return out;
  }
  ts::ComPtr<ILWObjectExec> exec_of(ITsxComponent2* c) {
    ts::ComPtr<ILWObjectExec> e;
    EXPECT_EQ(c->QueryInterface(ILWObjectExec::iid, reinterpret_cast<void**>(&e)), S_OK);
    return e;
  }
  CLWDataFactory factory;
};

TEST_F(ScriptFlow, AStepShowsTheInputsAndSendsWhatTheOutputsHold) {
  CTSScriptCtrl* ctrl = nullptr;
  auto c = make(
      "function ObjEvent_Exec(i, o) {\n"
      "  var a = i.Item(0).Value, b = i.Item(1).Value;\n"
      "  o.Item(0).SetValueAt(2, 3, a[1][2] + b);\n"
      "  o.Item(1).Value = [i.Count, o.Count, i.Item(0).Rows, i.Item(0).Cols, i.Item(0).IsDimensionless() ? 1 : 0];\n"
      "  o.Item(2).IValue = 5;\n"
      "}\n",
      2, 4, &ctrl);
  auto exec = exec_of(c.Get());
  FlowContainer container;
  ctrl->SetExecContainer(&container);
  FlowSlot in0, in1, out0, out1, out2, out3;
  out0.output = out1.output = out2.output = out3.output = true;
  in0.held = matrix(2, 3, {1, 2, 3, 4, 5, 6});
  in1.held = matrix(1, 1, {0.5});
  ASSERT_EQ(exec->SetInputQueue(0, &in0), S_OK);
  ASSERT_EQ(exec->SetInputQueue(1, &in1), S_OK);
  ASSERT_EQ(exec->SetOutputQueue(0, &out0), S_OK);
  ASSERT_EQ(exec->SetOutputQueue(1, &out1), S_OK);
  ASSERT_EQ(exec->SetOutputQueue(2, &out2), S_OK);
  // An output port without a queue: the step is never enabled.
  ASSERT_EQ(exec->SetState(0), S_OK);
  EXPECT_EQ(exec->IsStepEnabled(), S_FALSE);
  ASSERT_EQ(exec->SetOutputQueue(3, &out3), S_OK);
  EXPECT_EQ(exec->IsStepEnabled(), S_OK);
  ASSERT_EQ(exec->Step(7), S_OK);
  EXPECT_EQ(container.log, "complete:7;");
  EXPECT_EQ(contents(out0.held.Get()), (std::vector<double>{3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6.5}));
  EXPECT_EQ(contents(out1.held.Get()), (std::vector<double>{5, 1, 2, 4, 2, 3, 1}));
  EXPECT_EQ(contents(out2.held.Get()), (std::vector<double>{1, 1, 0, 5}));
  EXPECT_FALSE(out3.held);  // an output left empty sends nothing
  exec->SetState(2);
  ctrl->SetExecContainer(nullptr);
}

TEST_F(ScriptFlow, ViewErrorsStopTheRunWithoutSendingAndTheNextStartIsFresh) {
  struct Case {
    const char* write;
    const char* report;
  };
  const Case cases[] = {
      {"o.Item(0).Value = [[[1]]]", "Too many dimensions"},
      {"o.Item(0).Value = [[1, 2], [3, 4]]; o.Item(0).IValue = 5", "Dimension mismatch"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.write);
    CTSScriptCtrl* ctrl = nullptr;
    auto c = make(std::string("var n = 0;\nfunction ObjEvent_Exec(i, o) { n++; if (n == 2) { ") + k.write +
                      "; } o.Item(0).Value = n; }",
                  0, 1, &ctrl);
    auto exec = exec_of(c.Get());
    FlowContainer container;
    ctrl->SetExecContainer(&container);
    FlowSlot out;
    out.output = true;
    exec->SetOutputQueue(0, &out);
    ASSERT_EQ(exec->SetState(0), S_OK);
    exec->Step(1);
    EXPECT_EQ(contents(out.held.Get()), (std::vector<double>{1, 1, 1}));
    out.held.Reset();
    exec->Step(2);
    EXPECT_EQ(container.log, "complete:1;request:2;");
    EXPECT_FALSE(out.held);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find(k.report), std::string::npos) << messages.back();
    exec->Step(3);  // stopped: only asks to stop again
    EXPECT_EQ(container.log, "complete:1;request:2;request:2;");
    exec->SetState(2);
    // A new run starts a fresh engine: the counter starts again.
    ASSERT_EQ(exec->SetState(0), S_OK);
    exec->Step(4);
    EXPECT_EQ(contents(out.held.Get()), (std::vector<double>{1, 1, 1}));
    exec->SetState(2);
    ctrl->SetExecContainer(nullptr);
  }
}

TEST_F(ScriptFlow, PortCommandsKeepTheirBoundsAndTheStyle) {
  CTSScriptCtrl* ctrl = nullptr;
  auto c = make("", 0, 0, &ctrl);
  EXPECT_EQ(ctrl->style(), 8);
  for (int i = 0; i < 5; ++i) ctrl->RunCommand(tsscript::kScriptPorts.add_input);
  EXPECT_EQ(ctrl->inputs(), 4);
  EXPECT_FALSE(ctrl->CommandEnabled(tsscript::kScriptPorts.add_input));
  EXPECT_EQ(ctrl->style(), 0);
  for (int i = 0; i < 4; ++i) ctrl->RunCommand(tsscript::kScriptPorts.remove_input);
  EXPECT_EQ(ctrl->inputs(), 0);
  EXPECT_EQ(ctrl->style(), 8);
  EXPECT_FALSE(ctrl->CommandEnabled(tsscript::kScriptPorts.remove_output));
  ctrl->RunCommand(tsscript::kScriptPorts.add_output);
  EXPECT_EQ(ctrl->outputs(), 1);
}

TEST_F(ScriptFlow, TheScriptEnginePortsAndNameAreSavedAndLoaded) {
  CTSScriptCtrl* ctrl = nullptr;
  auto c = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = 42; }", 1, 2, &ctrl);
  ts::ComPtr<IPersistStream> persist;
  ASSERT_EQ(c->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist)), S_OK);
  ts::ComPtr<IStream> s;
  ASSERT_EQ(ts::create_memory_stream(&s), S_OK);
  ASSERT_EQ(persist->Save(s.Get(), 1), S_OK);

  void* object = nullptr;
  ASSERT_EQ(ts::create_object(tsscript::kTSScriptClass.prog_id, IPersistStream::iid, &object), S_OK);
  ts::ComPtr<IPersistStream> other;
  other.Attach(static_cast<IPersistStream*>(object));
  ts::ComPtr<IStream> back;
  ASSERT_EQ(ts::create_memory_stream(ts::stream_bytes(s.Get()), &back), S_OK);
  ASSERT_EQ(other->Load(back.Get()), S_OK);
  ts::ComPtr<ITsxComponent2> loaded;
  ASSERT_EQ(other->QueryInterface(ITsxComponent2::iid, reinterpret_cast<void**>(&loaded)), S_OK);
  auto* again = static_cast<CTSScriptCtrl*>(loaded.Get());
  EXPECT_EQ(again->object_item().name(), "Obj");
  EXPECT_EQ(again->object_item().script(), ctrl->object_item().script());
  EXPECT_EQ(again->instance().engine_class, tsscript::CLSID_JScript);
  EXPECT_EQ(again->inputs(), 1);
  EXPECT_EQ(again->outputs(), 2);
  EXPECT_EQ(again->style(), 0);
}

TEST_F(ScriptFlow, ExportWritesARegisteredFileThatAUserComponentLoads) {
  const std::filesystem::path dir = std::filesystem::path(home.path()) / "export";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "Doubler.tsm").string();
  CTSScriptCtrl* ctrl = nullptr;
  const std::string script = "function ObjEvent_Exec(i, o) { o.Item(0).Value = 2 * i.Item(0).Value; }";
  auto c = make(script, 1, 1, &ctrl);
  std::string why;
  ASSERT_TRUE(ctrl->ExportComponent("Doubler", path, "pw", why)) << why;
  // The exporting control keeps its plain script and password.
  EXPECT_EQ(ctrl->object_item().script(), script);
  EXPECT_EQ(ctrl->object_item().password(), "pw");
  EXPECT_FALSE(ctrl->object_item().scrambled());

  CTSMFile head;
  ASSERT_TRUE(head.read_file(path, why)) << why;
  EXPECT_EQ(head.name, "Doubler");
  EXPECT_EQ(head.third, tsscript::CLSID_JScript);
  EXPECT_EQ(head.first_integer, 1);
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  tsscript::UserComponentFile file;
  ASSERT_TRUE(file.load(bytes, why)) << why;
  EXPECT_EQ(file.item.scrambled, 1);
  EXPECT_NE(file.item.script, script);
  EXPECT_NE(file.item.password, "pw");
  EXPECT_EQ(file.image.size(), 0u);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "Tessary.Doubler\\CLSID", "", ""), ts::format_guid(head.clsid));
  std::string registered;
  ASSERT_TRUE(tsmfile::find_component_file(head.clsid, registered));
  EXPECT_EQ(std::filesystem::path(registered), std::filesystem::path(path));

  // Exporting the name again keeps its class id; no password stores the script plain.
  ASSERT_TRUE(ctrl->ExportComponent("Doubler", path, "", why)) << why;
  CTSMFile again;
  ASSERT_TRUE(again.read_file(path, why));
  EXPECT_EQ(again.clsid, head.clsid);

  // A user component made from the class: the script runs as exported.
  ASSERT_TRUE(ctrl->ExportComponent("Doubler", path, "pw", why)) << why;
  tsscript::CTSScriptCtrl* user_ctrl = nullptr;
  auto user = make("", 0, 0, &user_ctrl, tsscript::kTSUserCompClass.prog_id);
  auto* user_comp = static_cast<tsscript::CTSUserComp*>(user_ctrl);
  ASSERT_TRUE(user_comp->LoadFromClass(head.clsid, why)) << why;
  EXPECT_EQ(user_comp->object_item().script(), script);
  EXPECT_EQ(user_comp->object_item().password(), "pw");
  EXPECT_EQ(user_comp->component_class, head.clsid);
  ts::ComPtr<ITsxComponent2> eval_user = user;
  sAnyval* pair[1] = {reinterpret_cast<sAnyval*>(aPair::mk(gc, ts::testing::num(gc, 21), nullptr))};
  sAnyval* out = nullptr;
  ASSERT_EQ(eval_user->EvalUnwrapped(&ctx, 1, pair, &out), S_OK);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(out->type, Num);
  EXPECT_EQ(reinterpret_cast<sComplex*>(out)->data.rp, 42);

  // Its saved state holds the script scrambled and loads back plain.
  ts::ComPtr<IPersistStream> persist;
  ASSERT_EQ(user->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist)), S_OK);
  ts::ComPtr<IStream> s;
  ASSERT_EQ(ts::create_memory_stream(&s), S_OK);
  ASSERT_EQ(persist->Save(s.Get(), 1), S_OK);
  const std::vector<uint8_t> saved = ts::stream_bytes(s.Get());
  EXPECT_EQ(std::search(saved.begin(), saved.end(), script.begin(), script.end()), saved.end());
  EXPECT_EQ(user_comp->object_item().script(), script);
  tsscript::CTSScriptCtrl* reloaded_ctrl = nullptr;
  auto reloaded = make("", 0, 0, &reloaded_ctrl, tsscript::kTSUserCompClass.prog_id);
  ts::ComPtr<IPersistStream> reload_persist;
  ASSERT_EQ(reloaded->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&reload_persist)), S_OK);
  ts::ComPtr<IStream> back;
  ASSERT_EQ(ts::create_memory_stream(saved, &back), S_OK);
  ASSERT_EQ(reload_persist->Load(back.Get()), S_OK);
  EXPECT_EQ(reloaded_ctrl->object_item().script(), script);
  EXPECT_EQ(static_cast<tsscript::CTSUserComp*>(reloaded_ctrl)->component_class, head.clsid);

  // The protected commands ask for the password.
  int asked = 0;
  int exported = 0;
  tsscript::ScriptDialogs dialogs;
  dialogs.check_password = [&](const std::string& pw) {
    ++asked;
    return pw == "wrong";
  };
  dialogs.export_component = [&](tsscript::ExportWizardModel&) {
    ++exported;
    return false;
  };
  const auto site = ts::make_com<ts::testing::ServiceSite>();
  site->offer(dialogs);
  ASSERT_EQ(user_ctrl->SetContainerSite(site.Get()), S_OK);
  user_ctrl->RunCommand(tsscript::CMD_EXPORT);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(exported, 0);

  // A class without a registered file cannot be loaded.
  EXPECT_FALSE(user_comp->LoadFromClass(ts::make_guid("00000000-0000-0000-0000-000000000001"), why));
}

}  // namespace

namespace {

TEST_F(ScriptFlow, AnErrorInExecExFallsBackToExecOnceAndStopsTheNextStep) {
  CTSScriptCtrl* ctrl = nullptr;
  auto c = make(
      "var n = 0;\n"
      "function ObjEvent_ExecEx(i, o, env) { n++; o.Item(0).Value = n; if (n == 1) missing(); }\n",
      0, 1, &ctrl);
  auto exec = exec_of(c.Get());
  FlowContainer container;
  ctrl->SetExecContainer(&container);
  FlowSlot out;
  out.output = true;
  exec->SetOutputQueue(0, &out);
  ASSERT_EQ(exec->SetState(0), S_OK);
  // The failed ExecEx is shown; without an Exec handler the step completes with the output.
  exec->Step(1);
  EXPECT_EQ(container.log, "complete:1;");
  EXPECT_EQ(contents(out.held.Get()), (std::vector<double>{1, 1, 1}));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back().rfind("ReferenceError", 0), 0u);
  out.held.Reset();
  // The engine still reports the error: the next step that runs through stops the run.
  exec->Step(2);
  EXPECT_EQ(container.log, "complete:1;request:2;");
  EXPECT_FALSE(out.held);
  exec->SetState(2);
  ctrl->SetExecContainer(nullptr);
}

TEST_F(ScriptFlow, TheItemsMembersAreGlobal) {
  CTSScriptCtrl* ctrl = nullptr;
  auto c = make(
      "function ObjEvent_Exec(i, o) {\n"
      "  WindowEvents = true; Recalculate(); Recalculate();\n"
      "  o.Item(0).Value = [ClientWidth, ClientHeight, ObjEvent.WindowEvents ? 1 : 0];\n"
      "}\n",
      0, 1, &ctrl);
  auto exec = exec_of(c.Get());
  FlowContainer container;
  ctrl->SetExecContainer(&container);
  FlowSlot out;
  out.output = true;
  exec->SetOutputQueue(0, &out);
  ASSERT_EQ(exec->SetState(0), S_OK);
  exec->Step(1);
  EXPECT_EQ(contents(out.held.Get()), (std::vector<double>{3, 1, 0, 0, 1}));
  EXPECT_EQ(ctrl->recalculations(), 2);
  EXPECT_TRUE(ctrl->object_item().WindowEvents());
  exec->SetState(2);
  ctrl->SetExecContainer(nullptr);
}

}  // namespace

namespace {

// A state of generation 1.0 sets the style from the inputs, whatever style it stored.
TEST_F(ScriptFlow, AVersionOneStateTakesItsStyleFromTheInputs) {
  for (int32_t inputs : {0, 2}) {
    CPropExchange px(false, 0x10000);
    int32_t version = 1, style = inputs == 0 ? 0 : 8, outputs = 1, skip = 0;
    px.PX_Long("LWOleControl_Version", version);
    px.PX_Long("LWOleControl_Style", style);
    px.PX_Long("LWOleControl_Style", style);
    px.PX_Long("LWOleControl_InputNum", inputs);
    px.PX_Long("LWOleControl_OutputNum", outputs);
    px.PX_Long("SkipBytes", skip);
    const std::vector<uint8_t> body = px.Save();
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(body.size()), static_cast<uint8_t>(body.size() >> 8), 0, 0};
    bytes.insert(bytes.end(), body.begin(), body.end());
    CTSScriptCtrl* ctrl = nullptr;
    auto c = make("", 1, 1, &ctrl);
    ts::ComPtr<IPersistStream> persist;
    ASSERT_EQ(c->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist)), S_OK);
    ts::ComPtr<IStream> s;
    ASSERT_EQ(ts::create_memory_stream(bytes, &s), S_OK);
    ASSERT_EQ(persist->Load(s.Get()), S_OK);
    EXPECT_EQ(ctrl->inputs(), inputs);
    EXPECT_EQ(ctrl->style(), inputs == 0 ? 8 : 0) << inputs;
  }
}

}  // namespace
