// The include region on its own: caption, layout, drawing with and without the not-found
// message, and what leaving and cutting do to the error tip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bitmaps/dibitmap.h"
#include "draw_testing/recording_context.h"
#include "platform/message_texts.h"
#include "resources/language_resources.h"
#include "sheetcore/document.h"
#include "sheetcore/include_cycle.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace {

class PictureRecordingContext : public RecordingContext {
 public:
  int draw_dibitmap(int32_t x, int32_t y, ts_dibitmap* bitmap) override {
    drawn.push_back(bitmap != nullptr ? bitmap->block() : std::vector<uint8_t>{});
    return RecordingContext::draw_dibitmap(x, y, bitmap);
  }
  std::vector<std::vector<uint8_t>> drawn;
};

class IncludeRegion : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_includes_in_progress();
    include->setBox(shpBox(0, 0, 0, 0, 40, 100));
    doc.insert_region(include, 1, false, false);
  }
  // An include of a file that is not there: loading fails.
  void fail_to_load() {
    include->set_target("Z:\\nowhere\\missing.tsry");
    EXPECT_EQ(include->load(&doc), 0);
    ASSERT_EQ(include->erron(), 1);
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  Include* include = RegionObj<Include>::create();
  const std::string label = Msg("Included");
  const int32_t w = Include::icon_width(), h = Include::icon_height();
};

TEST_F(IncludeRegion, KindAndCaption) {
  EXPECT_STREQ(include->getType(), "INC");
  EXPECT_EQ(include->region_type(), RK_INCLUDE);
  EXPECT_STREQ(include->printf(), "Include region");
  EXPECT_FALSE(include->empty_region());
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  struct Case {
    const char* target;
    int relative;
    std::string caption;
  };
  for (const Case& c : {Case{"http://host/sheets/a.tsry", 0, "http://host/sheets/a.tsry"},
                        Case{"C:\\sheets\\a.tsry", 1, "C:\\sheets\\a.tsry(R)"},
                        Case{"C:\\sheets\\a.tsry", 0, "C:\\sheets\\a.tsry"}}) {
    SCOPED_TRACE(c.target);
    include->init_from(nullptr, c.target, c.relative);
    EXPECT_EQ(include->caption(), label + c.caption);
    EXPECT_EQ(include->target(), c.target);
  }
}

TEST_F(IncludeRegion, TheBoxHoldsIconAndCaptionAndGrowsForTheMessage) {
  include->init_from(nullptr, "C:\\a.tsry", 0);
  RecordingContext gc;
  const int32_t text = gc.metrics.width * static_cast<int32_t>(include->caption().size());
  const int32_t b = include->border_width;
  include->pack(&gc);
  EXPECT_EQ(include->getBox(), shpBox(40 + b, 100 + b, 40 + b + w + text + 10, 100 + b + h, 40, 100));

  fail_to_load();
  const int32_t failed_text = gc.metrics.width * static_cast<int32_t>(include->caption().size());
  include->pack(&gc);
  EXPECT_EQ(include->getBox().bottom(), 100 + h + 2 * gc.metrics.height);
  EXPECT_EQ(include->getBox().right(), 40 + b + w + failed_text + 10);
  // The view's error tip shows the message instead: no room is made for it.
  framework.set_error_tip_in_use(true);
  include->pack(&gc);
  EXPECT_EQ(include->getBox().bottom(), 100 + b + h);
  // Without a context nothing is measured and the box stays.
  const shpBox kept = include->getBox();
  include->pack(nullptr);
  EXPECT_EQ(include->getBox(), kept);
}

TEST_F(IncludeRegion, DrawsIconAndCaptionInTheTextColour) {
  include->init_from(nullptr, "C:\\a.tsry", 0);
  PictureRecordingContext gc;
  include->show(&gc);
  ASSERT_EQ(gc.drawn.size(), 1u);
  EXPECT_EQ(gc.drawn[0], bitmap_resource_bytes("IDB_Include"));
  const auto texts = gc.of("dspTextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, include->caption());
  EXPECT_EQ(texts[0].args, (std::vector<int32_t>{w + 10, h - 3}));
  EXPECT_EQ(texts[0].align, 0x18u);
  EXPECT_NE(texts[0].text_color, (tsryRGBcolor{255, 0, 0}));
  EXPECT_TRUE(gc.of("dspLineTo").empty());
}

TEST_F(IncludeRegion, AFailedIncludeIsRedWithACalloutOrTheTip) {
  fail_to_load();
  {
    RecordingContext gc;
    include->show(&gc);
    const auto texts = gc.of("dspTextOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, include->caption());
    EXPECT_EQ(texts[0].text_color, (tsryRGBcolor{255, 0, 0}));
    EXPECT_EQ(texts[1].text, Msg("file not found"));
    // The label's box begins below the caption; its leader goes up from the box's top to the
    // caption, and the text sits inside the box.
    const int32_t label_y = h + 2 * gc.metrics.height - 3;
    EXPECT_EQ(texts[1].args, (std::vector<int32_t>{w + 9 + gc.metrics.width, label_y - gc.metrics.descent - 1}));
    const auto lines = gc.of("dspPolyline");
    ASSERT_EQ(lines.size(), 2u);
    const int32_t top = label_y - gc.metrics.height - 2;
    EXPECT_EQ(lines[1].args, (std::vector<int32_t>{w + 9, top, w + 9, h - 6}));
    EXPECT_EQ(lines[1].pen_color, (tsryRGBcolor{255, 0, 0}));
    EXPECT_TRUE(framework.tips_shown().empty());
  }
  framework.set_error_tip_in_use(true);
  for (int active : {0, 1}) {
    include->active = active;
    RecordingContext gc;
    include->show(&gc);
    EXPECT_EQ(gc.of("dspTextOut").size(), 1u);
    EXPECT_TRUE(gc.of("dspPolyline").empty());
  }
  // Only the active include asks for the tip.
  EXPECT_EQ(framework.tips_shown(), (std::vector<docRegion*>{include}));
}

TEST_F(IncludeRegion, LeavingOrCuttingAFailedIncludeHidesItsTip) {
  include->active = 1;
  include->leave();
  EXPECT_EQ(include->active, 0);
  EXPECT_TRUE(framework.tips_hidden().empty());
  fail_to_load();
  include->leave();
  EXPECT_EQ(framework.tips_hidden().size(), 1u);
  EXPECT_TRUE(include->DeleteForCut());
  EXPECT_EQ(framework.tips_hidden().size(), 2u);
  EXPECT_TRUE(include->empty_region());
}

TEST_F(IncludeRegion, AnchorPointOnlyOnScreenInViewMode) {
  include->init_from(nullptr, "C:\\a.tsry", 0);
  // Align point 12 below the top: the four pixels sit left of the box at that height.
  include->setBox(shpBox(40, 100, 200, 130, 40, 112));
  const std::vector<std::vector<int32_t>> anchor{{0, 12}, {0, 11}, {-1, 11}, {-1, 12}};
  struct Case {
    bool view_mode;
    bool printer;
    bool drawn;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(testing::Message() << "view mode " << c.view_mode << " printer " << c.printer);
    doc.view_mode(c.view_mode);
    RecordingContext gc;
    gc.printer = c.printer;
    include->show(&gc);
    std::vector<std::vector<int32_t>> pixels;
    for (const RecordedOp& op : gc.of("dspSetPixel")) pixels.push_back(op.args);
    EXPECT_EQ(pixels, c.drawn ? anchor : std::vector<std::vector<int32_t>>{});
  }
}

}  // namespace
