#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_testing/recording_context.h"
#include "sheetcore/region.h"
#include "sheetcore/region_kinds.h"

namespace {

class Stretchy : public docRegion {
 public:
  int allowable_stretches() const override { return stretches; }
  const char* getType() const override { return type; }
  int stretches = 0;
  const char* type = "EQN";
};

class TextLike : public docRegion {
 public:
  int region_type() const override { return RK_TEXT; }
  void notify_remove_attribute(int index) override { removed.push_back(index); }
  std::vector<int> removed;
};

TEST(RegionAttributes, TagNameKeepsIndexZeroForTheMainAction) {
  docRegion r;
  EXPECT_EQ(r.get_tag_attribute(), "");
  r.set_tag_attribute("alpha");
  ASSERT_EQ(r.attribute_count(), 2u);
  EXPECT_EQ(r.RegionAttribute(0)->kind(), RC_NONE);
  EXPECT_EQ(r.RegionAttribute(1)->kind(), RC_TAG_NAME);
  r.set_tag_attribute("beta");  // changed in place
  EXPECT_EQ(r.attribute_count(), 2u);
  EXPECT_EQ(r.get_tag_attribute(), "beta");
  EXPECT_EQ(r.RegionAttribute(-1), nullptr);
  EXPECT_EQ(r.RegionAttribute(2), nullptr);
  // Copies share the attribute objects.
  docRegion copy(r);
  EXPECT_EQ(copy.RegionAttribute(1), r.RegionAttribute(1));
  r.clear_tag_attribute();
  EXPECT_EQ(r.get_tag_attribute(), "");
  EXPECT_EQ(copy.get_tag_attribute(), "beta");
}

TEST(RegionAttributes, RemovalAndTheTextRegionsNotice) {
  TextLike t;
  t.remove_RegionAttribute(nullptr);  // empty: nothing
  t.RegionAttribute(new docRegionAttribute(RC_GOTO, "a"), 0);
  t.RegionAttribute(new docRegionAttribute(RC_POPUP, "b"), 1);
  t.RegionAttribute(new docRegionAttribute(RC_PRINT, nullptr), 99);  // clamped to the end
  EXPECT_EQ(t.has_handbook_action(), 1);
  docRegionAttribute stranger;
  t.remove_RegionAttribute(&stranger);
  EXPECT_EQ(t.attribute_count(), 3u);
  t.remove_RegionAttribute(t.RegionAttribute(1));
  t.remove_RegionAttribute(nullptr);
  EXPECT_EQ(t.removed, std::vector<int>{1});  // index 0 sends no notice
  EXPECT_EQ(t.RegionAttribute(0)->kind(), RC_PRINT);
  EXPECT_EQ(t.has_handbook_action(), 0);
}

TEST(RegionLegacyLines, HeaderAndAttributeLines) {
  const struct {
    const char* type;
    shpBox box;
    const shpPoint* at;
    uint32_t flags;
    int select;
    const char* line;
  } cases[] = {
      {"EQN", shpBox(16, 10, 40, 30, 16, 24), nullptr, 0, 0, ".EQN 3 2 7 0 0 0\n"},
      {"BMP", shpBox(16, 10, 40, 30, 16, 24), nullptr, 0x18, 2, ".EQN 3 2 7 1 1 1\n"},
      {"WMF", shpBox(7, 7, 40, 30, 7, 7), nullptr, 0, 0, ".EQN 0 0 7 0 0 0\n"},
      {"TXT", shpBox(-20, -9, 40, 30, -20, -9), nullptr, 0x10, 3, ".TXT -1 -2 7 1 0 0\n"},
  };
  for (const auto& c : cases) {
    Stretchy r;
    r.type = c.type;
    r.setBox(c.box);
    r.set_region_tag(7);
    r.SetFlag(c.flags, 0x18);
    r.setSelectState(c.select);
    std::string text;
    EXPECT_EQ(r.WriteRegionHeader(text, c.at), 1);
    EXPECT_EQ(text, c.line) << c.type;
  }
  Stretchy r;
  const shpPoint at{80, 41};
  std::string text;
  r.WriteRegionHeader(text, &at);
  EXPECT_EQ(text, ".EQN 5 10 0 0 0 0\n");
  text.clear();
  r.WriteRegionAttributes(text);
  EXPECT_EQ(text, "");  // no attributes, no lines
  r.set_tag_attribute("t");
  r.RegionAttribute(new docRegionAttribute(RC_GOTO, "next"), 0);
  r.WriteRegionAttributes(text);
  EXPECT_EQ(text, ".ATT\n.GOTO next\n.ATT_END\n.ATT\n.ATT_END\n.ATT\n.ATT_END\n");
}

TEST(RegionGeometry, HitTestPerStretchKind) {
  Stretchy r;
  r.setBox(shpBox(100, 100, 200, 150, 100, 140));
  const shpPoint corner{202, 152}, bottom{150, 152}, right{202, 125}, inside{150, 120}, outside{50, 50};
  const struct {
    int stretches;
    int corner, bottom, right;
  } cases[] = {
      // The handles lie in the margin, outside the box.
      {4, 17, 15, 11}, {256, 17, 0, 0}, {1, 0, 15, 0}, {2, 0, 0, 11}, {0, 0, 0, 0}, {0x1004, 17, 15, 11},
  };
  for (const auto& c : cases) {
    r.stretches = c.stretches;
    EXPECT_EQ(r.HitTest(corner), c.corner) << c.stretches;
    EXPECT_EQ(r.HitTest(bottom), c.bottom) << c.stretches;
    EXPECT_EQ(r.HitTest(right), c.right) << c.stretches;
    EXPECT_EQ(r.HitTest(inside), 1);
    EXPECT_EQ(r.HitTest(outside), 0);
  }
  EXPECT_EQ(r.getWindowBox().left(), 95);
  EXPECT_EQ(r.getWindowBox().bottom(), 155);
}

TEST(RegionDrawing, BorderHandlesAndSolidBorderOnTheContext) {
  Stretchy r;
  r.setBox(shpBox(0, 0, 20, 10, 0, 8));
  RecordingContext gc;
  r.show_border(&gc);
  EXPECT_TRUE(gc.of("dspRectangle").empty());  // no border flag
  r.SetFlag(0x400, 0x400);
  r.border_width = 2;
  r.show_border(&gc);
  const auto bars = gc.of("dspRectangle");
  ASSERT_EQ(bars.size(), 4u);
  const std::vector<std::vector<int32_t>> expected = {{1, 1, 19, 1}, {1, 1, 1, 9}, {1, 10, 19, 10}, {20, 1, 20, 9}};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(std::vector<int32_t>(bars[i].args.begin(), bars[i].args.begin() + 4), expected[i]) << i;

  shpRect top, left, right, bottom;
  r.getSolidSelectionBorderRects(top, left, right, bottom);
  EXPECT_EQ(top, shpRect(-4, -4, 24, 0));
  EXPECT_EQ(left, shpRect(-4, -4, -1, 14));
  EXPECT_EQ(bottom, shpRect(-4, 11, 24, 15));
  EXPECT_EQ(right, shpRect(21, -4, 25, 14));
  gc.clear();
  gc.printer = true;
  r.showSolidSelectionBorder(&gc, 1);
  EXPECT_TRUE(gc.ops.empty());  // nothing on a printer
  gc.printer = false;
  r.stretches = 4;
  r.showSolidSelectionBorder(&gc, 1);
  EXPECT_EQ(gc.of("dspRectangle").size(), 4u);
  EXPECT_GT(gc.ops.size(), 4u);  // the outline and the handles
}

TEST(RegionColours, BackgroundFollowsHighlight) {
  docRegion r;
  const tsryRGBcolor highlight(1, 2, 3), background(9, 9, 9), own(200, 100, 50);
  EXPECT_EQ(r.get_background_color(&highlight, &background).packed(), background.packed());
  EXPECT_EQ(r.get_background_color(nullptr, nullptr).packed(), tsryRGBcolor(255, 255, 255).packed());
  r.SetFlag(0x8, 0x8);
  EXPECT_EQ(r.get_background_color(&highlight, &background).packed(), highlight.packed());
  r.set_local_background_color(own);
  EXPECT_EQ(r.get_background_color(&highlight, &background).packed(), own.packed());
  r.clear_local_background_color();
  EXPECT_EQ(r.get_local_background_color(), nullptr);
}

}  // namespace
