// The scripted item's own events: the buddy's click fires the item's Click to the script
// (except the click that opened the context menu), and while WindowEvents is set every message
// of the control's window is offered to the script's WindowMessage first.
#include <string>

#include "lwfc/control_interfaces.h"
#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "platform/dispatch.h"
#include "script_fixture.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"

namespace {

// A buddy that sends its control the notifications of its outgoing interface.
class NotifyingBuddy final : public ts::ComObject<NotifyingBuddy, IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
    return ts::enum_connection_points({&point_}, points);
  }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    return ts::find_connection_point({&point_}, riid, point);
  }
  // The buddy's notification `id` to every connected control; the results of the calls.
  std::vector<HRESULT> notify(int32_t id) {
    std::vector<HRESULT> results;
    for (const auto& sink : point_.dispatch_sinks()) {
      DISPPARAMS none{nullptr, nullptr, 0, 0};
      results.push_back(sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    }
    return results;
  }
  size_t connections() const { return point_.connection_count(); }

 private:
  ts::ConnectionPoint point_{*this, tsscript::DIID_BuddyNotifications};
};

class ScriptClickEvents : public ScriptFixture {
 protected:
  ts::ComPtr<ITsxComponent2> make_with_buddy(const std::string& script, tsscript::CTSScriptCtrl** ctrl) {
    auto c = make(script, 1, 1, ctrl);
    ts::ComPtr<ILWBuddyObject> b;
    EXPECT_EQ(c->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&b)), S_OK);
    EXPECT_EQ(b->SetBuddyObject(static_cast<IConnectionPointContainer*>(buddy.Get())), S_OK);
    return c;
  }
  std::string run(ITsxComponent2* c) {
    sAnyval* pair = reinterpret_cast<sAnyval*>(aPair::mk(gc, ts::testing::num(gc, 1), nullptr));
    sAnyval* out = nullptr;
    EXPECT_EQ(c->EvalUnwrapped(&ctx, 1, &pair, &out), S_OK);
    return ts::testing::show(out);
  }
  ts::ComPtr<NotifyingBuddy> buddy = ts::make_com<NotifyingBuddy>();
};

TEST_F(ScriptClickEvents, TheBuddysClickRunsTheItemsClickHandler) {
  tsscript::CTSScriptCtrl* ctrl = nullptr;
  auto c = make_with_buddy(
      "var clicks = 0;\n"
      "function ObjEvent_Click() { clicks = clicks + 1; }\n"
      "function ObjEvent_Exec(i, o) { o.Item(0).Value = clicks; }\n",
      &ctrl);
  EXPECT_EQ(buddy->connections(), 1u);
  EXPECT_EQ(run(c.Get()), "0");
  EXPECT_EQ(buddy->notify(tsscript::kBuddyClick), (std::vector<HRESULT>{S_OK}));
  EXPECT_EQ(buddy->notify(tsscript::kBuddyClick), (std::vector<HRESULT>{S_OK}));
  // Mouse moves and releases are no clicks; other ids are unknown.
  EXPECT_EQ(buddy->notify(tsscript::kBuddyMouseMove), (std::vector<HRESULT>{S_OK}));
  EXPECT_EQ(buddy->notify(tsscript::kBuddyMouseUp), (std::vector<HRESULT>{S_OK}));
  EXPECT_EQ(buddy->notify(7), (std::vector<HRESULT>{DISP_E_MEMBERNOTFOUND}));
  EXPECT_EQ(run(c.Get()), "2");
  // The click that opens the context menu is swallowed; the next one counts again.
  ts::ComPtr<ILWContextMenu> menu;
  ASSERT_EQ(c->QueryInterface(ILWContextMenu::iid, reinterpret_cast<void**>(&menu)), S_OK);
  LWMenu merged;
  ASSERT_EQ(menu->QueryContextMenu(&merged, 0, 1000, 2000, 0), S_OK);
  ASSERT_EQ(merged.size(), 6u);
  EXPECT_EQ(merged[0].text, "Edit Script...");
  EXPECT_FALSE(ctrl->click_armed());
  buddy->notify(tsscript::kBuddyClick);
  EXPECT_TRUE(ctrl->click_armed());
  EXPECT_EQ(run(c.Get()), "2");
  buddy->notify(tsscript::kBuddyClick);
  EXPECT_EQ(run(c.Get()), "3");
  EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(ScriptClickEvents, AClickReachesAScriptStartedByActivationAndTheControlLetsGoOfItsBuddy) {
  {
    tsscript::CTSScriptCtrl* ctrl = nullptr;
    auto c = make_with_buddy(
        "var clicks = 0;\n"
        "function ObjEvent_Click() { clicks = clicks + 1; if (clicks == 2) throw new Error('second click'); }\n"
        "function ObjEvent_Exec(i, o) { o.Item(0).Value = clicks; }\n",
        &ctrl);
    ts::ComPtr<ILWViewControl> view;
    ASSERT_EQ(c->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(&view)), S_OK);
    view->DoVerb(LWVERB_UIACTIVATE);
    buddy->notify(tsscript::kBuddyClick);
    EXPECT_EQ(run(c.Get()), "1");
    // A failing handler is reported; the run after it stops.
    buddy->notify(tsscript::kBuddyClick);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("second click"), std::string::npos) << messages[0];
    EXPECT_EQ(ctrl->instance().GetState(), 2);
  }
  EXPECT_EQ(buddy->connections(), 0u);
  buddy->notify(tsscript::kBuddyClick);  // nobody listens any more
}

TEST_F(ScriptClickEvents, WindowMessagesGoToTheScriptWhileWindowEventsIsSet) {
  tsscript::CTSScriptCtrl* ctrl = nullptr;
  auto c = make_with_buddy(
      "var seen = '';\n"
      "function ObjEvent_WindowMessage(message, wparam, lparam, result) {\n"
      "  seen = seen + message + ':' + wparam + ':' + lparam + ':' + result + ' ';\n"
      "  return message == 513 ? 1 : 0;\n"
      "}\n"
      "function ObjEvent_Exec(i, o) { o.Item(0).Value = seen; if (i.Item(0).Value == 2) ObjEvent.WindowEvents = true; }\n",
      &ctrl);
  ts::ComPtr<ILWViewControl> view;
  ASSERT_EQ(c->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(&view)), S_OK);
  EXPECT_EQ(run(c.Get()), "\"\"");
  // WindowEvents is off: the script sees nothing.
  view->OnWindowMessage(LWM_MOUSEMOVE, 0, 3, 4);
  EXPECT_FALSE(ctrl->object_item().WindowEvents());
  sAnyval* two = reinterpret_cast<sAnyval*>(aPair::mk(gc, ts::testing::num(gc, 2), nullptr));
  sAnyval* out = nullptr;
  ASSERT_EQ(c->EvalUnwrapped(&ctx, 1, &two, &out), S_OK);
  ASSERT_TRUE(ctrl->object_item().WindowEvents());
  // The point travels as a window message's lParam: x low, y high. A non-zero answer means
  // handled.
  EXPECT_EQ(view->OnWindowMessage(LWM_LBUTTONDOWN, 1, 3, 4), S_OK);
  view->OnWindowMessage(LWM_MOUSEMOVE, 0, 5, 6);
  const std::string seen = run(c.Get());
  EXPECT_NE(seen.find("513:1:262147:0"), std::string::npos) << seen;
  EXPECT_NE(seen.find("512:0:393221:0"), std::string::npos) << seen;
  EXPECT_TRUE(messages.empty()) << messages[0];
}

}  // namespace
