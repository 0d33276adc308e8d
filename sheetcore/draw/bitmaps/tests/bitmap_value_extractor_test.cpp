// Bitmaps of engine values: a bitmap handle value made by the file-exchange pack shows its
// picture, and the extractor keeps the value (and with it the picture) alive until it goes.
#include "bitmaps/bitmap_value_extractor.h"

#include <gtest/gtest.h>

#include <memory>

#include "collector/garbage_collector.h"
#include "fileexchange/fileexchange.h"
#include "fileexchange/picture_handles.h"
#include "gc_testing.h"
#include "testsupport/entry_fixture.h"
#include "testsupport/value_makers.h"
#include "values/views.h"

namespace {

class BitmapValues : public ts::testing::CollectorEntryTest {
 protected:
  void SetUp() override {
    ASSERT_NE(gc_, nullptr);
    void* object = nullptr;
    ASSERT_TRUE(SUCCEEDED(gc_->QueryInterface(IGarbageCollector::iid, &object)));
    collector_ = static_cast<IGarbageCollector*>(object);
  }
  void TearDown() override {
    if (collector_ != nullptr) collector_->Release();
  }
  // The picture of a grey matrix of 2 rows and 3 columns.
  sAnyval* grey_picture() {
    Anyval* args[2] = {reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 2, 3, {0, 50, 100, 150, 200, 250}, {})),
                       nullptr};
    return reinterpret_cast<sAnyval*>(fileexchange::sketch_entry(&ctx_, 2, args));
  }
  // Made in a frame of its own, so that no copy of the value stays on the test's stack.
  __attribute__((noinline)) std::unique_ptr<BitmapValueExtractor> shown_picture() {
    return std::make_unique<BitmapValueExtractor>(collector_, grey_picture());
  }
  IGarbageCollector* collector_ = nullptr;
};

TEST_F(BitmapValues, ABitmapHandleShowsACopyOfItsPicture) {
  sAnyval* value = grey_picture();
  ASSERT_NE(value, nullptr);
  const auto block = fileexchange::find_picture(value);
  ASSERT_NE(block, nullptr);
  BitmapValueExtractor shown(collector_, value);
  EXPECT_TRUE(shown.has_bitmap());
  EXPECT_EQ(shown.bitmap_handle(), reinterpret_cast<const sGlobalHandle*>(value)->handle);
  EXPECT_NE(shown.bitmap_handle(), 0);
  EXPECT_EQ(shown.value(), value);
  EXPECT_EQ(shown.Width(), 3u);
  EXPECT_EQ(shown.Height(), 2u);
  EXPECT_EQ(shown.block(), block->bitmap);
}

TEST_F(BitmapValues, OtherValuesGiveNoBitmap) {
  struct Case {
    const char* what;
    sAnyval* value;
    bool handle;
  };
  const Case cases[] = {
      {"a number", reinterpret_cast<sAnyval*>(number(3)), false},
      {"a metafile handle", reinterpret_cast<sAnyval*>(aMetafileHandle::mk(gc_, 7)), false},
      {"a bitmap without memory", reinterpret_cast<sAnyval*>(aBitmapHandle::mk(gc_, 0)), true},
      {"a number naming no picture", reinterpret_cast<sAnyval*>(aBitmapHandle::mk(gc_, 987654)), true},
      {"no value", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BitmapValueExtractor shown(collector_, c.value);
    EXPECT_EQ(shown.has_bitmap(), c.handle);
    EXPECT_FALSE(shown.IsValid());
    EXPECT_EQ(shown.Width(), 0u);
  }
  BitmapValueExtractor without_collector(nullptr, grey_picture());
  EXPECT_TRUE(without_collector.has_bitmap());
  EXPECT_EQ(without_collector.value(), nullptr);
}

// The picture block lives as long as its value: the extractor's root cell keeps both.
TEST_F(BitmapValues, TheValueLivesWhileTheExtractorDoes) {
  fileexchange::reset_pictures();
  std::unique_ptr<BitmapValueExtractor> shown = shown_picture();
  ASSERT_TRUE(shown->IsValid());
  const int32_t handle = shown->bitmap_handle();
  collector_->Collect();
  EXPECT_NE(fileexchange::find_picture(fileexchange::PictureKind::bitmap, handle), nullptr);
  shown.reset();
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer's own stack frames keep stale copies that the collector's stack scan still
  // sees; elsewhere the value goes with its last root, once the dead part of the stack no
  // longer holds a copy of it (the calls that made it leave some there).
  gctest::collect();
  EXPECT_EQ(fileexchange::find_picture(fileexchange::PictureKind::bitmap, handle), nullptr);
#endif
}

}  // namespace
