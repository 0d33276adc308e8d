// The control base: identity and site, notifications, the default step test, the versioned
// properties, registry key and generation queries, the context menu and the property pages.
#include "controlbase/ole_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host_fixture.h"
#include "lwfc/exec_interfaces.h"
#include "testsupport/exec_fakes.h"

namespace {

class Queue final : public ts::testing::Uncounted<ILWQueueInput, ILWQueueOutput> {
 public:
  explicit Queue(bool ready) : ready_(ready) {}
  HRESULT IsReady() override { return ready_ ? S_OK : S_FALSE; }
  HRESULT Get(ILWDataType** value) override {
    *value = nullptr;
    return S_OK;
  }
  HRESULT Put(ILWDataType*) override { return S_OK; }

 private:
  bool ready_;
};

class Page final : public CLWPropertyPage {
 public:
  Page(std::string title, bool accept, std::vector<std::string>* applied)
      : CLWPropertyPage({std::move(title), {}}), accept_(accept), applied_(applied) {}
  bool OnPropInit(CLWOleControl*) override { return accept_; }
  void OnPropApply(CLWOleControl*) override { applied_->push_back(info().title); }

 private:
  bool accept_;
  std::vector<std::string>* applied_;
};

class Probe final : public CLWOleControl {
 public:
  Probe() {
    AddRef();
    set_label("Input");
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID{};
    return S_OK;
  }
  bool OnExecStep() override { return true; }
  void OnExecStart() override { hooks += "start;"; }
  void OnExecStop() override { hooks += "stop;"; }
  void OnCommand(uint32_t id) override { hooks += "command:" + std::to_string(id) + ";"; }
  void OnUpdateCommand(LWMenuItem& item) override {
    if (item.id == disabled_command) item.enabled = false;
  }
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override {
    ++constructions;
    std::vector<std::unique_ptr<CLWPropertyPage>> pages;
    for (const auto& [title, accept] : page_specs) pages.push_back(std::make_unique<Page>(title, accept, &applied));
    return pages;
  }
  bool OnContextMenu(int32_t x, int32_t y) override {
    hooks += "menu:" + std::to_string(x) + "," + std::to_string(y) + ";";
    return answers_menu;
  }
  LWCursor OnSetCursor(int32_t x, int32_t) override { return x < 10 ? cursor : LWCURSOR_NONE; }
  bool step_enabled() { return OnExecStepEnabled(); }
  using CLWOleControl::in_ports_;
  using CLWOleControl::out_ports_;

