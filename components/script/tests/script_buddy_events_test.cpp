// A buddy's own events reach the script's functions "<item name>_<event name>": a real list box
// is the buddy, and the user's choice in it changes what the script computes.
#include <string>

#include "formcontrols/form_ids.h"
#include "lwfc/control_interfaces.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "script_fixture.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"

namespace {

// The container the list box is sited in, so that it makes its window.
class BuddyEventsSite final : public ts::ComObject<BuddyEventsSite, ILWContainer> {
 public:
  HRESULT GetApp(ILWApp**) override { return E_NOTIMPL; }
  HRESULT GetVersion(int32_t* version) override {
    *version = 100;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID{};
    return S_OK;
  }
};

const char* const kPickScript =
    "var picked = 'none', picks = 0;\n"
    "Obj.AddString('one'); Obj.AddString('two'); Obj.AddString('three');\n"
    "function Obj_SelChanged() { picked = Obj.GetText(Obj.CurSel); picks = picks + 1; }\n"
    "function ObjEvent_Exec(i, o) { o.Item(0).Value = picked + ' ' + picks; }\n";

class ScriptBuddyEvents : public ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    void* object = nullptr;
    ASSERT_EQ(ts::create_object(forms::kListBoxClass.prog_id, ILWViewControl::iid, &object), S_OK);
    list.Attach(static_cast<ILWViewControl*>(object));
    ts::ComPtr<ILWObject> o;
    ASSERT_EQ(list->QueryInterface(ILWObject::iid, reinterpret_cast<void**>(&o)), S_OK);
    ASSERT_EQ(o->SetContainerSite(site.Get()), S_OK);
    list->DoVerb(LWVERB_UIACTIVATE);
  }

  ts::ComPtr<ITsxComponent2> make_with_list(const std::string& script, tsscript::CTSScriptCtrl** ctrl = nullptr) {
    auto c = make(script, 1, 1, ctrl);
    ts::ComPtr<ILWBuddyObject> b;
    EXPECT_EQ(c->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&b)), S_OK);
    EXPECT_EQ(b->SetBuddyObject(list.Get()), S_OK);
    return c;
  }
  // The user clicks item `index` (16 pixels each below the 2-pixel edge).
  void pick(int index) { EXPECT_EQ(list->OnWindowMessage(LWM_LBUTTONDOWN, 1, 10, 2 + 16 * index + 5), S_OK); }
  std::string run(ITsxComponent2* c) {
    sAnyval* pair = reinterpret_cast<sAnyval*>(aPair::mk(gc, ts::testing::num(gc, 1), nullptr));
    sAnyval* out = nullptr;
    EXPECT_EQ(c->EvalUnwrapped(&ctx, 1, &pair, &out), S_OK);
    return ts::testing::show(out);
  }
  size_t list_connections() {
    ts::ComPtr<IConnectionPointContainer> container;
    ts::ComPtr<IConnectionPoint> point;
    ts::ComPtr<IEnumConnections> e;
    if (FAILED(list->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container))) ||
        FAILED(container->FindConnectionPoint(forms::DIID_ListBoxEvents, &point)) ||
        FAILED(point->EnumConnections(&e)))
      return 99;
    size_t n = 0;
    CONNECTDATA d{};
    while (e->Next(1, &d, nullptr) == S_OK) {
      d.pUnk->Release();
      ++n;
    }
    return n;
  }

  ts::ComPtr<BuddyEventsSite> site = ts::make_com<BuddyEventsSite>();
  ts::ComPtr<ILWViewControl> list;
};

TEST_F(ScriptBuddyEvents, TheUsersChoiceInTheBuddyRunsTheScriptsHandler) {
  auto c = make_with_list(kPickScript);
  EXPECT_EQ(run(c.Get()), "\"none 0\"");
  pick(1);
  EXPECT_EQ(run(c.Get()), "\"two 1\"");
  pick(2);
  pick(2);  // the same item again is no change
  EXPECT_EQ(run(c.Get()), "\"three 2\"");
  EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(ScriptBuddyEvents, EventsWithoutAHandlerOrANameChangeNothing) {
  // Recalculate fires the unnamed event 516; no SelChanged handler is written.
  auto c = make_with_list(
      "var n = 0;\n"
      "Obj.AddString('one'); Obj.AddString('two');\n"
      "function Obj_Click() { n = n + 100; }\n"
      "function ObjEvent_Exec(i, o) { Obj.Recalculate(); n = n + 1; o.Item(0).Value = n; }\n");
  EXPECT_EQ(run(c.Get()), "1");
  pick(1);
  EXPECT_EQ(run(c.Get()), "2");
  EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(ScriptBuddyEvents, AFailingHandlerIsReportedAndTheNextRunStartsAFreshEngineConnectedOnce) {
  tsscript::CTSScriptCtrl* ctrl = nullptr;
  auto c = make_with_list(
      "var picks = 0;\n"
      "if (Obj.Count == 0) { Obj.AddString('one'); Obj.AddString('two'); }\n"
      "function Obj_SelChanged() { picks = picks + 1; if (Obj.CurSel == 0) throw new Error('no first'); }\n"
      "function ObjEvent_Exec(i, o) { o.Item(0).Value = picks; }\n",
      &ctrl);
  EXPECT_EQ(run(c.Get()), "0");
  EXPECT_EQ(list_connections(), 1u);
  pick(0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("no first"), std::string::npos) << messages[0];
  EXPECT_EQ(ctrl->instance().GetState(), 2);
  // The failed run stops; its engine and its connection go.
  run(c.Get());
  EXPECT_TRUE(ctrl->stopped());
  EXPECT_EQ(list_connections(), 0u);
  // A fresh engine, connected once, counts from the start again.
  EXPECT_EQ(run(c.Get()), "0");
  EXPECT_EQ(list_connections(), 1u);
  pick(1);
  EXPECT_EQ(run(c.Get()), "1");
}

TEST_F(ScriptBuddyEvents, TheControlLetsGoOfTheBuddysEventsWhenItGoes) {
  {
    auto c = make_with_list(kPickScript);
    run(c.Get());
    EXPECT_EQ(list_connections(), 1u);
  }
  EXPECT_EQ(list_connections(), 0u);
  pick(1);  // nobody listens any more
}

}  // namespace
