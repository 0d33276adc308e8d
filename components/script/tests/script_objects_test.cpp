// What a script sees besides its item: the buddy object under the item's name (its properties
// read and set through automation) and, in a worksheet, the worksheet's automation object as
// "Worksheet", asked of the worksheet side with the control itself.
#include <string>

#include "lwfc/control_interfaces.h"
#include "lwfc/service_table.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "script_fixture.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"
#include "tsscript/script_worksheet.h"

namespace {

using ts::testing::num;
using ts::testing::show;

// A buddy or worksheet stand-in: Caption (text, read and write), Scale (number, read only),
// Fail() (an automation error).
class AutomationStandIn final : public ts::ComObject<AutomationStandIn, ts::DispatchImpl<AutomationStandIn>> {
 public:
  static const ts::DispatchTable<AutomationStandIn>& dispatch_table() {
    static const ts::DispatchTable<AutomationStandIn> table{
        {"Caption", 1, DISPATCH_PROPERTYGET, 0, 0,
         [](AutomationStandIn& self, ts::DispatchCall& call) {
           call.set_result(ts::Variant(self.caption));
           return S_OK;
         }},
        {"Caption", 1, DISPATCH_PROPERTYPUT, 1, 1,
         [](AutomationStandIn& self, ts::DispatchCall& call) {
           ts::Variant v;
           if (HRESULT hr = call.arg_as(0, VT_BSTR, v); FAILED(hr)) return hr;
           self.caption = v.to_utf8();
           return S_OK;
         }},
        {"Scale", 2, DISPATCH_PROPERTYGET, 0, 0,
         [](AutomationStandIn& self, ts::DispatchCall& call) {
           call.set_result(ts::Variant(self.scale));
           return S_OK;
         }},
        {"Fail", 3, DISPATCH_METHOD, 0, 0,
         [](AutomationStandIn&, ts::DispatchCall& call) { return call.fail("the worksheet is closed"); }},
    };
    return table;
  }
  std::string caption = "plot";
  double scale = 3;
};

// An object that answers no automation.
class PlainObject final : public ts::ComObject<PlainObject, IUnknown> {};

// The container site of a worksheet or of the data-flow program; it offers the worksheet side's
// source as `source` is when asked.
class ContainerSite final : public ts::ComObject<ContainerSite, ILWContainer> {
 public:
  ContainerSite(const CLSID& container, const tsscript::WorksheetObjectSource& source)
      : container_(container), source_(source) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (riid == tsscript::WorksheetObjectSource::iid && source_.object_for)
      return lwfc::make_service_table(source_)->QueryInterface(riid, object);
    return ComObject::QueryInterface(riid, object);
  }
  HRESULT GetApp(ILWApp**) override { return E_NOTIMPL; }
  HRESULT GetVersion(int32_t* version) override {
    *version = 100;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = container_;
    return S_OK;
  }

 private:
  CLSID container_;
  const tsscript::WorksheetObjectSource& source_;
};

class ScriptObjects : public ScriptFixture {
 protected:
  // The first output as text after one evaluation with the input 2.
  std::string run(ITsxComponent2* c) {
    sAnyval* pair = reinterpret_cast<sAnyval*>(aPair::mk(gc, num(gc, 2), nullptr));
    sAnyval* out = nullptr;
    EXPECT_EQ(c->EvalUnwrapped(&ctx, 1, &pair, &out), S_OK);
    return show(out);
  }
  static void set_buddy(ITsxComponent2* c, IUnknown* buddy) {
    ts::ComPtr<ILWBuddyObject> b;
    ASSERT_EQ(c->QueryInterface(ILWBuddyObject::iid, reinterpret_cast<void**>(&b)), S_OK);
    ASSERT_EQ(b->SetBuddyObject(buddy), S_OK);
  }
  void site(ITsxComponent2* c, const CLSID& container) {
    ts::ComPtr<ILWObject> o;
    ASSERT_EQ(c->QueryInterface(ILWObject::iid, reinterpret_cast<void**>(&o)), S_OK);
    ts::ComPtr<ContainerSite> s = ts::make_com<ContainerSite>(container, source_);
    ASSERT_EQ(o->SetContainerSite(s.Get()), S_OK);
  }
  // Answers `sheet` and records the control it was asked with.
  void serve(IDispatch* sheet) {
    source_.object_for = [this, sheet](IUnknown* control) {
      asked_with = control;
      return ts::ComPtr<IDispatch>(sheet);
    };
  }
  IUnknown* asked_with = nullptr;
  tsscript::WorksheetObjectSource source_;
};

