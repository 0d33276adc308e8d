// What the four controls share: the stored styles, the style-bit properties by name, the
// Recalculate event, the ambient Enabled state, the dispatch face, the design image, the class
// ids and the property pages.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "formcontrols/button.h"
#include "formcontrols/combo_box.h"
#include "formcontrols/form_pages.h"
#include "formcontrols/list_box.h"
#include "formcontrols/slider.h"
#include "formcontrols/text_box.h"
#include "platform/bstr.h"
#include "platform/variant.h"

namespace {

using namespace forms;

TEST(FormControl, NewControlsKeepTheBaseStylesUntilTheirWindowAddsItsOwn) {
  Held<CListBoxCtrl> list(false);
  Held<CComboBoxCtrl> combo(false);
  Held<CSliderCtlCtrl> slider(false);
  Held<CTextBoxCtrl> text(false);
  for (MyControl* c : {static_cast<MyControl*>(&*list), static_cast<MyControl*>(&*combo),
                       static_cast<MyControl*>(&*slider), static_cast<MyControl*>(&*text)}) {
    EXPECT_EQ(c->window_style(), 0x56000000u);
    EXPECT_EQ(c->ex_style(), 0x204u);
    EXPECT_EQ(c->props(), 1);
    EXPECT_FALSE(c->has_window());
  }
  // Siting makes the window: the list box's has the stored styles and its class.
  list->SetContainerSite(&list.site);
  ASSERT_TRUE(list->has_window());
  EXPECT_EQ(list->window()->class_name, "LISTBOX");
  EXPECT_EQ(list->window()->style, 0x56000000u);
}

TEST(FormControl, BorderWithoutAWindowIsStoredAndPersisted) {
  Held<CListBoxCtrl> list(false);
  EXPECT_EQ(form_put(*list, "Border", 1), S_OK);
  EXPECT_EQ(list->window_style(), 0x56800000u);
  EXPECT_TRUE(list->modified());
  Held<CListBoxCtrl> again(false);
  ASSERT_EQ(form_load(*again, form_save(*list)), S_OK);
  EXPECT_EQ(form_get(*again, "Border").number, 1);
  // The window made later has it.
  again->SetContainerSite(&again.site);
  EXPECT_EQ(again->window()->style & kWsBorder, kWsBorder);
}

// Every control answers the shared properties by name, even those its own table leaves out.
TEST(FormControl, SharedStylePropertiesAnswerByNameOnEveryControl) {
  struct Case {
    const char* name;
    bool extended;
    uint32_t bits;
  };
  const Case cases[] = {{"Transparent", true, 0x20},         {"AcceptFiles", true, 0x10},
                        {"ModalFrame", true, 0x01},          {"StaticEdge", true, 0x20000},
                        {"RightAlignedText", true, 0x1000},  {"RightToLeftReadingOrder", true, 0x2000},
                        {"HorizontalScroll", false, kWsHScroll}, {"VerticalScroll", false, kWsVScroll}};
  Held<CTextBoxCtrl> text;
  Held<CSliderCtlCtrl> slider;
  Held<CComboBoxCtrl> combo;
  for (MyControl* c : {static_cast<MyControl*>(&*text), static_cast<MyControl*>(&*slider),
                       static_cast<MyControl*>(&*combo)}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      ASSERT_EQ(form_put(*c, k.name, 1), S_OK);
      const uint32_t word = k.extended ? c->window()->ex_style : c->window()->style;
      EXPECT_EQ(word & k.bits, k.bits);
      EXPECT_EQ(form_get(*c, k.name).number, 1);
      std::string text_value;
      ASSERT_EQ(c->GetProperty(k.name, &text_value), S_OK);
      EXPECT_EQ(text_value, "1");
      ASSERT_EQ(c->SetProperty(k.name, "0"), S_OK);
      EXPECT_EQ(form_get(*c, k.name).number, 0);
    }
  }
  // LeftScrollBar is the text box's and the list box's only.
  int32_t id = 0;
  EXPECT_TRUE(text->FindMember("LeftScrollBar", id));
  EXPECT_FALSE(slider->FindMember("LeftScrollBar", id));
  EXPECT_FALSE(combo->FindMember("LeftScrollBar", id));
  EXPECT_EQ(slider->SetProperty("Nonesuch", "1"), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(slider->SetProperty("Border", "maybe"), DISP_E_TYPEMISMATCH);
}

TEST(FormControl, RecalculateFiresEvent516OnceAndAsksTheContainer) {
  Held<CSliderCtlCtrl> slider;
  std::vector<int32_t> heard;
  slider->set_event_listener([&](int32_t id) { heard.push_back(id); });
  slider.site.log.clear();
  form_call(*slider, "Recalculate", {});
  EXPECT_EQ(heard, std::vector<int32_t>{kRecalculateEvent});
  EXPECT_EQ(slider.site.log, "changed:16;");
}

TEST(FormControl, APendingAmbientEnabledIsAppliedAtTheNextDrawingByListAndTextBoxes) {
  Held<CListBoxCtrl> list(false);
  Held<CTextBoxCtrl> text(false);
  Held<CComboBoxCtrl> combo(false);
  for (MyControl* c : {static_cast<MyControl*>(&*list), static_cast<MyControl*>(&*text), static_cast<MyControl*>(&*combo)}) {
    c->AmbientEnabledChanged(0);
    EXPECT_TRUE(c->enable_pending());
    c->CreateControlWindow();
    EXPECT_TRUE(c->window()->enabled);
    RecordingCanvas canvas;
    const LWRect r{0, 0, 100, 40};
    c->Draw(&canvas, &r);
  }
  EXPECT_FALSE(list->window()->enabled);
  EXPECT_FALSE(text->window()->enabled);
  EXPECT_TRUE(combo->window()->enabled);
  EXPECT_TRUE(combo->enable_pending());
  // With a window the change applies at once.
  combo->AmbientEnabledChanged(0);
  EXPECT_FALSE(combo->window()->enabled);
}

TEST(FormControl, DispatchGetsPutsAndCallsByNameAndId) {
  Held<CListBoxCtrl> list;
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(list->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&dispatch)), S_OK);
  auto id_of = [&](const char* name) {
    ts::Bstr text(name);
    OLECHAR* names[] = {text.get()};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << name;
    return id;
  };
  EXPECT_EQ(id_of("AddString"), kLbAddString);
  EXPECT_EQ(id_of("curSEL"), kLbCurSel);
  // AddString("beta"), AddString("alpha").
  for (const char* item : {"beta", "alpha"}) {
    ts::Variant arg{std::string_view(item)};
    DISPPARAMS params{&arg, nullptr, 1, 0};
    ts::Variant result;
    ASSERT_EQ(dispatch->Invoke(kLbAddString, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.vt, VT_I4);
  }
  // CurSel = 1, read back; Count; LBERR refuses a put.
  ts::Variant one(int32_t{1});
  DISPID put_id = DISPID_PROPERTYPUT;
  DISPPARAMS put{&one, &put_id, 1, 1};
  ASSERT_EQ(dispatch->Invoke(kLbCurSel, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ts::Variant got;
  ASSERT_EQ(dispatch->Invoke(kLbCurSel, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &got, nullptr, nullptr), S_OK);
  EXPECT_EQ(got.lVal, 1);
  ts::Variant count;
  ASSERT_EQ(dispatch->Invoke(kLbCount, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &count, nullptr, nullptr), S_OK);
  EXPECT_EQ(count.lVal, 2);
  EXPECT_EQ(dispatch->Invoke(kLbErr, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), kSetNotSupported);
  // GetText(0) with the wrong number of arguments, then right.
  EXPECT_EQ(dispatch->Invoke(kLbGetText, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  ts::Variant zero(int32_t{0});
  DISPPARAMS first{&zero, nullptr, 1, 0};
  ts::Variant text;
  ASSERT_EQ(dispatch->Invoke(kLbGetText, IID_NULL, 0, DISPATCH_METHOD, &first, &text, nullptr, nullptr), S_OK);
  ASSERT_EQ(text.vt, VT_BSTR);
  EXPECT_EQ(ts::utf8_from_bstr(text.bstrVal), "beta");
  EXPECT_EQ(dispatch->Invoke(999, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  dispatch->Release();
}

TEST(FormControl, TheDesignImageCentresTheDisplayTextInsideTheEdges) {
  // Without a window the slider draws its design image: the position, centred.
  Held<CSliderCtlCtrl> slider(false);
  ASSERT_EQ(form_put(*slider, "Position", 42), S_OK);
  RecordingCanvas canvas;
  const LWRect r{10, 20, 110, 60};
  LWSize own{100, 40};  // drawn at its own size
  ASSERT_EQ(slider->SetExtent(&own), S_OK);
  ASSERT_EQ(slider->Draw(&canvas, &r), S_OK);
  ASSERT_EQ(canvas.texts().size(), 1u);
  const auto text = canvas.texts()[0];
  EXPECT_EQ(text.text, "42");
  // The client edge shrinks the rectangle by one on each side: (11, 21, 109, 59).
  EXPECT_EQ(text.r.left, (11 + 109) / 2 - 2 * kCharWidth / 2);
  EXPECT_EQ(text.r.top, (21 + 59) / 2 - kTextHeight / 2);
  EXPECT_EQ(canvas.ops.front().kind, "fill");
}

TEST(FormControl, EachKindAnswersItsClassIdAndItsOwnPageThenTheSharedPages) {
  struct Case {
    const char* name;
    MyControl* (*make)();
    CLSID clsid;
    std::unique_ptr<CLWPropertyPage> (*own_page)();
    bool font;
  };
  const Case cases[] = {
      {"text box", []() -> MyControl* { return new CTextBoxCtrl; }, kTextBoxClass.clsid, make_text_box_page, true},
      {"list box", []() -> MyControl* { return new CListBoxCtrl; }, kListBoxClass.clsid, make_list_box_page, true},
      {"combo box", []() -> MyControl* { return new CComboBoxCtrl; }, kComboBoxClass.clsid, make_combo_box_page, true},
      {"slider", []() -> MyControl* { return new CSliderCtlCtrl; }, kSliderClass.clsid, make_slider_page, false},
      {"check box", []() -> MyControl* { return new CButtonCtrl(ButtonKind::check_box); }, kCheckBoxClass.clsid,
       make_button_page, true},
      {"radio button", []() -> MyControl* { return new CButtonCtrl(ButtonKind::radio_button); },
       kRadioButtonClass.clsid, make_button_page, true},
      {"push button", []() -> MyControl* { return new CButtonCtrl(ButtonKind::push_button); },
       kPushButtonClass.clsid, make_button_page, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyControl* control = c.make();
    control->AddRef();
    CLSID clsid{};
    EXPECT_EQ(control->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(clsid == c.clsid);
    EXPECT_EQ(control->GetClassID(nullptr), E_POINTER);
    std::vector<LWPageInfo> pages;
    control->AddPages(
        [](const LWPageInfo& p, void* d) { static_cast<std::vector<LWPageInfo>*>(d)->push_back(p); return true; },
        &pages);
    std::vector<std::string> titles;
    for (const LWPageInfo& p : pages) titles.push_back(p.title);
    std::vector<std::string> expected{c.own_page()->info().title, make_extended_styles_page()->info().title};
    if (c.font) expected.push_back(make_font_page()->info().title);
    EXPECT_EQ(titles, expected);
    control->Release();
  }
}

}  // namespace
