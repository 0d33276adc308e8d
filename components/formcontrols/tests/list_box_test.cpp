// The list box: items and choice through its members, sorting by a new window that carries the
// items over, the choice by mouse and keys, height snapping and the stored state.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "formcontrols/list_box.h"

namespace {

using namespace forms;

std::vector<std::string> items_of(CListBoxCtrl& list) { return list.window()->items; }

TEST(ListBox, SortingRecreatesTheListInOrderKeepingTheSelectedIndex) {
  Held<CListBoxCtrl> list;
  EXPECT_EQ(form_call(*list, "AddString", {FormValue::of_text("b")}).number, 0);
  EXPECT_EQ(form_call(*list, "AddString", {FormValue::of_text("a")}).number, 1);
  ASSERT_EQ(form_put(*list, "CurSel", 1), S_OK);
  ASSERT_EQ(form_put(*list, "Sort", 1), S_OK);
  EXPECT_EQ(items_of(*list), (std::vector<std::string>{"a", "b"}));
  // The index is restored as a number: now it selects the other text.
  EXPECT_EQ(form_get(*list, "CurSel").number, 1);
  EXPECT_EQ(form_call(*list, "GetText", {FormValue::of(1)}).text, "b");
  // A sorted list places new items in order.
  EXPECT_EQ(form_call(*list, "AddString", {FormValue::of_text("A0")}).number, 1);
}

TEST(ListBox, MembersAnswerAsTheListDoesAndWithoutAWindow) {
  Held<CListBoxCtrl> list;
  for (const char* s : {"Apple", "apricot", "Banana", "avocado"}) form_call(*list, "AddString", {FormValue::of_text(s)});
  struct Case {
    const char* member;
    int32_t start;
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {{"FindString", -1, "ap", 0},       {"FindString", 0, "AP", 1},
                        {"FindString", 1, "ap", 0},        {"FindString", -1, "cherry", -1},
                        {"FindStringExact", -1, "BANANA", 2}, {"FindStringExact", -1, "Ban", -1},
                        {"SelectString", 1, "a", 3}};
  for (const Case& c : cases)
    EXPECT_EQ(form_call(*list, c.member, {FormValue::of(c.start), FormValue::of_text(c.text)}).number, c.expected)
        << c.member << " " << c.start << " " << c.text;
  EXPECT_EQ(form_get(*list, "CurSel").number, 3);
  EXPECT_EQ(form_call(*list, "GetText", {FormValue::of(4)}).text, "");
  EXPECT_EQ(form_call(*list, "InsertString", {FormValue::of(-1), FormValue::of_text("end")}).number, 4);
  EXPECT_EQ(form_call(*list, "InsertString", {FormValue::of(9), FormValue::of_text("x")}).number, -1);
  EXPECT_EQ(form_call(*list, "DeleteString", {FormValue::of(0)}).number, 4);
  EXPECT_EQ(form_get(*list, "CurSel").number, 2);
  EXPECT_EQ(form_get(*list, "LBERR").number, -1);
  EXPECT_EQ(form_get(*list, "LBERRSPACE").number, -2);
  EXPECT_EQ(form_put(*list, "LBERR", 5), kSetNotSupported);
  EXPECT_EQ(list->SetProperty("Count", "3"), DISP_E_TYPEMISMATCH);
  form_call(*list, "ResetContent", {});
  EXPECT_EQ(form_get(*list, "Count").number, 0);

  Held<CListBoxCtrl> none(false);
  EXPECT_EQ(form_call(*none, "AddString", {FormValue::of_text("a")}).number, -1);
  EXPECT_EQ(form_get(*none, "Count").number, 0);
  EXPECT_EQ(form_get(*none, "CurSel").number, -1);
  EXPECT_EQ(form_call(*none, "DeleteString", {FormValue::of(0)}).number, -1);
}

TEST(ListBox, CurSelSetToTheSelectedIndexDoesNotMarkTheControlModified) {
  Held<CListBoxCtrl> list;
  form_call(*list, "AddString", {FormValue::of_text("a")});
  ASSERT_EQ(form_put(*list, "CurSel", 0), S_OK);
  list->SetModifiedFlag(false);
  ASSERT_EQ(form_put(*list, "CurSel", 0), S_OK);
  EXPECT_FALSE(list->modified());
  // Set by a script: no SelChanged.
  EXPECT_TRUE(list->fired_events().empty());
}

TEST(ListBox, AClickOrAKeyChoosesAnItemFiringSelChangedAndRecalculate) {
  Held<CListBoxCtrl> list;
  for (const char* s : {"one", "two", "three"}) form_call(*list, "AddString", {FormValue::of_text(s)});
  list->DoVerb(LWVERB_UIACTIVATE);
  // Item height 16 below the 2-pixel client edge: y = 2 + 16 + 5 is the second item.
  EXPECT_EQ(list->OnWindowMessage(LWM_LBUTTONDOWN, 1, 10, 23), S_OK);
  EXPECT_EQ(form_get(*list, "CurSel").number, 1);
  EXPECT_EQ(list->fired_events(), (std::vector<int32_t>{kSelChangedEvent, kRecalculateEvent}));
  // The same item again changes nothing; the down key moves on.
  list->OnWindowMessage(LWM_LBUTTONDOWN, 1, 10, 23);
  EXPECT_EQ(list->fired_events().size(), 2u);
  list->OnWindowMessage(LWM_KEYDOWN, 0x28, 0, 0);
  EXPECT_EQ(form_get(*list, "CurSel").number, 2);
  EXPECT_EQ(list->fired_events().size(), 4u);
  // The live face highlights the chosen item.
  RecordingCanvas canvas;
  const LWRect r{0, 0, 120, 64};
  list->Draw(&canvas, &r);
  const auto texts = canvas.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[2].text, "three");
  EXPECT_EQ(texts[2].colour, lw_rgb(255, 255, 255));
  EXPECT_EQ(texts[0].colour, lw_rgb(0, 0, 0));
}

TEST(ListBox, TheHeightSnapsToWholeItems) {
  struct Case {
    int32_t height, snapped;
  };
  const Case cases[] = {{100, 96}, {104, 112}, {7, 0}, {8, 16}, {96, 96}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CListBoxCtrl::snapped_height(c.height, 16), c.snapped) << c.height;
  Held<CListBoxCtrl> list;
  const LWSize size{90, 100};
  list.site.log.clear();
  ASSERT_EQ(list->SetExtent(&size), S_OK);
  LWSize now;
  list->GetExtent(&now);
  EXPECT_EQ(now.cx, 90);
  EXPECT_EQ(now.cy, 96);
  EXPECT_EQ(list.site.log, "changed:2;");
}

TEST(ListBox, StylesAndPropsAreSavedItemsAreNot) {
  Held<CListBoxCtrl> list;
  form_call(*list, "AddString", {FormValue::of_text("a")});
  ASSERT_EQ(form_put(*list, "Sort", 1), S_OK);
  ASSERT_EQ(form_put(*list, "StaticEdge", 1), S_OK);
  Held<CListBoxCtrl> again;
  ASSERT_EQ(form_load(*again, form_save(*list)), S_OK);
  EXPECT_EQ(form_get(*again, "Sort").number, 1);
  EXPECT_EQ(form_get(*again, "StaticEdge").number, 1);
  // Child, visible and notify are always added.
  EXPECT_EQ(again->window_style() & 0x50000001u, 0x50000001u);
  EXPECT_EQ(form_get(*again, "Count").number, 0);
}

}  // namespace