TEST_F(ScriptObjects, TheScriptReadsAndSetsBuddyPropertiesUnderTheItemName) {
  auto c = make(
      "function ObjEvent_Exec(i, o) {\n"
      "  o.Item(0).Value = Obj.Scale * i.Item(0).Value;\n"
      "  Obj.Caption = Obj.Caption + ' seen';\n"
      "}\n",
      1, 1);
  ts::ComPtr<AutomationStandIn> buddy = ts::make_com<AutomationStandIn>();
  set_buddy(c.Get(), buddy.Get());
  EXPECT_EQ(run(c.Get()), "6");
  EXPECT_EQ(buddy->caption, "plot seen");
  // The engine keeps running between evaluations and sees the buddy's current state.
  buddy->scale = 5;
  EXPECT_EQ(run(c.Get()), "10");
  EXPECT_EQ(buddy->caption, "plot seen seen");
  EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(ScriptObjects, ABuddyErrorIsAScriptErrorNamingTheObjectsDescription) {
  auto c = make("function ObjEvent_Exec(i, o) { Obj.Fail(); o.Item(0).Value = 1; }", 1, 1);
  ts::ComPtr<AutomationStandIn> buddy = ts::make_com<AutomationStandIn>();
  set_buddy(c.Get(), buddy.Get());
  const std::string out = run(c.Get());
  EXPECT_NE(out.find("the worksheet is closed"), std::string::npos) << out;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("the worksheet is closed"), std::string::npos) << messages[0];
}

TEST_F(ScriptObjects, WithoutAnAutomationBuddyOnlyTheItemIsThere) {
  const char* script = "function ObjEvent_Exec(i, o) { o.Item(0).Value = typeof Obj + ' ' + typeof ObjEvent; }";
  auto plain = make(script, 1, 1);
  ts::ComPtr<PlainObject> object = ts::make_com<PlainObject>();
  set_buddy(plain.Get(), object.Get());
  EXPECT_EQ(run(plain.Get()), "\"undefined object\"");
  auto none = make(script, 1, 1);
  EXPECT_EQ(run(none.Get()), "\"undefined object\"");
}

TEST_F(ScriptObjects, InAWorksheetTheScriptReadsTheWorksheetObject) {
  auto c = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = Worksheet.Caption + ' ' + Worksheet.Scale; }", 1, 1);
  site(c.Get(), CLSID_TsryContainer);
  ts::ComPtr<AutomationStandIn> sheet = ts::make_com<AutomationStandIn>();
  sheet->caption = "Sheet1.tsd";
  serve(sheet.Get());
  EXPECT_EQ(run(c.Get()), "\"Sheet1.tsd 3\"");
  // Asked with the control's own identity.
  ts::ComPtr<IUnknown> identity;
  ASSERT_EQ(c->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity)), S_OK);
  EXPECT_EQ(asked_with, identity.Get());
  // The buddy and the worksheet side by side.
  ts::ComPtr<AutomationStandIn> buddy = ts::make_com<AutomationStandIn>();
  auto both = make("function ObjEvent_Exec(i, o) { o.Item(0).Value = Obj.Caption + '/' + Worksheet.Caption; }", 1, 1);
  site(both.Get(), CLSID_TsryContainer);
  set_buddy(both.Get(), buddy.Get());
  EXPECT_EQ(run(both.Get()), "\"plot/Sheet1.tsd\"");
}

TEST_F(ScriptObjects, AfterAScriptErrorTheNextRunAsksForTheWorksheetAgain) {
  auto c = make(
      "function ObjEvent_Exec(i, o) {\n"
      "  if (Worksheet.Caption == 'first') throw new Error('stop here');\n"
      "  o.Item(0).Value = Worksheet.Caption;\n"
      "}\n",
      1, 1);
  site(c.Get(), CLSID_TsryContainer);
  ts::ComPtr<AutomationStandIn> first = ts::make_com<AutomationStandIn>();
  first->caption = "first";
  serve(first.Get());
  EXPECT_NE(run(c.Get()).find("stop here"), std::string::npos);
  // The failed engine was torn down with its items: the next start sees the current worksheet.
  ts::ComPtr<AutomationStandIn> second = ts::make_com<AutomationStandIn>();
  second->caption = "second";
  serve(second.Get());
  EXPECT_EQ(run(c.Get()), "\"second\"");
}

TEST_F(ScriptObjects, OutsideAWorksheetThereIsNoWorksheetObject) {
  ts::ComPtr<AutomationStandIn> sheet = ts::make_com<AutomationStandIn>();
  serve(sheet.Get());
  const char* script = "function ObjEvent_Exec(i, o) { o.Item(0).Value = typeof Worksheet; }";
  auto unsited = make(script, 1, 1);
  EXPECT_EQ(run(unsited.Get()), "\"undefined\"");
  auto data_flow = make(script, 1, 1);
  site(data_flow.Get(), CLSID_LinkweaverContainer);
  EXPECT_EQ(run(data_flow.Get()), "\"undefined\"");
  EXPECT_EQ(asked_with, nullptr);
  // A worksheet whose side answers nothing: no object either.
  source_.object_for = [](IUnknown*) { return ts::ComPtr<IDispatch>(); };
  auto in_sheet = make(script, 1, 1);
  site(in_sheet.Get(), CLSID_TsryContainer);
  EXPECT_EQ(run(in_sheet.Get()), "\"undefined\"");
}

}  // namespace