  std::string hooks;
  uint32_t disabled_command = 0;
  std::vector<std::pair<std::string, bool>> page_specs;
  std::vector<std::string> applied;
  int constructions = 0;
  bool answers_menu = false;
  LWCursor cursor = LWCURSOR_NONE;
};

struct ControlBase : ::testing::Test {
  void SetUp() override { CLWOleControl::reset_name_counter(); }
  void TearDown() override { control->Release(); }
  FakeSite site;
  FakeSite other;
  Probe* control = new Probe;
};

TEST_F(ControlBase, FreshControlAndItsFirstRun) {
  int32_t style = -1, inputs = -1, outputs = -1;
  uint32_t icon = 7;
  EXPECT_EQ(control->GetStyle(&style), S_OK);
  EXPECT_EQ(style, 0);
  EXPECT_EQ(control->GetIcon(&icon), E_NOTIMPL);
  EXPECT_EQ(control->GetPortCounts(&inputs, &outputs), S_OK);
  EXPECT_EQ(inputs + outputs, 0);
  control->SetState(0);
  control->SetState(1);
  control->SetState(0);  // from pause: no second start
  control->SetState(2);
  control->SetState(2);
  EXPECT_EQ(control->hooks, "start;stop;stop;");
  EXPECT_EQ(control->GetStyle(nullptr), E_INVALIDARG);
  EXPECT_EQ(control->GetIcon(nullptr), E_INVALIDARG);
  EXPECT_EQ(control->GetName(nullptr, 4), E_INVALIDARG);
}

TEST_F(ControlBase, SiteAndNotifications) {
  ILWContainer* got = nullptr;
  EXPECT_EQ(control->GetContainerSite(&got), E_NOTIMPL);
  EXPECT_EQ(control->SetContainerSite(nullptr), E_POINTER);
  // Unsited changes tell nobody.
  control->SetNumInputs(2);
  EXPECT_EQ(site.log, "");
  ASSERT_EQ(control->SetContainerSite(&site), S_OK);
  ASSERT_EQ(control->GetContainerSite(&got), S_OK);
  EXPECT_EQ(got, static_cast<ILWContainer*>(&site));
  got->Release();
  control->SetNumInputs(1);
  control->SetNumOutputs(3);
  control->SetLWObjectStyle(5);
  control->FatalErrorMsg("broken");
  EXPECT_EQ(site.log, "changed:4;changed:4;changed:8;fatal:broken;request:2;");
  std::string label;
  EXPECT_TRUE(control->GetComponentLabel(label));
  EXPECT_EQ(label, "Scale");
  EXPECT_TRUE(control->InTsryContainer());
  EXPECT_FALSE(control->InLinkweaverContainer());
  // A second site drops the first one's interfaces.
  const uint32_t held = site.refs;
  control->SetContainerSite(&other);
  EXPECT_LT(site.refs, held);
}

TEST_F(ControlBase, NamesCountAcrossControls) {
  Probe* second = new Probe;
  second->set_label("Output");
  char name[16];
  ASSERT_EQ(control->GetName(name, sizeof name), S_OK);
  EXPECT_STREQ(name, "Input1");
  ASSERT_EQ(second->GetName(name, sizeof name), S_OK);
  EXPECT_STREQ(name, "Output2");
  char small[6];
  EXPECT_EQ(control->GetName(small, sizeof small), E_OUTOFMEMORY);  // "Input3" needs 7 bytes
  second->Release();
}

TEST_F(ControlBase, DefaultStepTest) {
  Queue ready(true), busy(false);
  control->in_ports_.SetSize(10);
  control->out_ports_.SetSize(10);
  EXPECT_FALSE(control->step_enabled());  // nothing connected
  control->out_ports_.Attach(0, &ready);
  EXPECT_FALSE(control->step_enabled());  // outputs only
  control->in_ports_.Attach(0, &ready);
  EXPECT_TRUE(control->step_enabled());
  control->out_ports_.Attach(1, &busy);
  EXPECT_FALSE(control->step_enabled());  // an output still holds a value
  control->out_ports_.Attach(1, nullptr);
  control->in_ports_.Attach(8, &busy);  // from port 8 on nothing is examined
  control->out_ports_.Attach(9, &busy);
  EXPECT_TRUE(control->step_enabled());
  control->in_ports_.Attach(3, &busy);
  EXPECT_FALSE(control->step_enabled());
  control->in_ports_.SetSize(0);
  control->out_ports_.SetSize(0);
}

TEST_F(ControlBase, VersionedPropertiesByMajorVersion) {
  using Properties = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    uint32_t major;
    Properties properties;
  };
  const Properties head = {{"LWOleControl_Style", "6"}, {"LWOleControl_Style", "6"},
                           {"LWOleControl_InputNum", "2"}, {"LWOleControl_OutputNum", "0"}};
  auto with = [&head](Properties first, Properties last) {
    first.insert(first.end(), head.begin(), head.end());
    first.insert(first.end(), last.begin(), last.end());
    return first;
  };
  const Case cases[] = {
      {8, with({{"LWOleControl_Version", "1"}}, {})},
      {9, with({{"LWOleControl_Version", "10"}}, {{"SkipBytes", "0"}})},
  };
  control->SetNumInputs(2);
  control->SetLWObjectStyle(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.major);
    CPropExchange px(false, c.major << 16);
    control->DoPropExchange(px);
    EXPECT_EQ(px.properties(), c.properties);
  }
}

