// The text box: multiline by default, style changes that recreate the edit keeping text and
// selection, the alignment, typing and leaving, the password face, the page's enabling rule and
// the stored state.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "formcontrols/form_pages.h"
#include "formcontrols/text_box_page_rule.h"
#include "formcontrols/text_box.h"

namespace {

using namespace forms;

TEST(TextBox, ANewBoxIsMultilineAndItsWindowAnEdit) {
  Held<CTextBoxCtrl> box;
  EXPECT_EQ(box->status_vector(), 0x0081);
  EXPECT_EQ(box->window()->class_name, "EDIT");
  EXPECT_EQ(box->window()->style, 0x56000000u | kEsMultiline);
  EXPECT_EQ(form_get(*box, "Multiline").number, 1);
  EXPECT_EQ(form_get(*box, "BackColor").number, 0xFFFFFF);
  // A flat appearance takes the client edge off the window, 3-D puts it back.
  EXPECT_EQ(form_get(*box, "Appearance").number, 1);
  ASSERT_EQ(form_put(*box, "Appearance", 0), S_OK);
  EXPECT_EQ(box->window()->ex_style & kWsExClientEdge, 0u);
  EXPECT_EQ(form_get(*box, "ClientEdge").number, 0);
  ASSERT_EQ(form_put(*box, "Appearance", 1), S_OK);
  EXPECT_EQ(form_get(*box, "ClientEdge").number, 1);
}

TEST(TextBox, StyleChangesRecreateTheEditKeepingTextAndSelection) {
  Held<CTextBoxCtrl> box;
  ASSERT_EQ(form_put(*box, "Text", 0, "hello world"), S_OK);
  box->window()->sel_start = 2;
  box->window()->sel_end = 7;
  ASSERT_EQ(form_put(*box, "Multiline", 0), S_OK);
  EXPECT_EQ(box->window()->style & kEsMultiline, 0u);
  EXPECT_EQ(box->window()->text, "hello world");
  EXPECT_EQ(box->window()->sel_start, 2);
  EXPECT_EQ(box->window()->sel_end, 7);
  // The mirror follows, so that the next window is single-line too.
  EXPECT_EQ(box->status_vector() & 0x0080, 0);
  box->RecreateKeepingState();
  EXPECT_EQ(box->window()->style & kEsMultiline, 0u);
  ASSERT_EQ(form_put(*box, "Multiline", 1), S_OK);
  EXPECT_EQ(box->window()->style & kEsMultiline, kEsMultiline);
  EXPECT_EQ(box->window()->sel_end, 7);
  // Without a window a style waits for the next creation.
  Held<CTextBoxCtrl> later(false);
  ASSERT_EQ(form_put(*later, "Multiline", 0), S_OK);
  ASSERT_EQ(form_put(*later, "Password", 1), S_OK);
  later->CreateControlWindow();
  EXPECT_EQ(later->window()->style & (kEsMultiline | kEsPassword), kEsPassword);
}

TEST(TextBox, TextAlignmentFollowsTheWindowsCentreAndRightBits) {
  struct Case {
    int32_t from, to, reads;
    uint32_t bits;
  };
  const Case cases[] = {{2, 1, 1, kEsCenter}, {0, 2, 2, kEsRight}, {1, 5, 0, 0}, {2, 0, 0, 0}, {1, 1, 1, kEsCenter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Held<CTextBoxCtrl> box;
    ASSERT_EQ(form_put(*box, "TextAlignment", c.from), S_OK);
    ASSERT_EQ(form_put(*box, "TextAlignment", c.to), S_OK);
    EXPECT_EQ(form_get(*box, "TextAlignment").number, c.reads);
    EXPECT_EQ(box->window()->style & (kEsCenter | kEsRight), c.bits);
  }
  // Without a window it reads 0 and setting does nothing.
  Held<CTextBoxCtrl> none(false);
  ASSERT_EQ(form_put(*none, "TextAlignment", 2), S_OK);
  EXPECT_EQ(form_get(*none, "TextAlignment").number, 0);
  EXPECT_FALSE(none->modified());
}

TEST(TextBox, TypingFiresNothingAndLeavingFires516Once) {
  Held<CTextBoxCtrl> box;
  ASSERT_EQ(form_put(*box, "Uppercase", 1), S_OK);
  ASSERT_EQ(box->DoVerb(LWVERB_UIACTIVATE), S_OK);
  EXPECT_TRUE(box->ui_active());
  for (char c : std::string("abc")) EXPECT_EQ(box->OnWindowMessage(LWM_CHAR, static_cast<uintptr_t>(c), 0, 0), S_OK);
  EXPECT_EQ(box->OnWindowMessage(LWM_CHAR, 0x08, 0, 0), S_OK);
  EXPECT_TRUE(box->fired_events().empty());
  EXPECT_EQ(box->window()->text, "AB");
  ASSERT_EQ(box->DoVerb(LWVERB_HIDE), S_OK);
  EXPECT_EQ(box->fired_events(), std::vector<int32_t>{kRecalculateEvent});
  EXPECT_EQ(form_get(*box, "Text").text, "AB");
  // A read-only box takes no typing.
  ASSERT_EQ(form_put(*box, "ReadOnly", 1), S_OK);
  box->DoVerb(LWVERB_UIACTIVATE);
  box->OnWindowMessage(LWM_CHAR, 'x', 0, 0);
  EXPECT_EQ(box->window()->text, "AB");
}

TEST(TextBox, APasswordBoxDrawnWithoutItsWindowShowsOneAsteriskACharacter) {
  Held<CTextBoxCtrl> box(false);
  ASSERT_EQ(form_put(*box, "Multiline", 0), S_OK);
  ASSERT_EQ(form_put(*box, "Password", 1), S_OK);
  ASSERT_EQ(form_put(*box, "Text", 0, "secret"), S_OK);
  RecordingCanvas canvas;
  const LWRect r{0, 0, 120, 30};
  box->Draw(&canvas, &r);
  ASSERT_EQ(canvas.texts().size(), 1u);
  EXPECT_EQ(canvas.texts()[0].text, "******");
  // The live window draws the same face.
  box->CreateControlWindow();
  RecordingCanvas live;
  box->Draw(&live, &r);
  ASSERT_FALSE(live.texts().empty());
  EXPECT_EQ(live.texts()[0].text, "******");
  // In the fore colour, grey while disabled.
  ASSERT_EQ(form_put(*box, "ForeColor", 0x0000FF), S_OK);
  RecordingCanvas red;
  box->Draw(&red, &r);
  EXPECT_EQ(red.texts()[0].colour, 0x0000FFu);
  ASSERT_EQ(form_put(*box, "Enabled", 0), S_OK);
  RecordingCanvas grey;
  box->Draw(&grey, &r);
  EXPECT_EQ(grey.texts()[0].colour, lw_rgb(128, 128, 128));
}

TEST(TextBox, ThePageEnablesAlignmentAndScrollingOnlyForMultilineAndPasswordOnlyOtherwise) {
  struct Case {
    const char* property;
    bool multiline_on, multiline_off;
  };
  const Case cases[] = {{"TextAlignment", true, false}, {"HorizontalScroll", true, false},
                        {"VerticalScroll", true, false}, {"AutoVScroll", true, false},
                        {"Password", false, true},       {"ReadOnly", true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(text_box_page_field_enabled(c.property, true), c.multiline_on) << c.property;
    EXPECT_EQ(text_box_page_field_enabled(c.property, false), c.multiline_off) << c.property;
  }
  // The pages: the box's own fields in their order, then the extended styles and the font.
  Held<CTextBoxCtrl> box;
  std::vector<LWPageInfo> pages;
  box->AddPages([](const LWPageInfo& p, void* d) { static_cast<std::vector<LWPageInfo>*>(d)->push_back(p); return true; },
                &pages);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2].title, "Font");
  ASSERT_EQ(pages[0].fields.size(), 15u);
  EXPECT_EQ(pages[0].fields[0].property, "AutoHScroll");
  EXPECT_EQ(pages[0].fields[11].property, "TextAlignment");
  EXPECT_EQ(pages[1].fields.size(), 8u);
}

TEST(TextBox, TextStylesAndStatusVectorAreSavedAndLoaded) {
  Held<CTextBoxCtrl> box;
  ASSERT_EQ(form_put(*box, "Text", 0, "42 kg"), S_OK);
  ASSERT_EQ(form_put(*box, "Multiline", 0), S_OK);
  ASSERT_EQ(form_put(*box, "ReadOnly", 1), S_OK);
  ASSERT_EQ(form_put(*box, "Border", 1), S_OK);
  ASSERT_EQ(form_put(*box, "TextAlignment", 2), S_OK);
  const std::vector<uint8_t> saved = form_save(*box);
  Held<CTextBoxCtrl> again;
  ASSERT_EQ(form_load(*again, saved), S_OK);
  EXPECT_EQ(again->status_vector(), box->status_vector());
  EXPECT_EQ(again->status_vector() & 0x0082, 0x0002);
  EXPECT_EQ(again->window()->text, "42 kg");
  EXPECT_EQ(again->window()->style, box->window()->style);
  EXPECT_EQ(form_get(*again, "TextAlignment").number, 2);
  EXPECT_EQ(form_get(*again, "Border").number, 1);
}

}  // namespace
