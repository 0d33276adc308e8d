// The script component without running scripts: the absent program and the missing consent
// (the worksheet keeps working: one message, empty steps, no process), the face, the context
// menu, the step rule, saved settings, the property pages and the wizard.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "graph_ctrl.h"
#include "statistics_pages.h"
#include "stats_fixture.h"
#include "testsupport/scoped_env.h"
#include "testsupport/window_services.h"

namespace {

using namespace statslink;
using namespace statslink::testing;

class ScriptComponent : public StatsTest {};

// The script wizard run once, its page answered `finish`: whether each page shown was the error
// page, and what the wizard answered in `made`.
std::vector<bool> wizard_pages(bool finish, HRESULT* made = nullptr) {
  std::vector<bool> shown;
  StatisticsDialogs dialogs;
  dialogs.wizard = [&](ScriptWizardPageModel& page) {
    shown.push_back(page.error_page);
    return finish;
  };
  ts::ComPtr<CQmintScriptWizard> wizard(new CQmintScriptWizard);
  ts::testing::lend_to_wizard(static_cast<ILWWizard*>(wizard.Get()), dialogs);
  CLSID clsid{};
  const HRESULT answer = wizard->InvokeWizard(0, &clsid);
  if (made != nullptr) *made = answer;
  return shown;
}

TEST_F(ScriptComponent, WithoutTheProgramOneMessageThenEmptySteps) {
  const ts::testing::ScopedEnv no_path("PATH", "/nonexistent-folder");
  reset_product_detection();
  EXPECT_EQ(DetectProduct(), kNoProduct);
  EXPECT_EQ(GetProductName(), "Unknown");
  auto ctrl = make_script();
  LogContainer container;
  Slot in, out;
  out.output = true;
  ctrl->SetInputQueue(0, &in);
  ctrl->SetOutputQueue(0, &out);
  ctrl->SetExecContainer(&container);
  ctrl->SetScript("out0 <- in0");
  ASSERT_EQ(ctrl->SetState(0), S_OK);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], FormatText(TEXT_NO_PRODUCT, {"Unknown"}));
  EXPECT_FALSE(ctrl->enabled());
  in.held = matrix(1, 1, {1});
  EXPECT_EQ(ctrl->Step(1), S_OK);
  EXPECT_EQ(ctrl->Step(2), S_OK);
  EXPECT_EQ(container.log, "complete:1;complete:2;");
  EXPECT_FALSE(out.held);
  // A second run says nothing more.
  ctrl->SetState(2);
  ctrl->SetState(0);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(app().session.running());
  // Nothing can start the program either.
  EXPECT_FALSE(QmintConnect());
  EXPECT_NE(app().last_error.find("\"Rscript\" cannot be found"), std::string::npos);
  // The wizard offers its error page and creates nothing.
  HRESULT made = S_OK;
  EXPECT_EQ(wizard_pages(true, &made), std::vector<bool>{true});
  EXPECT_NE(made, S_OK);
  ctrl->SetExecContainer(nullptr);
}

// The program installed while the worksheet is open (or a search path that now leads to it) is
// the product from then on; once found it stays so for the process.
TEST_F(ScriptComponent, AProgramInstalledLaterIsFoundWithoutStartingAgain) {
  char pattern[] = "/tmp/statslink-later-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string program = folder + "/Rscript";
  {
    const ts::testing::ScopedEnv path("PATH", folder.c_str());
    EXPECT_EQ(DetectProduct(), kNoProduct);
    EXPECT_EQ(wizard_pages(false), std::vector<bool>{true});
    { std::ofstream(program) << "#!/bin/sh\nexit 0\n"; }
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    EXPECT_EQ(DetectProduct(), kNamedProduct) << "the program installed meanwhile is not seen";
    EXPECT_EQ(GetProductName(), "R");
    EXPECT_EQ(wizard_pages(false), std::vector<bool>{false});
  }
  const ts::testing::ScopedEnv elsewhere("PATH", "/nonexistent-folder");
  EXPECT_EQ(DetectProduct(), kNamedProduct) << "a product once found stays found";
  std::remove(program.c_str());
  ::rmdir(folder.c_str());
}

TEST_F(ScriptComponent, WithoutConsentNoProgramStarts) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  allow_statistics_scripts(false);
  auto ctrl = make_script();
  LogContainer container;
  ctrl->SetExecContainer(&container);
  ASSERT_EQ(ctrl->SetState(0), S_OK);
  // The calculation hears why.
  EXPECT_NE(container.log.find("fatal:R scripts are not run: the setting \"AllowScripts\""), std::string::npos)
      << container.log;
  container.log.clear();
  EXPECT_EQ(ctrl->Step(1), S_OK);
  EXPECT_EQ(container.log, "complete:1;");
  EXPECT_FALSE(app().session.running());
  // Nor through the function directly.
  EXPECT_FALSE(ctrl->function().Execute("1"));
  EXPECT_FALSE(app().session.running());
  // Allowed at the next start, the component works again.
  allow_statistics_scripts(true);
  ctrl->SetState(2);
  ctrl->SetState(0);
  EXPECT_TRUE(messages.empty());
  ctrl->SetExecContainer(nullptr);
}

