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

TEST(LockMarkerPictures, LoadAgainAfterTheApplicationCloses) {
  const int w = Lock::getBitmapWidth();
  Lock::closing_app();
  EXPECT_EQ(Lock::getBitmapWidth(), w);
}

}  // namespace
