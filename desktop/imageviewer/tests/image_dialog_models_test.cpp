// The models of the image viewer's windows: histogram layout and marker drags, the colormap's
// strip, count and level read-out, the colour button and picker, the tool bar's read-out.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/image_colormap_model.h"
#include "desktop/image_colour_button_model.h"
#include "desktop/image_histogram_model.h"
#include "desktop/image_toolbar_model.h"

namespace {

using namespace desk;

struct Counts {
  std::vector<uint32_t> bins = std::vector<uint32_t>(256, 0);
  HistogramRecord record() { return {256, 1, 256, bins.data()}; }
};

TEST(ImageHistogram, LaysOutBarsMarkersAndRamp) {
  Counts c;
  c.bins[0] = 1000;
  c.bins[255] = 1;  // too small for half a pixel: still one pixel high
  const HistogramRecord r = c.record();
  ImageHistogramModel m(&r, 0, 255, -20, 300);  // clamped at the first layout
  const HistogramPicture pic = m.layout(275, 135);
  ASSERT_TRUE(pic.drawn);
  ASSERT_EQ(pic.bars.size(), 2u);
  EXPECT_EQ(pic.bars[0].height, 100);
  EXPECT_EQ(pic.bars[1].height, 1);
  EXPECT_EQ(m.low(), 0);
  EXPECT_EQ(m.high(), 255);
  EXPECT_EQ(pic.low_marker_x, 10);
  EXPECT_EQ(pic.high_marker_x, 265);
  EXPECT_EQ(pic.ramp.back(), std::make_pair(265, 40));
  EXPECT_EQ(pic.low_label, "-20");
}

TEST(ImageHistogram, EmptyOrForeignRecordsDrawNothing) {
  Counts zero;
  HistogramRecord r = zero.record();
  ImageHistogramModel all_zero(&r, 0, 255, 0, 255);
  const HistogramPicture pic = all_zero.layout(275, 135);
  EXPECT_TRUE(pic.drawn);
  EXPECT_TRUE(pic.bars.empty());
  HistogramRecord other = r;
  other.kind = 2;
  ImageHistogramModel foreign(&other, 0, 255, 0, 255);
  EXPECT_FALSE(foreign.layout(275, 135).drawn);
  ImageHistogramModel none(nullptr, 0, 255, 0, 255);
  EXPECT_FALSE(none.layout(275, 135).drawn);
}

TEST(ImageHistogram, MarkersMeetButNeverCross) {
  Counts c;
  c.bins[10] = 5;
  const HistogramRecord r = c.record();
  ImageHistogramModel m(&r, 0, 255, 100, 150);
  m.layout(275, 135);  // one pixel per level
  m.press(110);        // left of the middle: the low marker
  EXPECT_EQ(m.drag_mode(), 1);
  EXPECT_TRUE(m.move(130));
  EXPECT_EQ(m.low(), 120);
  EXPECT_TRUE(m.move(200));
  EXPECT_EQ(m.low(), 150);
  EXPECT_FALSE(m.move(220));  // further right changes nothing
  m.release(220);
  m.press(250);
  EXPECT_EQ(m.drag_mode(), 2);
  EXPECT_TRUE(m.release(400));
  EXPECT_EQ(m.high(), 255);
  EXPECT_FALSE(m.move(300));  // released
}

TEST(ImageHistogramDialog, SendsWhileDraggingOnlyWhenContinuous) {
  Counts c;
  const HistogramRecord r = c.record();
  ImageHistogramDialogModel d(&r, 10, 20);
  EXPECT_FALSE(d.apply_enabled());
  EXPECT_TRUE(d.on_marker_moved().has_value());
  d.set_apply_continuously(false);
  EXPECT_TRUE(d.apply_enabled());
  EXPECT_FALSE(d.on_marker_moved().has_value());
  EXPECT_EQ(d.apply(), std::make_pair(10.0, 20.0));
}

TEST(ColourStrip, BandsRunFromStartToEnd) {
  const std::vector<StripBand> two = colour_strip_bands(0x000000, 0x0000FF, 2, 100);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].colour, 0u);
  EXPECT_EQ(two[1].colour, 0xFFu);
  EXPECT_EQ(two[0].right, 50);
  EXPECT_EQ(two[1].right, 100);
  // 256 colours on 128 pixels: every band half a pixel wide, alternately empty.
  const std::vector<StripBand> fine = colour_strip_bands(0x000000, 0xFFFFFF, 256, 128);
  EXPECT_EQ(fine.front().colour, 0u);
  EXPECT_EQ(fine.back().colour, 0xFFFFFFu);
  int empty = 0;
  for (const StripBand& b : fine) empty += b.right == b.left;
  EXPECT_EQ(empty, 128);
  EXPECT_EQ(colour_strip_bands(0, 0xFFFFFF, 1, 10).size(), 2u);  // at least two bands
}

TEST(ImageColormap, CountTextAndLevelReadOut) {
  Counts c;
  const HistogramRecord r = c.record();
  ImageColormapModel m(&r, 0x000000, 0xFFFFFF, 256, 50, 150);
  EXPECT_EQ(m.level_text(), "100");
  const struct {
    const char* text;
    bool accepted;
    int colours;
  } cases[] = {{"", true, 256}, {"1", true, 256}, {"16", true, 16}, {"257", false, 16}, {"0", false, 16},
               {"x", false, 16}, {"2", true, 2}};
  for (const auto& k : cases) {
    EXPECT_EQ(m.set_colours_text(k.text), k.accepted) << k.text;
    EXPECT_EQ(m.colours(), k.colours) << k.text;
  }
  m.strip_position(0, 200);
  EXPECT_EQ(m.level_text(), "50");
  m.strip_position(199, 200);
  EXPECT_EQ(m.level_text(), "150");  // just below the high end, without decimals
  ImageColormapModel zero(&r, 0, 0xFFFFFF, 256, 0, 0);
  EXPECT_EQ(zero.level_text(), "");
}

TEST(ColourButton, StartsGreyAndAnnouncesOnlyChanges) {
  ColourButtonModel b;
  EXPECT_EQ(b.colour(), 0x808080u);
  EXPECT_FALSE(b.changed());
  EXPECT_FALSE(b.set_colour(0x808080));
  EXPECT_TRUE(b.set_colour(0x0000FF));
  EXPECT_TRUE(b.changed());
  EXPECT_EQ(picker_colour_of(108), 0u);
  EXPECT_EQ(picker_colour_of(147), 0xFFFFFFu);
  EXPECT_EQ(picker_colour_of(124), 0x0000FFu);  // row 3 starts with red
  EXPECT_FALSE(picker_colour_of(148).has_value());
}

TEST(ImageToolbarReadout, PositionAndColourBytes) {
  const auto fields = toolbar_readout(toolbar_position(5, 7), 0x0000FF);
  EXPECT_EQ(fields, (std::array<std::string, 5>{"5", "7", "255", "0", "0"}));
  reset_toolbar_place();
  EXPECT_FALSE(remembered_toolbar_place());
  remember_toolbar_place({40, 60});
  EXPECT_EQ(remembered_toolbar_place(), (ToolbarPlace{40, 60}));
  reset_toolbar_place();
}

}  // namespace
