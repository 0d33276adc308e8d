// The region's cached picture is made and shown at the document's own scale only: a zoomed
// view draws the tree itself, the same with and without a picture, and keeps the picture.
#include <gtest/gtest.h>

#include <memory>

#include "doc_fixture.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/region_drawing.h"
#include "tree_text.h"

namespace {

constexpr int kWidth = 300, kHeight = 200;

// A screen context on an image: shares the image's device without the memory flag.
struct ScreenOnImage : winGraphicsContext {
  explicit ScreenOnImage(const winGraphicsContext& image) : winGraphicsContext(image) { set_memory_gc(false); }
};

class ZoomedDrawing : public DocTest {
 protected:
  void TearDown() override { paint::reset_picture_caching(); }
  static std::unique_ptr<winGraphicsContext> image(bool zoomed) {
    std::unique_ptr<winGraphicsContext> memory(winGraphicsContext::create_image_gc(kWidth, kHeight));
    auto gc = std::make_unique<ScreenOnImage>(*memory);
    if (zoomed) gc->Prepare_for_zoom(2, 1);
    return gc;
  }
  static bool same_pixels(const winGraphicsContext& a, const winGraphicsContext& b) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (a.device_pixel(x, y) != b.device_pixel(x, y)) return false;
    return true;
  }
};

TEST_F(ZoomedDrawing, PictureIsNeitherMadeNorShownWhenZoomed) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(PLUS (DIVIDE a b) c)"));
  eq->setBox(shpBox(0, 0, 10, 10, 0, 0));
  doc->insert_region(eq, 1, false, false);
  eq->active = 1;  // an active region is always cached at the document's scale
  std::unique_ptr<winGraphicsContext> layout = image(false);
  eq->pack(layout.get());

  std::unique_ptr<winGraphicsContext> zoomed = image(true);
  ASSERT_TRUE(zoomed->dspIsZoomed());
  eq->eqndn(zoomed.get(), eq->get_eqn());
  EXPECT_FALSE(eq->has_cached_picture());

  std::unique_ptr<winGraphicsContext> plain = image(false);
  eq->eqndn(plain.get(), eq->get_eqn());
  ASSERT_TRUE(eq->has_cached_picture());

  std::unique_ptr<winGraphicsContext> zoomed_again = image(true);
  eq->eqndn(zoomed_again.get(), eq->get_eqn());
  EXPECT_TRUE(eq->has_cached_picture());
  EXPECT_TRUE(same_pixels(*zoomed, *zoomed_again));
  EXPECT_FALSE(same_pixels(*zoomed, *plain));
}

}  // namespace
