// The models of the scripted object's dialogs: the wizard's pages and what it sets up, the
// export wizard's name, path and passwords, and the script page whose edits wait for Apply.
#include <filesystem>

#include "controlbase/property_sheet_model.h"
#include "platform/registry.h"
#include "script_fixture.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"
#include "testsupport/window_services.h"
#include "tsscript/script_dialogs.h"
#include "tsscript/script_wizard_model.h"

namespace {

using tsscript::ScriptWizardModel;

void add_class(const std::string& prog_id, const std::string& clsid, const std::string& display,
               std::initializer_list<const char*> markers) {
  ts::reg_set_string(HKEY_CLASSES_ROOT, prog_id + "\\CLSID", "", clsid);
  ts::reg_set_string(HKEY_CLASSES_ROOT, "CLSID\\" + clsid, "", display);
  for (const char* m : markers) ts::reg_set_string(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\" + m, "", "");
}

TEST(ScriptWizardPages, TheBuddyListHoldsInsertableClassesOncePerName) {
  ts::testing::ScopedHome empty;
  add_class("Sample.Chart", "{00000000-0000-0000-0000-00000000000A}", "Sample Chart", {"Insertable", "InprocServer32"});
  add_class("Sample.Grid", "{00000000-0000-0000-0000-00000000000B}", "Sample Grid", {"Control", "LocalServer32"});
  add_class("Own.Component", "{00000000-0000-0000-0000-00000000000C}", "Own Component",
            {"Insertable", "TsxControl", "InprocServer32"});
  add_class("No.Server", "{00000000-0000-0000-0000-00000000000D}", "No Server", {"Insertable"});
  add_class("Plain.Class", "{00000000-0000-0000-0000-00000000000E}", "Plain Class", {"InprocServer32"});
  add_class("Blank.Name", "{00000000-0000-0000-0000-00000000000F}", "   ", {"Insertable", "InprocServer32"});
  add_class("Sample.Chart.2", "{00000000-0000-0000-0000-000000000010}", "Sample Chart", {"Insertable", "InprocServer32"});
  std::vector<std::string> shown;
  for (const auto& e : tsscript::list_insertable_classes()) shown.push_back(e.display);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"Sample Chart", "Sample Grid"}));
  ASSERT_EQ(tsscript::list_script_engines().size(), 1u);
  EXPECT_EQ(tsscript::list_script_engines()[0].display, "JScript");
}

TEST(ScriptWizardPages, PagesAskForWhatTheyNeedAndFinishRecordsIt) {
  ts::testing::ScopedHome empty;
  ScriptWizardModel m;
  EXPECT_EQ(m.selected_class, -1);
  EXPECT_TRUE(m.page1_next_enabled());  // the list is chosen
  m.file_choice = true;
  EXPECT_FALSE(m.list_visible());
  EXPECT_FALSE(m.page1_next_enabled());
  m.path = "/data/chart.dat";
  m.file_check = true;
  EXPECT_TRUE(m.page1_next_enabled());

  struct Case {
    int32_t inputs, outputs;
    size_t name_length;
    bool valid;
  };
  for (const Case& c : {Case{0, 0, 0, true}, Case{4, 4, 210, true}, Case{5, 1, 9, false}, Case{1, -1, 9, false},
                        Case{1, 1, 211, false}}) {
    m.inputs = c.inputs;
    m.outputs = c.outputs;
    m.object_name = std::string(c.name_length, 'n');
    std::string why;
    EXPECT_EQ(m.page3_valid(why), c.valid) << c.inputs << " " << c.outputs << " " << c.name_length;
    tsscript::ScriptWizardResult r;
    EXPECT_EQ(m.finish(r, why), c.valid);
  }
  m.inputs = 2;
  m.outputs = 1;
  m.object_name = "Calc";
  tsscript::ScriptWizardResult r;
  std::string why;
  ASSERT_TRUE(m.finish(r, why));
  EXPECT_EQ(r.buddy_name, "/data/chart.dat");
  EXPECT_EQ(r.buddy_flags, 1u);
  EXPECT_EQ(r.engine, tsscript::CLSID_JScript);
  EXPECT_NE(r.script.find("function CalcEvent_Exec(inputs, outputs)"), std::string::npos);
  EXPECT_EQ(r.script.find("%1"), std::string::npos);

  m.file_choice = false;
  m.set_classes({{"Sample Chart", "{00000000-0000-0000-0000-00000000000A}"}});
  m.selected_class = 0;
  m.file_check = false;
  ASSERT_TRUE(m.finish(r, why));
  EXPECT_EQ(r.buddy_class, ts::make_guid("00000000-0000-0000-0000-00000000000A"));
  EXPECT_EQ(r.buddy_flags, 8u);
  EXPECT_EQ(r.buddy_name, "");
  EXPECT_EQ(tsscript::script_skeleton(tsscript::CLSID_VBScript, "x"), "");
}

TEST(ExportWizardPages, ANameFillsThePathAndThePasswordsMustAgree) {
  tsscript::ExportWizardModel m;
  EXPECT_FALSE(m.next_enabled());
  m.name = "Doubler";
  m.name_done();
  EXPECT_EQ(std::filesystem::path(m.path), std::filesystem::current_path() / "Doubler.tsm");
  EXPECT_TRUE(m.next_enabled());
  m.path = "/elsewhere/x.tsm";
  m.name_done();
  EXPECT_EQ(m.path, "/elsewhere/x.tsm");
  m.path = "y.tsm";
  m.path_changed();
  EXPECT_EQ(std::filesystem::path(m.path), std::filesystem::current_path() / "y.tsm");
  std::string why;
  m.password = "a";
  m.confirmation = "b";
  EXPECT_FALSE(m.finish(why));
  EXPECT_EQ(why, tsscript::TEXT_PASSWORDS_DIFFER);
  m.confirmation = "a";
  EXPECT_TRUE(m.finish(why));
  m.password.clear();
  m.confirmation.clear();
  EXPECT_TRUE(m.finish(why));  // no password
}

