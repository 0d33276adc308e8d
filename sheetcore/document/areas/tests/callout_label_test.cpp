// The callout label's box and leader: straight up or down from the box's top when the anchor is
// above or below the box, across from the box's side at mid-height when it lies beside it.
#include "sheetcore/callout_label.h"

#include <gtest/gtest.h>

#include <vector>

#include "draw_testing/recording_context.h"

namespace {

std::vector<shpPoint> leader_of(const CalloutShape& s) { return {s.leader, s.leader + s.leader_points}; }


TEST(CalloutLabel, LeaderByWhereTheAnchorLies) {
  // Box from x 100 to 100 + 40 + 2 * 8 = 156, from y 200 - 16 - 2 = 182 to 200.
  const struct {
    shpPoint anchor;
    std::vector<shpPoint> leader;
  } cases[] = {
      {{120, 150}, {{120, 182}, {120, 150}}},
      {{100, 250}, {{100, 182}, {100, 250}}},
      {{156, 150}, {{156, 182}, {156, 150}}},
      {{170, 150}, {{156, 191}, {170, 191}, {170, 150}}},
      {{90, 260}, {{100, 191}, {90, 191}, {90, 260}}},
  };
  for (const auto& c : cases) {
    const CalloutShape s = callout_shape(c.anchor, {100, 200}, 40, 8, 16, 3, false);
    EXPECT_EQ(leader_of(s), c.leader) << c.anchor.x << "," << c.anchor.y;
  }
}

TEST(CalloutLabel, BoxAndText) {
  const CalloutShape s = callout_shape({0, 0}, {100, 200}, 40, 8, 16, 3, false);
  const std::vector<shpPoint> box(s.box, s.box + 5);
  EXPECT_EQ(box, (std::vector<shpPoint>{{100, 182}, {156, 182}, {156, 200}, {100, 200}, {100, 182}}));
  EXPECT_EQ(s.text_at, (shpPoint{108, 196}));
  // A thick pen moves the box's left edge one to the left.
  EXPECT_EQ(callout_shape({0, 0}, {100, 200}, 40, 8, 16, 3, true).box[0], (shpPoint{99, 182}));
}

TEST(CalloutLabel, DrawnInItsColourAndTheContextPutBack) {
  RecordingContext gc;
  const tsryRGBcolor before = gc.dspSetTextColor({0, 0, 255});
  (void)before;
  draw_callout_label(&gc, {120, 150}, {100, 200}, "note", {255, 0, 0});
  const auto lines = gc.of("dspPolyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen_color, (tsryRGBcolor{255, 0, 0}));
  const auto texts = gc.of("dspTextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "note");
  EXPECT_EQ(texts[0].text_color, (tsryRGBcolor{255, 0, 0}));
  EXPECT_EQ(gc.dspSetTextColor({0, 0, 0}), (tsryRGBcolor{0, 0, 255}));
  EXPECT_EQ(gc.dspSetBkMode(BK_OPAQUE), 0);
}

}  // namespace
