// The slider: its defaults, dragging and releasing the thumb, the tick-mark styles, the range
// passed on unchecked, and the stored state.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "formcontrols/slider.h"

namespace {

using namespace forms;

TEST(Slider, ANewSliderHasItsRangePositionTicksAndAClientEdge) {
  Held<CSliderCtlCtrl> slider(false);
  EXPECT_EQ(form_get(*slider, "MinRange").number, 0);
  EXPECT_EQ(form_get(*slider, "MaxRange").number, 100);
  EXPECT_EQ(form_get(*slider, "Position").number, 0);
  EXPECT_EQ(form_get(*slider, "TickFrequency").number, 10);
  EXPECT_EQ(form_get(*slider, "NumTicks").number, 0);
  EXPECT_EQ(form_put(*slider, "NumTicks", 7), S_OK);
  EXPECT_EQ(form_get(*slider, "NumTicks").number, 0);
  EXPECT_FALSE(slider->modified());
  slider->CreateControlWindow();
  EXPECT_EQ(slider->window()->class_name, "msctls_trackbar32");
  EXPECT_EQ(slider->window()->ex_style & kWsExClientEdge, kWsExClientEdge);
  EXPECT_EQ(slider->window()->tick_frequency, 10);
  // Making the window marks the control modified.
  EXPECT_TRUE(slider->modified());
}

class SliderDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    slider->DoVerb(LWVERB_UIACTIVATE);
    slider.site.log.clear();
  }
  // A press at x, an optional drag to x2, and the release there.
  void drag(int32_t x, int32_t x2) {
    slider->OnWindowMessage(LWM_LBUTTONDOWN, 1, x, 10);
    slider->OnWindowMessage(LWM_MOUSEMOVE, 1, x2, 10);
    slider->OnWindowMessage(LWM_LBUTTONUP, 0, x2, 10);
  }
  Held<CSliderCtlCtrl> slider;
};

TEST_F(SliderDrag, ReleasingTheThumbAtANewPositionFiresValuechangedOnce) {
  // 160 wide, 8-pixel margins: x = 8 + 144 / 2 is the middle.
  EXPECT_EQ(slider->position_at(80, 10), 50);
  drag(20, 80);
  EXPECT_EQ(slider->stored_position(), 50);
  EXPECT_EQ(slider->fired_events(), (std::vector<int32_t>{kValueChangedEvent, kRecalculateEvent}));
  EXPECT_NE(slider.site.log.find("changed:16;"), std::string::npos);
  // A click that leaves the thumb where it was fires nothing.
  drag(80, 80);
  EXPECT_EQ(slider->fired_events().size(), 2u);
  // Past the ends the position stays in the range.
  drag(80, 500);
  EXPECT_EQ(slider->stored_position(), 100);
}

TEST_F(SliderDrag, ReadingPositionWhileTheThumbMovedTakesTheNewPosition) {
  slider->OnWindowMessage(LWM_LBUTTONDOWN, 1, 80, 10);
  EXPECT_EQ(form_get(*slider, "Position").number, 50);
  slider->OnWindowMessage(LWM_LBUTTONUP, 0, 80, 10);
  EXPECT_TRUE(slider->fired_events().empty());
  // Keys move the thumb by the line and page sizes and fire nothing.
  slider->OnWindowMessage(LWM_KEYDOWN, 0x27, 0, 0);
  slider->OnWindowMessage(LWM_KEYDOWN, 0x22, 0, 0);
  EXPECT_EQ(slider->window()->position, 71);
  EXPECT_TRUE(slider->fired_events().empty());
}

