// The combo box: its type taking effect with the next window, the "props" bits, the members
// with and without a window, choosing by mouse and keys, and the stored state.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "formcontrols/combo_box.h"

namespace {

using namespace forms;

TEST(ComboBox, ANewBoxIsCreatedSimpleAndKeepsTheStoredStyleWord) {
  Held<CComboBoxCtrl> combo(false);
  combo->CreateControlWindow();
  EXPECT_EQ(combo->window()->class_name, "COMBOBOX");
  EXPECT_EQ(combo->window()->style, 0x56000000u);
  // Simple: the list shows under the field.
  form_call(*combo, "AddString", {FormValue::of_text("x")});
  RecordingCanvas canvas;
  const LWRect r{0, 0, 100, 80};
  LWSize own{100, 80};  // drawn at its own size
  ASSERT_EQ(combo->SetExtent(&own), S_OK);
  combo->Draw(&canvas, &r);
  bool listed = false;
  for (const auto& t : canvas.texts()) listed |= t.text == "x";
  EXPECT_TRUE(listed);
}

TEST(ComboBox, ArrowKeysMoveTheChoiceAndTheListHighlightsIt) {
  Held<CComboBoxCtrl> combo;
  for (const char* s : {"one", "two", "three"}) form_call(*combo, "AddString", {FormValue::of_text(s)});
  combo->DoVerb(LWVERB_UIACTIVATE);
  const struct {
    uintptr_t key;
    int32_t sel;
    size_t events;
  } steps[] = {
      {0x28, 0, 2}, {0x28, 1, 4}, {0x28, 2, 6},
      {0x28, 2, 6},  // past the last item: nothing
      {0x26, 1, 8}, {0x41, 1, 8},  // another key: nothing
  };
  for (const auto& step : steps) {
    combo->OnWindowMessage(LWM_KEYDOWN, step.key, 0, 0);
    EXPECT_EQ(form_get(*combo, "CurSel").number, step.sel) << step.key;
    EXPECT_EQ(combo->fired_events().size(), step.events) << step.key;
  }
  RecordingCanvas canvas;
  const LWRect r{0, 0, 100, 80};
  LWSize own{100, 80};
  ASSERT_EQ(combo->SetExtent(&own), S_OK);
  combo->Draw(&canvas, &r);
  std::vector<std::string> white;
  for (const auto& t : canvas.texts())
    if (t.colour == lw_rgb(255, 255, 255)) white.push_back(t.text);
  EXPECT_EQ(white, std::vector<std::string>{"two"});
}

TEST(ComboBox, StyleShowsWithTheNextWindowAfterSavingAndLoading) {
  Held<CComboBoxCtrl> combo;
  ASSERT_EQ(form_put(*combo, "Style", 2), S_OK);
  EXPECT_EQ(form_get(*combo, "Style").number, 2);
  EXPECT_EQ(combo->window()->style & kCbsTypeBits, 3u);
  form_call(*combo, "AddString", {FormValue::of_text("x")});
  // Still the simple box it was made as: the list shows.
  RecordingCanvas before;
  const LWRect r{0, 0, 100, 80};
  LWSize own{100, 80};  // drawn at its own size
  ASSERT_EQ(combo->SetExtent(&own), S_OK);
  combo->Draw(&before, &r);
  EXPECT_EQ(before.texts().size(), 2u);
  Held<CComboBoxCtrl> again;
  ASSERT_EQ(form_load(*again, form_save(*combo)), S_OK);
  EXPECT_EQ(again->combo_type(), 2);
  form_call(*again, "AddString", {FormValue::of_text("x")});
  RecordingCanvas after;
  again->Draw(&after, &r);
  // A drop-down list: the field and its button, the list closed.
  for (const auto& t : after.texts()) EXPECT_NE(t.text, "x");
  again->DoVerb(LWVERB_UIACTIVATE);
  again->OnWindowMessage(LWM_LBUTTONDOWN, 1, 5, 5);
  EXPECT_TRUE(again->window()->dropped);
  // A click on the first item chooses it and closes the list.
  again->OnWindowMessage(LWM_LBUTTONDOWN, 1, 5, 20 + 3);
  EXPECT_FALSE(again->window()->dropped);
  EXPECT_EQ(form_get(*again, "CurSel").number, 0);
  EXPECT_EQ(form_call(*again, "GetEditText", {}).text, "x");
  EXPECT_EQ(again->fired_events(), (std::vector<int32_t>{kSelChangedEvent, kRecalculateEvent}));
}

TEST(ComboBox, PropsBitsAndWhichSettersCompareFirst) {
  struct Case {
    const char* name;
    uint16_t bit;
    uint32_t style;
    bool equal_marks_modified;
  };
  const Case cases[] = {{"Lowercase", 0x0008, 0x4000, true},       {"Uppercase", 0x0010, 0x2000, true},
                        {"OEMConvert", 0x0020, 0x0080, true},      {"NoIntegralHeight", 0x0080, 0x0400, true},
                        {"Sort", 0x0040, kCbsSort, false},         {"AutoHScroll", 0, kWsHScroll, true},
                        {"DisableNoScroll", 0, 0x0800, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Held<CComboBoxCtrl> combo;
    ASSERT_EQ(form_put(*combo, c.name, 1), S_OK);
    EXPECT_EQ(combo->window()->style & c.style, c.style);
    EXPECT_EQ(combo->props() & c.bit, c.bit);
    EXPECT_EQ(form_get(*combo, c.name).number, 1);
    combo->SetModifiedFlag(false);
    ASSERT_EQ(form_put(*combo, c.name, 1), S_OK);
    EXPECT_EQ(combo->modified(), c.equal_marks_modified);
  }
  // AutoHScroll and HorizontalScroll are one bit.
  Held<CComboBoxCtrl> combo;
  ASSERT_EQ(form_put(*combo, "HorizontalScroll", 1), S_OK);
  EXPECT_EQ(form_get(*combo, "AutoHScroll").number, 1);
  ASSERT_EQ(form_put(*combo, "AutoHScroll", 0), S_OK);
  EXPECT_EQ(form_get(*combo, "HorizontalScroll").number, 0);
}

TEST(ComboBox, MembersWithAndWithoutAWindow) {
  Held<CComboBoxCtrl> combo;
  for (const char* s : {"red", "green", "blue"}) form_call(*combo, "AddString", {FormValue::of_text(s)});
  ASSERT_EQ(form_put(*combo, "CurSel", 1), S_OK);
  EXPECT_EQ(form_call(*combo, "GetEditText", {}).text, "green");
  EXPECT_EQ(form_get(*combo, "EditLen").number, 5);
  // Set by a script: no event, not modified.
  EXPECT_TRUE(combo->fired_events().empty());
  EXPECT_FALSE(combo->modified());
  EXPECT_EQ(form_call(*combo, "GetText", {FormValue::of(3)}).text, "");
  EXPECT_EQ(form_call(*combo, "SelectString", {FormValue::of(-1), FormValue::of_text("BL")}).number, 2);
  EXPECT_EQ(form_call(*combo, "GetEditText", {}).text, "blue");
  EXPECT_EQ(form_get(*combo, "CBERR").number, -1);
  EXPECT_EQ(form_get(*combo, "CBERRSPACE").number, -2);
  EXPECT_EQ(form_put(*combo, "CBERRSPACE", 0), kSetNotSupported);
  form_call(*combo, "ResetContent", {});
  EXPECT_EQ(form_get(*combo, "Count").number, 0);
  EXPECT_EQ(form_call(*combo, "GetEditText", {}).text, "");

  Held<CComboBoxCtrl> none(false);
  EXPECT_EQ(form_call(*none, "AddString", {FormValue::of_text("a")}).number, 0);
  EXPECT_EQ(form_get(*none, "Count").number, 0);
  EXPECT_EQ(form_get(*none, "CurSel").number, 0);
  EXPECT_EQ(form_call(*none, "GetText", {FormValue::of(0)}).text, "");
}

TEST(ComboBox, PropsAndStylesAreSavedAndLoaded) {
  Held<CComboBoxCtrl> combo;
  ASSERT_EQ(form_put(*combo, "Uppercase", 1), S_OK);
  ASSERT_EQ(form_put(*combo, "Sort", 1), S_OK);
  ASSERT_EQ(form_put(*combo, "DisableNoScroll", 1), S_OK);
  Held<CComboBoxCtrl> again;
  ASSERT_EQ(form_load(*again, form_save(*combo)), S_OK);
  EXPECT_EQ(form_get(*again, "Uppercase").number, 1);
  EXPECT_EQ(form_get(*again, "Sort").number, 1);
  EXPECT_EQ(form_get(*again, "Lowercase").number, 0);
  EXPECT_EQ(again->props() & 0x0001, 0x0001);
  EXPECT_EQ(again->window()->style & (kCbsSort | 0x2000u | 0x0800u), kCbsSort | 0x2000u | 0x0800u);
}

TEST(ComboBox, TheHeightSnapsToWholeItems) {
  Held<CComboBoxCtrl> combo;
  const LWSize size{100, 57};
  ASSERT_EQ(combo->SetExtent(&size), S_OK);
  LWSize now;
  combo->GetExtent(&now);
  EXPECT_EQ(now.cy, 64);
  EXPECT_EQ(now.cx, 100);
}

}  // namespace