class ScriptDialogs : public ScriptFixture {
 protected:
  std::string eval_text(ITsxComponent2* c, double x) {
    sAnyval* pair[1] = {reinterpret_cast<sAnyval*>(aPair::mk(gc, ts::testing::num(gc, x), nullptr))};
    sAnyval* out = nullptr;
    EXPECT_EQ(c->EvalUnwrapped(&ctx, 1, pair, &out), S_OK);
    return ts::testing::show(out);
  }
};

TEST_F(ScriptDialogs, TheScriptPageKeepsEditsUntilApplied) {
  tsscript::CTSScriptCtrl* ctrl = nullptr;
  auto c = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = 1; }", 1, 1, &ctrl);
  EXPECT_EQ(eval_text(c.Get(), 0), "1");
  PropertySheetModel sheet({ts::ComPtr<IUnknown>(static_cast<IUnknown*>(static_cast<ITsxComponent*>(c.Get())))});
  ASSERT_TRUE(sheet.load());
  ASSERT_EQ(sheet.pages().size(), 1u);
  EXPECT_EQ(sheet.value(0, 0), "1");
  EXPECT_EQ(sheet.value(0, 2), "Obj");
  sheet.set_value(0, 3, "function CalcEvent_Exec(i, o) { o.Item(0).Value = 2; }");
  sheet.set_value(0, 2, "Calc");
  EXPECT_EQ(ctrl->object_item().name(), "Obj");  // nothing changes before Apply
  EXPECT_EQ(eval_text(c.Get(), 0), "1");
  sheet.set_value(0, 1, "5");
  std::string error;
  EXPECT_FALSE(sheet.apply(&error));
  EXPECT_EQ(error, "Number of outputs");
  EXPECT_EQ(ctrl->object_item().name(), "Obj");
  sheet.set_value(0, 1, "2");
  ASSERT_TRUE(sheet.apply(&error)) << error;
  EXPECT_EQ(ctrl->outputs(), 2);
  EXPECT_EQ(ctrl->object_item().name(), "Calc");
  EXPECT_EQ(eval_text(c.Get(), 0), "[2 x 1]");
}

TEST_F(ScriptDialogs, TheWizardSetsUpANewControlThatRuns) {
  void* object = nullptr;
  ASSERT_EQ(ts::create_object(tsscript::kTSScriptWizardClass.prog_id, ILWWizard::iid, &object), S_OK);
  ts::ComPtr<ILWWizard> wizard;
  wizard.Attach(static_cast<ILWWizard*>(object));
  CLSID made{};
  // No window layer (or a cancelled sheet): cancelled.
  EXPECT_EQ(wizard->InvokeWizard(0, &made), S_FALSE);
  tsscript::ScriptDialogs dialogs;
  dialogs.wizard = [](ScriptWizardModel& m) {
    m.inputs = 1;
    m.outputs = 1;
    m.object_name = "Calc";
    return true;
  };
  ts::testing::lend_to_wizard(wizard.Get(), dialogs);
  EXPECT_EQ(wizard->InvokeWizard(0, &made), S_OK);
  EXPECT_EQ(made, tsscript::kTSScriptClass.clsid);
  tsscript::CTSScriptCtrl* ctrl = nullptr;
  auto c = make("", 0, 0, &ctrl);
  ts::ComPtr<ILWObject> lw;
  ASSERT_EQ(c->QueryInterface(ILWObject::iid, reinterpret_cast<void**>(&lw)), S_OK);
  ASSERT_EQ(wizard->PreInitObject(lw.Get()), S_OK);
  EXPECT_EQ(ctrl->inputs(), 1);
  EXPECT_EQ(ctrl->style(), 0);
  EXPECT_EQ(ctrl->object_item().name(), "Calc");
  // The skeleton passes each input to its output.
  EXPECT_EQ(eval_text(c.Get(), 4.5), "4.5");
}

}  // namespace

namespace {

TEST_F(ScriptDialogs, TheEditCommandAppliesTheEditorsText) {
  tsscript::CTSScriptCtrl* ctrl = nullptr;
  auto c = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = 1; }", 1, 1, &ctrl);
  EXPECT_EQ(eval_text(c.Get(), 0), "1");
  ctrl->RunCommand(tsscript::CMD_EDIT_SCRIPT);  // no editor: nothing happens
  bool armed_while_open = true;
  tsscript::ScriptDialogs dialogs;
  dialogs.edit_script = [&](std::string& text, const std::function<void(const std::string&)>&) {
    armed_while_open = ctrl->click_armed();
    EXPECT_EQ(text.find("Value = 1"), text.find("Value"));
    text = "function ObjEvent_Exec(i, o) { o.Item(0).Value = 3; }";
    return true;
  };
  const auto site = ts::make_com<ts::testing::ServiceSite>();
  site->offer(dialogs);
  ASSERT_EQ(ctrl->SetContainerSite(site.Get()), S_OK);
  ctrl->RunCommand(tsscript::CMD_EDIT_SCRIPT);
  EXPECT_FALSE(armed_while_open);
  EXPECT_TRUE(ctrl->click_armed());
  EXPECT_EQ(eval_text(c.Get(), 0), "3");
}

}  // namespace