TEST(Slider, PointAndTheTickStyles) {
  struct Case {
    std::vector<int32_t> points;
    uint32_t bits;
    int32_t reads;
  };
  const Case cases[] = {{{0, 1}, kTbsTop, 1},
                        {{1, 0}, kTbsTop | kTbsBoth, 1},
                        {{0}, kTbsBoth, 0},
                        {{1, 2}, 0, 0},
                        {{1, 7}, kTbsTop, 1}};
  for (const Case& c : cases) {
    Held<CSliderCtlCtrl> slider;
    for (int32_t p : c.points) ASSERT_EQ(form_put(*slider, "Point", p), S_OK);
    EXPECT_EQ(slider->window()->style & (kTbsTop | kTbsBoth), c.bits) << c.points.size();
    EXPECT_EQ(form_get(*slider, "Point").number, c.reads);
  }
  Held<CSliderCtlCtrl> slider;
  ASSERT_EQ(form_put(*slider, "Ticks", 0), S_OK);
  EXPECT_EQ(slider->window()->style & kTbsNoTicks, kTbsNoTicks);
  EXPECT_EQ(form_get(*slider, "NumTicks").number, 0);
  ASSERT_EQ(form_put(*slider, "Ticks", 1), S_OK);
  ASSERT_EQ(form_put(*slider, "AutoTicks", 1), S_OK);
  EXPECT_EQ(form_get(*slider, "NumTicks").number, 11);
  // Automatic ticks off: the tick marks go, the frequency is applied again.
  ASSERT_EQ(form_put(*slider, "AutoTicks", 0), S_OK);
  EXPECT_TRUE(slider->window()->ticks_cleared);
  EXPECT_EQ(form_get(*slider, "NumTicks").number, 2);
  EXPECT_EQ(slider->window()->tick_frequency, 10);
  ASSERT_EQ(form_put(*slider, "Orientation", 5), S_OK);
  EXPECT_EQ(form_get(*slider, "Orientation").number, 1);
}

TEST(Slider, TheRangeIsPassedOnUncheckedAndLineSizeLeavesTheControlUnmodified) {
  Held<CSliderCtlCtrl> slider;
  ASSERT_EQ(form_put(*slider, "MinRange", 50), S_OK);
  ASSERT_EQ(form_put(*slider, "MaxRange", 10), S_OK);
  EXPECT_EQ(slider->window()->range_min, 50);
  EXPECT_EQ(slider->window()->range_max, 10);
  EXPECT_EQ(form_get(*slider, "MinRange").number, 50);
  slider->SetModifiedFlag(false);
  ASSERT_EQ(form_put(*slider, "LineSize", 5), S_OK);
  EXPECT_FALSE(slider->modified());
  EXPECT_EQ(form_get(*slider, "LineSize").number, 5);
  ASSERT_EQ(form_put(*slider, "SelectionLow", 3), S_OK);
  EXPECT_EQ(form_get(*slider, "SelectionLow").number, 3);
  EXPECT_TRUE(slider->modified());
}

TEST(Slider, RangePositionFrequencyAndStatusVectorAreSavedAndLoaded) {
  Held<CSliderCtlCtrl> slider;
  for (auto [name, value] : std::vector<std::pair<const char*, int32_t>>{
           {"MinRange", -20}, {"MaxRange", 40}, {"Position", 15}, {"TickFrequency", 5}, {"Border", 1},
           {"EnableSelection", 1}, {"Orientation", 1}})
    ASSERT_EQ(form_put(*slider, name, value), S_OK) << name;
  Held<CSliderCtlCtrl> again;
  ASSERT_EQ(form_load(*again, form_save(*slider)), S_OK);
  EXPECT_EQ(again->window()->range_min, -20);
  EXPECT_EQ(again->window()->range_max, 40);
  EXPECT_EQ(again->window()->position, 15);
  EXPECT_EQ(form_get(*again, "TickFrequency").number, 5);
  EXPECT_EQ(form_get(*again, "Orientation").number, 1);
  // Client edge, ticks shown, border, selection.
  EXPECT_EQ(again->status_vector(), 0x0001 | 0x0800 | 0x0080 | 0x1000);
  // The live face draws the thumb; the design face the position.
  RecordingCanvas canvas;
  const LWRect r{0, 0, 32, 160};
  LWSize own{32, 160};  // drawn at its own size
  ASSERT_EQ(again->SetExtent(&own), S_OK);
  again->Draw(&canvas, &r);
  EXPECT_TRUE(canvas.texts().empty());
  EXPECT_GT(canvas.ops.size(), 5u);
}

}  // namespace