TEST_F(ControlBase, LoadingTakesCountsAndStyleAndRefusesDamagedSkipBytes) {
  struct Case {
    int32_t stored_skip;
    int32_t kept_skip;
  };
  for (const Case& c : {Case{-5, 0}, Case{5, 5}, Case{16 << 20, 16 << 20}, Case{(16 << 20) + 1, 0}}) {
    SCOPED_TRACE(c.stored_skip);
    CPropExchange saved(false, 9u << 16);
    int32_t version = 10, style = 3, in = 4, out = 2, skip = c.stored_skip;
    saved.PX_Long("LWOleControl_Version", version);
    saved.PX_Long("LWOleControl_Style", style);
    saved.PX_Long("LWOleControl_InputNum", in);
    saved.PX_Long("LWOleControl_OutputNum", out);
    saved.PX_Long("SkipBytes", skip);
    CPropExchange loading(true);
    ASSERT_TRUE(CPropExchange::Load(saved.Save(), loading));
    control->DoPropExchange(loading);
    int32_t inputs = 0, outputs = 0, got_style = 0;
    control->GetPortCounts(&inputs, &outputs);
    control->GetStyle(&got_style);
    EXPECT_EQ(inputs, 4);
    EXPECT_EQ(outputs, 2);
    EXPECT_EQ(got_style, 3);
    EXPECT_EQ(control->skip_bytes(), c.kept_skip);
  }
}

TEST_F(ControlBase, RegistryKeyOfTheApplication) {
  EXPECT_EQ(control->GetAppRegistryKey(LWRegistryRoot::current_user), "");  // not sited
  control->SetContainerSite(&site);
  EXPECT_EQ(control->GetAppRegistryKey(LWRegistryRoot::local_machine), "SOFTWARE\\Orvantis\\Linkweaver");
  EXPECT_EQ(control->GetAppRegistryKey(LWRegistryRoot::current_user), "Software\\Orvantis\\Linkweaver");
  EXPECT_EQ(control->GetAppRegistryKey(LWRegistryRoot::classes_root), "");
  site.with_app = false;
  EXPECT_EQ(control->GetAppRegistryKey(LWRegistryRoot::current_user), "");
}

TEST_F(ControlBase, GenerationFromTheContainerOrTheProgram) {
  site.with_file_version = true;
  control->SetContainerSite(&site);
  uint32_t version = 0;
  EXPECT_TRUE(control->QueryVersion(version));
  EXPECT_EQ(version, 30900u);
  site.file_version = 0;  // the container cannot tell
  EXPECT_TRUE(control->QueryVersion(version));
  EXPECT_EQ(version, 31100u);
  Probe* unsited = new Probe;
  EXPECT_TRUE(unsited->QueryVersion(version));
  EXPECT_EQ(version, 31100u);  // a test program is none of the named ones
  unsited->Release();
}

LWMenuItem command(uint32_t id, const char* text) { return {LWMenuItem::command, id, text, true, false, {}}; }
LWMenuItem separator() { return {LWMenuItem::separator, 0, "", true, false, {}}; }
LWMenuItem popup(const char* text, std::vector<LWMenuItem> items) {
  return {LWMenuItem::popup, 0, text, true, false, std::move(items)};
}

TEST_F(ControlBase, ContextMenuMergesUnderRunningIds) {
  control->LoadContextMenu({popup("Control", {command(40, "First"), separator(),
                                              popup("More", {command(41, "Second"), command(42, "Third")}),
                                              command(43, "A command text longer than thirty-one characters")})});
  EXPECT_EQ(control->command_table(), (std::vector<uint32_t>{40, 41, 42, 43}));
  control->disabled_command = 42;
  LWMenu host(5, command(1, "host"));
  ASSERT_EQ(control->QueryContextMenu(&host, 5, 12000, 12025, 0), S_OK);
  ASSERT_EQ(host.size(), 9u);
  EXPECT_EQ(host[5].id, 12000u);
  EXPECT_EQ(host[6].kind, LWMenuItem::separator);
  ASSERT_EQ(host[7].kind, LWMenuItem::popup);
  EXPECT_EQ(host[7].items[0].id, 12001u);
  EXPECT_EQ(host[7].items[1].id, 12002u);
  EXPECT_FALSE(host[7].items[1].enabled);
  EXPECT_EQ(host[8].id, 12003u);
  EXPECT_EQ(host[8].text.size(), 31u);
  LWCommandInfo info;
  info.command = 2;
  control->InvokeCommand(&info);
  EXPECT_EQ(control->hooks, "command:42;");
  EXPECT_EQ(control->QueryContextMenu(nullptr, 0, 12000, 12025, 0), E_INVALIDARG);
  EXPECT_EQ(control->InvokeCommand(nullptr), E_INVALIDARG);
}

