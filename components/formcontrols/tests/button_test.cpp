// The check box, radio button and push button: what a click does to each, the caption and the
// value as properties, the face drawn for the state, and the state kept through the stream.
#include <gtest/gtest.h>

#include <algorithm>

#include "form_fixture.h"
#include "formcontrols/button.h"

namespace {

using namespace forms;

// A button of the kind, held by one reference and sited.
class HeldButton {
 public:
  explicit HeldButton(ButtonKind kind) : c_(new CButtonCtrl(kind)) {
    c_->AddRef();
    c_->SetContainerSite(&site);
  }
  ~HeldButton() { c_->Release(); }
  HeldButton(const HeldButton&) = delete;
  HeldButton& operator=(const HeldButton&) = delete;
  CButtonCtrl* operator->() const { return c_; }
  CButtonCtrl& operator*() const { return *c_; }
  // A press and a release at (x, y) of the active control.
  void click(int32_t x = 10, int32_t y = 10) {
    c_->OnWindowMessage(LWM_LBUTTONDOWN, 1, x, y);
    c_->OnWindowMessage(LWM_LBUTTONUP, 0, x, y);
  }
  FakeSite site;

 private:
  CButtonCtrl* c_;
};

TEST(Buttons, EachKindTurnsItsValueOnAClickAndAsksForACalculation) {
  struct Case {
    ButtonKind kind;
    uint32_t style;
    std::vector<int32_t> after_clicks;
  };
  const Case cases[] = {
      {ButtonKind::check_box, kBsAutoCheckBox, {1, 0, 1}},
      {ButtonKind::radio_button, kBsAutoRadioButton, {1, 1, 1}},
      {ButtonKind::push_button, kBsPushButton, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    HeldButton b(c.kind);
    ASSERT_TRUE(b->has_window());
    EXPECT_EQ(b->window()->class_name, "BUTTON");
    EXPECT_EQ(b->window()->style & kBsTypeMask, c.style);
    EXPECT_EQ(form_get(*b, "Value").number, 0);
    // The first press only activates the control, as for every form control.
    b.click();
    EXPECT_EQ(b->value(), 0);
    b->DoVerb(LWVERB_UIACTIVATE);
    for (int32_t want : c.after_clicks) {
      b.click();
      EXPECT_EQ(b->value(), want);
    }
    EXPECT_EQ(std::count(b->fired_events().begin(), b->fired_events().end(), kClickEvent), 3);
    EXPECT_EQ(std::count(b->fired_events().begin(), b->fired_events().end(), kRecalculateEvent), 3);
    EXPECT_TRUE(b->modified());
  }
}

TEST(Buttons, AReleaseOutsideTheFaceAndOtherKeysClickNothingTheSpaceBarClicks) {
  HeldButton b(ButtonKind::check_box);
  b->DoVerb(LWVERB_UIACTIVATE);
  b.click(500, 10);
  EXPECT_EQ(b->value(), 0);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->OnWindowMessage(LWM_KEYDOWN, 'A', 0, 0), S_FALSE);
  EXPECT_EQ(b->value(), 0);
  EXPECT_EQ(b->OnWindowMessage(LWM_KEYDOWN, 0x20, 0, 0), S_OK);
  EXPECT_EQ(b->value(), 1);
}

TEST(Buttons, ValueCaptionAndCallsAsScriptsHaveThem) {
  HeldButton box(ButtonKind::check_box);
  EXPECT_EQ(form_get(*box, "Text").text, "Check Box");
  EXPECT_EQ(form_put(*box, "Text", 0, "Heated"), S_OK);
  EXPECT_EQ(form_get(*box, "Text").text, "Heated");
  // A check box is on or off whatever number it is given.
  EXPECT_EQ(form_put(*box, "Value", 7), S_OK);
  EXPECT_EQ(form_get(*box, "Value").number, 1);
  EXPECT_EQ(form_put(*box, "Value", 0), S_OK);
  form_call(*box, "Click", {});
  EXPECT_EQ(box->value(), 1);
  HeldButton push(ButtonKind::push_button);
  EXPECT_EQ(form_put(*push, "Value", 41), S_OK);
  form_call(*push, "Click", {});
  EXPECT_EQ(push->value(), 42);
  std::string text;
  ASSERT_EQ(push->GetProperty("Value", &text), S_OK);
  EXPECT_EQ(text, "42");
}

TEST(Buttons, TheFaceShowsTheCaptionBesideTheMarkAndTheStateInIt) {
  HeldButton box(ButtonKind::check_box);
  auto draw = [&] {
    RecordingCanvas canvas;
    const LWRect face{0, 0, 120, 24};
    box->Draw(&canvas, &face);
    return canvas;
  };
  const RecordingCanvas off = draw();
  ASSERT_EQ(off.texts().size(), 1u);
  EXPECT_EQ(off.texts()[0].text, "Check Box");
  // The caption starts right of the 13-pixel box and its top leaves room for its height.
  EXPECT_GT(off.texts()[0].r.left, 13);
  EXPECT_GE(off.texts()[0].r.top, 0);
  EXPECT_LE(off.texts()[0].r.top + box->text_height(), 24);
  const size_t lines_off = std::count_if(off.ops.begin(), off.ops.end(), [](const auto& op) { return op.kind == "line"; });
  form_put(*box, "Value", 1);
  const RecordingCanvas on = draw();
  const size_t lines_on = std::count_if(on.ops.begin(), on.ops.end(), [](const auto& op) { return op.kind == "line"; });
  EXPECT_GT(lines_on, lines_off) << "the tick";
  // With the caption on the left it ends before the box.
  form_put(*box, "LeftText", 1);
  const RecordingCanvas left = draw();
  ASSERT_EQ(left.texts().size(), 1u);
  EXPECT_LT(left.texts()[0].r.left + 9 * box->char_width(), 120 - 13);
}

TEST(Buttons, StateAndCaptionComeBackFromTheStreamAndTheKindStaysItsOwn) {
  std::vector<uint8_t> saved;
  {
    HeldButton push(ButtonKind::push_button);
    form_put(*push, "Value", 5);
    form_put(*push, "Text", 0, "Run");
    saved = form_save(*push);
  }
  HeldButton again(ButtonKind::push_button);
  ASSERT_EQ(form_load(*again, saved), S_OK);
  EXPECT_EQ(again->value(), 5);
  EXPECT_EQ(form_get(*again, "Text").text, "Run");
  // Read into a check box, the count becomes on and the window stays a check box.
  HeldButton box(ButtonKind::check_box);
  ASSERT_EQ(form_load(*box, saved), S_OK);
  EXPECT_EQ(box->value(), 1);
  ASSERT_TRUE(box->has_window());
  EXPECT_EQ(box->window()->style & kBsTypeMask, kBsAutoCheckBox);
}

}  // namespace