TEST_F(ScriptComponent, FaceText) {
  struct Case {
    bool show;
    const char* script;
    const char* result;
    const char* want;
  };
  const Case cases[] = {
      {false, "#label:Mean\\nof x\nmean(x)", "", "Mean\nof x"},
      {false, "#label:\nmean(x)", "", "Q-MINT Script"},
      {false, "#label:One line\r\nx", "", "One line"},
      {false, "y <- x", "", "Q-MINT Script:  \ny <- x"},
      {false, " #label:late", "", "Q-MINT Script:  \n #label:late"},
      {true, "y <- x", "[1] 3.5", "Q-MINT Result:  \n3.5"},
      {true, "y <- x", "a [1] b", "Q-MINT Result:  \na [1] b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CQmintScript::FaceTextFor(c.show, c.script, c.result), c.want) << c.script;
}

TEST_F(ScriptComponent, MenuCommandsPortsAndStyle) {
  auto ctrl = make_script();
  LogContainer container;  // running: commands are offered
  ctrl->SetExecContainer(&container);
  auto offered = [&](uint32_t id) {
    LWMenuItem item;
    item.id = id;
    ctrl->OnUpdateCommand(item);
    return item.enabled;
  };
  ctrl->OnCommand(kStatisticsPorts.remove_input);
  EXPECT_EQ(ctrl->GetInputCount(), 0);
  EXPECT_EQ(ctrl->style(), 8);
  EXPECT_FALSE(offered(kStatisticsPorts.remove_input));
  ctrl->OnCommand(kStatisticsPorts.add_input);
  EXPECT_EQ(ctrl->style(), 0);
  for (int i = 0; i < 7; ++i) ctrl->OnCommand(kStatisticsPorts.add_input);
  EXPECT_EQ(ctrl->GetInputCount(), 8);
  EXPECT_FALSE(offered(kStatisticsPorts.add_input));  // the menu stops at eight, the component's limit
  EXPECT_EQ(ctrl->function().GetNumInputs(), 8);
  ctrl->OnCommand(kShowResult);
  LWMenuItem show;
  show.id = kShowResult;
  ctrl->OnUpdateCommand(show);
  EXPECT_TRUE(show.checked);
  // Counts beyond eight are ignored.
  ctrl->SetOutputCount(9);
  EXPECT_EQ(ctrl->GetOutputCount(), 1);
  ctrl->SetExecContainer(nullptr);
  // Without a container (paused) only the result switch is offered.
  EXPECT_FALSE(offered(kEditScript));
  EXPECT_TRUE(offered(kShowResult));
}

TEST_F(ScriptComponent, StepRule) {
  auto ctrl = make_script();
  Slot in, out;
  out.output = true;
  // One input port, none connected: no step.
  EXPECT_EQ(ctrl->IsStepEnabled(), S_FALSE);
  ctrl->SetInputQueue(0, &in);
  EXPECT_EQ(ctrl->IsStepEnabled(), S_FALSE);  // connected, not ready
  in.held = matrix(1, 1, {1});
  EXPECT_EQ(ctrl->IsStepEnabled(), S_OK);
  ctrl->SetOutputQueue(0, &out);
  out.held = matrix(1, 1, {1});  // downstream has not taken the last value
  EXPECT_EQ(ctrl->IsStepEnabled(), S_FALSE);
  // No input ports: a connected output is enough.
  ctrl->SetInputCount(0);
  out.held.Reset();
  EXPECT_EQ(ctrl->IsStepEnabled(), S_OK);
}

TEST_F(ScriptComponent, SettingsAreSaved) {
  auto ctrl = make_script();
  ctrl->SetInputCount(3);
  ctrl->SetOutputCount(0);
  ctrl->SetScript("#label:kept\nz <- 1");
  ctrl->function().SetInputName(2, "w");
  ctrl->function().SetStaticVars("acc");
  ctrl->OnCommand(kShowResult);
  ts::ComPtr<IStream> s;
  ASSERT_EQ(ts::create_memory_stream(&s), S_OK);
  ASSERT_EQ(ctrl->Save(s.Get(), 1), S_OK);
  auto other = make_script();
  ts::ComPtr<IStream> back;
  ASSERT_EQ(ts::create_memory_stream(ts::stream_bytes(s.Get()), &back), S_OK);
  ASSERT_EQ(other->Load(back.Get()), S_OK);
  EXPECT_EQ(other->GetInputCount(), 3);
  EXPECT_EQ(other->function().GetNumInputs(), 3);
  EXPECT_EQ(other->GetOutputCount(), 0);
  EXPECT_EQ(other->function().GetScriptText(), "#label:kept\nz <- 1");
  EXPECT_EQ(other->function().GetInputName(2), "w");
  EXPECT_EQ(other->function().GetStaticVars(), "acc");
  EXPECT_TRUE(other->show_result());
  EXPECT_TRUE(other->function().IsDirty());
}

TEST_F(ScriptComponent, NamedPropertiesForTheHostsSheet) {
  auto ctrl = make_script();
  struct Case {
    const char* name;
    const char* value;
    HRESULT want;
  };
  const Case cases[] = {
      {"ScriptText", "y <- 2", S_OK}, {"Inputs", "2", S_OK},        {"Outputs", "9", E_INVALIDARG},
      {"InputName1", "b", S_OK},      {"OutputName7", "o7", S_OK},  {"InputName8", "x", E_INVALIDARG},
  };
  for (const Case& c : cases) {
    const HRESULT hr = ctrl->SetProperty(c.name, c.value);
    EXPECT_EQ(SUCCEEDED(hr), SUCCEEDED(c.want)) << c.name;
  }
  std::string v;
  ASSERT_EQ(ctrl->GetProperty("Inputs", &v), S_OK);
  EXPECT_EQ(v, "2");
  ASSERT_EQ(ctrl->GetProperty("InputName1", &v), S_OK);
  EXPECT_EQ(v, "b");
  ASSERT_EQ(ctrl->GetProperty("Outputs", &v), S_OK);
  EXPECT_EQ(v, "1");
  EXPECT_EQ(ctrl->function().GetOutputName(7), "o7");
}

TEST_F(ScriptComponent, ScriptPageCountsArePendingForTheNamesPages) {
  auto ctrl = make_script();
  ScriptPageModel script;
  script.Init(*ctrl);
  EXPECT_EQ(script.inputs, 1);
  ScriptNamesPageModel inputs(false), outputs(true);
  inputs.Init(*ctrl);
  using Enabled = std::array<bool, kScriptPortLimit>;
  EXPECT_EQ(inputs.enabled, (Enabled{true, false, false, false, false, false, false, false}));
  // Three inputs and all eight outputs on the script page, the names pages activated before OK.
  script.inputs = 3;
  script.outputs = 8;
  script.KillActive(*ctrl);
  inputs.Activate(*ctrl);
  outputs.Init(*ctrl);
  EXPECT_EQ(inputs.enabled, (Enabled{true, true, true, false, false, false, false, false}));
  EXPECT_EQ(outputs.enabled, (Enabled{true, true, true, true, true, true, true, true}));
  script.outputs = 9;  // outside the spin's range: counts as 1
  script.KillActive(*ctrl);
  outputs.Activate(*ctrl);
  EXPECT_EQ(outputs.enabled, (Enabled{true, false, false, false, false, false, false, false}));
  // Cancelled: the pending counts stay until a page's OK.
  EXPECT_EQ(ctrl->GetInputCount(), 1);
  inputs.Activate(*ctrl);
  EXPECT_TRUE(inputs.enabled[2]);
  inputs.names[1] = "weights";
  inputs.static_vars = "acc";
  inputs.Ok(*ctrl);
  EXPECT_EQ(ctrl->m_pendingCounts, 0);
  EXPECT_EQ(ctrl->function().GetInputName(1), "weights");
  EXPECT_EQ(ctrl->function().GetStaticVars(), "acc");
  inputs.Activate(*ctrl);
  EXPECT_FALSE(inputs.enabled[1]);  // the applied count again
  // OK on the script page applies text and counts.
  script.script = "y <- x";
  script.Ok(*ctrl);
  EXPECT_EQ(ctrl->GetInputCount(), 3);
  EXPECT_EQ(ctrl->GetOutputCount(), 1);
  EXPECT_EQ(ctrl->function().GetScriptText(), "y <- x");
  // Reset gives the default names.
  inputs.Reset(*ctrl);
  EXPECT_EQ(inputs.names[1], "in1");
  EXPECT_EQ(ctrl->function().GetInputName(1), "in1");
  EXPECT_EQ(SpinPosition(-1, 0, 4), 1);
  EXPECT_EQ(SpinPosition(0, 0, 4), 0);
}

TEST_F(ScriptComponent, WizardCreatesTheComponentWithThePagesSettings) {
  if (!have_r()) TS_SKIP_WITHOUT("Rscript");
  struct Case {
    bool finish;
    int inputs, outputs;
    HRESULT want;
    int made_inputs, made_outputs;
  };
  const Case cases[] = {
      {true, 1, 1, S_OK, 1, 1},   // the page as it stands
      {true, 3, 0, S_OK, 3, 0},
      {true, 9, 2, S_OK, 1, 2},   // outside the range: 1
      {false, 2, 2, S_FALSE, 0, 0},
  };
  for (const Case& c : cases) {
    StatisticsDialogs dialogs;
    dialogs.wizard = [&](ScriptWizardPageModel& page) {
      EXPECT_FALSE(page.error_page);
      EXPECT_EQ(page.inputs, 1);
      EXPECT_EQ(page.outputs, 1);
      page.inputs = c.inputs;
      page.outputs = c.outputs;
      page.script = "y <- 1";
      return c.finish;
    };
    ts::ComPtr<CQmintScriptWizard> wizard(new CQmintScriptWizard);
    ts::testing::lend_to_wizard(static_cast<ILWWizard*>(wizard.Get()), dialogs);
    CLSID clsid{};
    const HRESULT hr = wizard->InvokeWizard(0, &clsid);
    EXPECT_EQ(hr == S_OK, c.want == S_OK) << c.inputs;
    if (hr != S_OK) continue;
    EXPECT_EQ(clsid, kQmintScriptClass.clsid);
    auto ctrl = make_script();
    ASSERT_EQ(wizard->PreInitObject(static_cast<ILWObject*>(ctrl.Get())), S_OK);
    EXPECT_EQ(ctrl->GetInputCount(), c.made_inputs);
    EXPECT_EQ(ctrl->GetOutputCount(), c.made_outputs);
    EXPECT_EQ(ctrl->function().GetScriptText(), "y <- 1");
  }
}

}  // namespace

namespace {

using namespace statslink;
using namespace statslink::testing;

TEST_F(ScriptComponent, TheWindowLayersEditorEditsScriptAndPlotText) {
  std::vector<std::string> titles;
  bool keep = true;
  StatisticsDialogs dialogs;
  dialogs.edit_script = [&](const std::string& title, std::string& text) {
    titles.push_back(title);
    text += "\ny <- 1";
    return keep;
  };
  const auto site = ts::make_com<ts::testing::ServiceSite>();
  site->offer(dialogs);
  auto ctrl = make_script();
  ctrl->SetScript("x <- 0");
  // Not sited, the control has no editor.
  ctrl->OnCommand(kEditScript);
  EXPECT_EQ(ctrl->function().GetScriptText(), "x <- 0");
  ASSERT_EQ(ctrl->SetContainerSite(site.Get()), S_OK);
  ctrl->OnCommand(kEditScript);
  EXPECT_EQ(ctrl->function().GetScriptText(), "x <- 0\ny <- 1");
  keep = false;  // the editor discarded its text
  ctrl->OnCommand(kEditScript);
  EXPECT_EQ(ctrl->function().GetScriptText(), "x <- 0\ny <- 1");
  keep = true;
  ts::ComPtr<CQmintGraph> graph(new CQmintGraph);
  ASSERT_EQ(graph->SetContainerSite(site.Get()), S_OK);
  graph->OnCommand(kEditScript);
  EXPECT_EQ(graph->plot_text(), "\ny <- 1");
  EXPECT_EQ(titles, (std::vector<std::string>{"Q-MINT Script", "Q-MINT Script", "Q-MINT Graph"}));
}

}  // namespace

namespace {

TEST(ProductDetection, TheProgramIsFoundInPathFoldersOnly) {
  // A program of that name in the current folder.
  char pattern[] = "/tmp/statslink-path-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string fake = folder + "/Rscript";
  { std::ofstream(fake) << "#!/bin/sh\nexit 0\n"; }
  ::chmod(fake.c_str(), 0755);
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(folder.c_str()), 0);
  struct Case {
    const char* path;
    std::string want;
  };
  const Case cases[] = {
      {"", ""}, {nullptr, ""}, {":", ""}, {"/nonexistent-folder:", ""},
      {pattern, fake}, {"/nonexistent-folder::/x", ""},
  };
  for (const Case& c : cases) {
    const ts::testing::ScopedEnv path("PATH", c.path);
    EXPECT_EQ(find_program_on_path("Rscript"), c.want) << (c.path ? c.path : "(unset)");
  }
  EXPECT_EQ(find_program_on_path(fake), fake);
  EXPECT_EQ(find_program_on_path(folder + "/absent"), "");
  ASSERT_EQ(::chdir(previous), 0);
  std::remove(fake.c_str());
  ::rmdir(folder.c_str());
}

}  // namespace