TEST_F(ControlBase, CommandTableHoldsTwentyFour) {
  std::vector<LWMenuItem> items;
  for (uint32_t i = 0; i < 30; ++i) items.push_back(command(100 + i, "c"));
  control->LoadContextMenu({popup("Control", items)});
  EXPECT_EQ(control->command_table().size(), 24u);
  LWMenu host;
  control->QueryContextMenu(&host, 0, 12000, 12025, 0);
  EXPECT_EQ(host.size(), 30u);
  LWCommandInfo info;
  info.command = 27;
  EXPECT_EQ(control->InvokeCommand(&info), S_OK);
  EXPECT_EQ(control->hooks, "");
  Probe* without = new Probe;
  EXPECT_EQ(without->QueryContextMenu(&host, 0, 12000, 12025, 0), E_FAIL);
  without->Release();
}

bool take_page(const LWPageInfo& page, void* data) {
  auto* titles = static_cast<std::vector<std::string>*>(data);
  titles->push_back(page.title);
  return page.title != "Refused by the sheet";
}

TEST_F(ControlBase, PagesAddedApplyAndRelease) {
  control->page_specs = {{"General", true}, {"Hidden", false}, {"Refused by the sheet", true}, {"Format", true}};
  std::vector<std::string> shown;
  EXPECT_EQ(control->AddPages(nullptr, nullptr), E_INVALIDARG);
  ASSERT_EQ(control->AddPages(&take_page, &shown), S_OK);
  EXPECT_EQ(shown, (std::vector<std::string>{"General", "Refused by the sheet", "Format"}));
  control->ApplyPages();
  EXPECT_EQ(control->applied, (std::vector<std::string>{"General", "Format"}));
  // Kept across sheets until released.
  shown.clear();
  control->AddPages(&take_page, &shown);
  EXPECT_EQ(control->constructions, 1);
  control->ReleasePages();
  control->AddPages(&take_page, &shown);
  EXPECT_EQ(control->constructions, 2);
  Probe* plain = new Probe;
  shown.clear();
  EXPECT_EQ(plain->AddPages(&take_page, &shown), S_OK);
  EXPECT_TRUE(shown.empty());
  plain->Release();
}

}  // namespace

TEST_F(ControlBase, TheContextMenuReachesAnActiveControlAndItNamesItsPointer) {
  EXPECT_EQ(control->OnWindowMessage(LWM_CONTEXTMENU, 0, 4, 5), S_FALSE);
  EXPECT_EQ(control->hooks, "");  // inactive: not asked
  control->DoVerb(LWVERB_UIACTIVATE);
  EXPECT_EQ(control->OnWindowMessage(LWM_CONTEXTMENU, 0, 4, 5), S_FALSE);
  control->answers_menu = true;
  EXPECT_EQ(control->OnWindowMessage(LWM_CONTEXTMENU, 0, -1, -1), S_OK);
  EXPECT_EQ(control->hooks, "menu:4,5;menu:-1,-1;");

  int32_t shape = -1;
  EXPECT_EQ(control->GetCursor(1, 1, &shape), S_FALSE);
  EXPECT_EQ(shape, LWCURSOR_NONE);
  control->cursor = LWCURSOR_IBEAM;
  EXPECT_EQ(control->GetCursor(1, 1, &shape), S_OK);
  EXPECT_EQ(shape, LWCURSOR_IBEAM);
  EXPECT_EQ(control->GetCursor(20, 1, &shape), S_FALSE);
  EXPECT_EQ(shape, LWCURSOR_NONE);
  EXPECT_EQ(control->GetCursor(1, 1, nullptr), E_POINTER);
}
