// The controls' events on their connection point: a connected dispatch sink receives each event
// the control fires, and the names a script host gives the handlers come from IEventNames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fixture.h"
#include "formcontrols/combo_box.h"
#include "formcontrols/form_ids.h"
#include "formcontrols/list_box.h"
#include "formcontrols/slider.h"
#include "formcontrols/text_box.h"
#include "platform/com_object.h"

namespace {

using forms::FormValue;
using forms::MyControl;

// Records the dispatch ids it is invoked with; answers the outgoing interface it is made for.
class RecordingEventSink final : public ts::ComObject<RecordingEventSink, IDispatch> {
 public:
  explicit RecordingEventSink(const IID& outgoing) : outgoing_(outgoing) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (riid == outgoing_) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return ComObject::QueryInterface(riid, object);
  }
  HRESULT GetTypeInfoCount(uint32_t* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                 uint32_t*) override {
    EXPECT_EQ(flags, DISPATCH_METHOD);
    EXPECT_EQ(params->cArgs, 0u);
    ids.push_back(id);
    return S_OK;
  }
  std::vector<DISPID> ids;

 private:
  IID outgoing_;
};

ts::ComPtr<IConnectionPoint> events_point(MyControl& c, const IID& outgoing) {
  ts::ComPtr<IConnectionPointContainer> container;
  EXPECT_EQ(c.QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container)), S_OK);
  ts::ComPtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(outgoing, &point), S_OK);
  return point;
}

TEST(FormEvents, EachControlNamesItsEventsAndServesThemOnItsInterface) {
  Held<forms::CTextBoxCtrl> text;
  Held<forms::CListBoxCtrl> list;
  Held<forms::CComboBoxCtrl> combo;
  Held<forms::CSliderCtlCtrl> slider;
  struct Case {
    MyControl* control;
    IID outgoing;
    const char* own;  // the name of event 1
  };
  const Case cases[] = {
      {&*text, forms::DIID_TextBoxEvents, nullptr},
      {&*list, forms::DIID_ListBoxEvents, "SelChanged"},
      {&*combo, forms::DIID_ComboBoxEvents, "SelChanged"},
      {&*slider, forms::DIID_SliderEvents, "Valuechanged"},
  };
  for (const Case& k : cases) {
    ts::ComPtr<IEventNames> names;
    ASSERT_EQ(k.control->QueryInterface(IEventNames::iid, reinterpret_cast<void**>(&names)), S_OK);
    IID outgoing{};
    ASSERT_EQ(names->GetEventInterface(&outgoing), S_OK);
    EXPECT_EQ(outgoing, k.outgoing);
    const char* own = names->EventName(1);
    EXPECT_EQ(own == nullptr ? std::string("-") : std::string(own), k.own == nullptr ? "-" : k.own);
    EXPECT_STREQ(names->EventName(-600), "Click");
    EXPECT_STREQ(names->EventName(-601), "DblClick");
    // The update request is for the worksheet, not a script's event.
    EXPECT_EQ(names->EventName(forms::kRecalculateEvent), nullptr);
    ts::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(k.control->QueryInterface(IConnectionPointContainer::iid, reinterpret_cast<void**>(&container)), S_OK);
    ts::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(IDispatch::iid, &point), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(events_point(*k.control, k.outgoing).Get() != nullptr, true);
  }
}

TEST(FormEvents, AConnectedSinkReceivesWhatTheControlFiresUntilItDisconnects) {
  Held<forms::CListBoxCtrl> list;
  for (const char* s : {"one", "two"}) form_call(*list, "AddString", {FormValue::of_text(s)});
  list->DoVerb(LWVERB_UIACTIVATE);
  ts::ComPtr<IConnectionPoint> point = events_point(*list, forms::DIID_ListBoxEvents);
  ts::ComPtr<RecordingEventSink> sink = ts::make_com<RecordingEventSink>(forms::DIID_ListBoxEvents);
  uint32_t cookie = 0;
  ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.Get()), &cookie), S_OK);
  EXPECT_EQ(list->OnWindowMessage(LWM_LBUTTONDOWN, 1, 10, 23), S_OK);
  EXPECT_EQ(sink->ids, (std::vector<DISPID>{forms::kSelChangedEvent, forms::kRecalculateEvent}));
  ASSERT_EQ(point->Unadvise(cookie), S_OK);
  form_call(*list, "Recalculate", {});
  EXPECT_EQ(sink->ids.size(), 2u);
  EXPECT_EQ(list->fired_events().back(), forms::kRecalculateEvent);
}

TEST(FormEvents, ScriptHostsFindMembersByPlainWideNames) {
  Held<forms::CListBoxCtrl> list;
  ts::ComPtr<IDispatch> dispatch;
  ASSERT_EQ(list->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&dispatch)), S_OK);
  // Not counted strings: a script engine hands its own texts.
  std::u16string text = u"addstring";
  OLECHAR* names[] = {text.data()};
  DISPID id = DISPID_UNKNOWN;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, forms::kLbAddString);
}

}  // namespace
