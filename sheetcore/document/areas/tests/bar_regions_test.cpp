#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "draw_testing/recording_context.h"
#include "resources/language_resources.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"

namespace {

// Remembers the resource bytes of every picture drawn.
class PictureRecordingContext : public RecordingContext {
 public:
  int draw_dibitmap(int32_t x, int32_t y, ts_dibitmap* bitmap) override {
    drawn.push_back(bitmap != nullptr ? bitmap->block() : std::vector<uint8_t>{});
    return RecordingContext::draw_dibitmap(x, y, bitmap);
  }
  std::vector<std::vector<uint8_t>> drawn;
};

class LockMarker : public ::testing::Test {
 protected:
  void SetUp() override {
    marker->Init(shpBox(0, 100, 8000, 100 + kHeight, 0, 100 + kHeight), 1);
    marker->set_name("Setup");
    marker->setTimeStamp("Mon Dec 14 10:00:00 2026");
  }
  void TearDown() override { marker->destroy(); }
  static constexpr int kHeight = 12;
  Lock* marker = RegionObj<Lock>::create();
};

TEST_F(LockMarker, TypeDefaultsAndNaturalBox) {
  EXPECT_STREQ(marker->getType(), "LOC");
  EXPECT_EQ(marker->region_type(), 5);
  EXPECT_TRUE(marker->LockedToLeftMargin());
  EXPECT_STREQ(marker->printf(), "Lock region");
  EXPECT_FALSE(marker->getShowName());
  EXPECT_TRUE(marker->getShowIcon());
  EXPECT_TRUE(marker->getShowBorder());
  EXPECT_TRUE(marker->getShowTimeStamp());
  EXPECT_EQ(marker->getHandle(), 0);
  const int w = Lock::getBitmapWidth(), h = Lock::getBitmapHeight();
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  EXPECT_EQ(Lock::natural_box(), shpBox(0, 0, w + 8000, h - 1, w, h));
}

// Whatever box a new marker is given, it is a full-width bar at the left margin: only the
// top, bottom and align y are taken (zero-width markers broke the page's table layout).
TEST_F(LockMarker, InitMakesAFullWidthBarAtTheLeftMargin) {
  const shpBox given[] = {shpBox(0, 40, 0, 48, 0, 40), shpBox(50, 60, 60, 63, 7, 62),
                          shpBox(0, 10, 8016, 21, 16, 21)};
  for (const shpBox& b : given) {
    marker->Init(b, 0);
    EXPECT_EQ(marker->getBox(), shpBox(0, b.top(), 8000, b.bottom(), 0, b.alignPtY()));
  }
}

TEST_F(LockMarker, IconByKindAndLockState) {
  struct Case {
    int kind;
    bool locked;
    const char* picture;
  };
  for (const Case& c : {Case{1, false, "IDB_STARTAREA"}, Case{0, false, "IDB_ENDAREA"},
                        Case{1, true, "IDB_STARTLOCK"}, Case{0, true, "IDB_ENDLOCK"}}) {
    SCOPED_TRACE(c.picture);
    marker->Init(marker->getBox(), c.kind);
    marker->set_locked(c.locked);
    PictureRecordingContext gc;
    marker->show(&gc);
    ASSERT_EQ(gc.drawn.size(), 1u);
    EXPECT_EQ(gc.drawn[0], bitmap_resource_bytes(c.picture));
    EXPECT_EQ(gc.of("draw_dibitmap")[0].args, (std::vector<int32_t>{0, 0}));
  }
}

TEST_F(LockMarker, LineOnTheOuterEdgeAfterTheIcon) {
  const int w = Lock::getBitmapWidth();
  for (int kind : {1, 0}) {
    SCOPED_TRACE(kind);
    marker->Init(marker->getBox(), kind);
    RecordingContext gc;
    marker->show(&gc);
    const int y = kind == 1 ? 0 : kHeight;
    ASSERT_EQ(gc.of("dspLineTo").size(), 1u);
    EXPECT_EQ(gc.of("dspMoveTo")[0].args, (std::vector<int32_t>{w + 1, y}));
    EXPECT_EQ(gc.of("dspLineTo")[0].args, (std::vector<int32_t>{8000, y}));
    EXPECT_EQ(gc.of("dspLineTo")[0].pen_color, (tsryRGBcolor{128, 128, 128}));
    EXPECT_EQ(gc.live_pens(), 0);
  }
  marker->setShowIcon(false);
  marker->setShowBorder(false);
  RecordingContext gc;
  marker->show(&gc);
  EXPECT_TRUE(gc.of("draw_dibitmap").empty());
  EXPECT_TRUE(gc.of("dspLineTo").empty());
}

TEST_F(LockMarker, TextShowsNameAndStampOnlyWhileLocked) {
  const int w = Lock::getBitmapWidth();
  struct Case {
    bool show_name, locked;
    const char* text;  // "" when nothing is drawn
  };
  for (const Case& c : {Case{false, false, ""}, Case{true, false, "Setup"},
                        Case{false, true, "Mon Dec 14 10:00:00 2026"},
                        Case{true, true, "Setup - Mon Dec 14 10:00:00 2026"}}) {
    SCOPED_TRACE(c.text);
    marker->setShowName(c.show_name);
    marker->set_locked(c.locked);
    RecordingContext gc;
    marker->show(&gc);
    const auto texts = gc.of("dspTextOut");
    if (*c.text == '\0') {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, c.text);
    EXPECT_EQ(texts[0].args, (std::vector<int32_t>{w + 3, kHeight - 2}));
    EXPECT_EQ(texts[0].align, 0x18u);
    EXPECT_EQ(texts[0].font_height, -11);
    EXPECT_EQ(gc.live_fonts(), 0);
  }
}

class CollapseBarRegion : public ::testing::Test {
 protected:
  void SetUp() override {
    bar->Init(shpBox(40, 100, 8000, 100 + kHeight, 40, 100 + kHeight));
    bar->set_name("Setup");
    bar->setTimeStamp("Mon Dec 14 10:00:00 2026");
  }
  void TearDown() override { bar->destroy(); }
  static constexpr int kHeight = 12;
  CollapseBar* bar = RegionObj<CollapseBar>::create();
};

TEST_F(CollapseBarRegion, TypeDefaultsAndLeftMargin) {
  EXPECT_STREQ(bar->getType(), "COL");
  EXPECT_EQ(bar->region_type(), 11);
  EXPECT_TRUE(bar->LockedToLeftMargin());
  EXPECT_FALSE(bar->empty_region());
  EXPECT_FALSE(bar->getShowTimeStamp());
  EXPECT_TRUE(bar->getShowIcon());
  EXPECT_EQ(bar->getBox(), shpBox(0, 100, 8000, 100 + kHeight, 0, 100 + kHeight));
  bar->setBox(shpBox(30, 10, 500, 20, 30, 15));
  EXPECT_EQ(bar->getBox(), shpBox(0, 10, 500, 20, 0, 15));
  const std::vector<uint8_t> bytes = bitmap_resource_bytes("IDB_CollapsedArea");
  ts_dibitmap icon;
  ASSERT_TRUE(icon.attach(std::vector<uint8_t>(bytes)));
  const int w = static_cast<int>(icon.Width()), h = static_cast<int>(icon.Height());
  bar->pack(nullptr);
  EXPECT_EQ(bar->getBox(), shpBox(0, 10, 8000 + w, 10 + h - 1, 0, 10));
}

TEST_F(CollapseBarRegion, IconByLockState) {
  for (bool locked : {false, true}) {
    bar->set_locked(locked);
    PictureRecordingContext gc;
    bar->show(&gc);
    ASSERT_EQ(gc.drawn.size(), 1u);
    EXPECT_EQ(gc.drawn[0], bitmap_resource_bytes(locked ? "IDB_CollapsedLock" : "IDB_CollapsedArea"));
  }
}

TEST_F(CollapseBarRegion, LineThroughTheMiddleStartsAfterTheText) {
  ts_dibitmap icon;
  ASSERT_TRUE(icon.attach(bitmap_resource_bytes("IDB_CollapsedArea")));
  const int w = static_cast<int>(icon.Width());
  const int width_of_char = FixedMetrics{}.width;
  struct Case {
    bool show_name, show_stamp, locked;
    const char* text;
  };
  for (const Case& c : {Case{false, true, false, ""}, Case{true, false, false, "Setup"},
                        Case{false, true, true, "Mon Dec 14 10:00:00 2026"},
                        Case{true, true, true, "Setup - Mon Dec 14 10:00:00 2026"}}) {
    SCOPED_TRACE(c.text);
    bar->setShowName(c.show_name);
    bar->setShowTimeStamp(c.show_stamp);
    bar->set_locked(c.locked);
    RecordingContext gc;
    bar->show(&gc);
    const std::string text = c.text;
    const auto texts = gc.of("dspTextOut");
    ASSERT_EQ(texts.size(), text.empty() ? 0u : 1u);
    if (!text.empty()) {
      EXPECT_EQ(texts[0].text, text);
      EXPECT_EQ(texts[0].args, (std::vector<int32_t>{w + 3, kHeight - 2}));
      EXPECT_EQ(texts[0].font_height, -11);
    }
    const int start = text.empty() ? w : w + static_cast<int>(text.size()) * width_of_char + 5;
    ASSERT_EQ(gc.of("dspLineTo").size(), 1u);
    EXPECT_EQ(gc.of("dspMoveTo")[0].args, (std::vector<int32_t>{start + 1, kHeight / 2}));
    EXPECT_EQ(gc.of("dspLineTo")[0].args, (std::vector<int32_t>{8000, kHeight / 2}));
    EXPECT_EQ(gc.live_fonts(), 0);
    EXPECT_EQ(gc.live_pens(), 0);
  }
}

TEST(LockMarkerPictures, LoadAgainAfterTheApplicationCloses) {
  const int w = Lock::getBitmapWidth();
  Lock::closing_app();
  EXPECT_EQ(Lock::getBitmapWidth(), w);
}

}  // namespace
