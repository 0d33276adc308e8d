// The optimisation mark left of an equation region: blue while optimisation is asked for and
// not achieved, red once the region is optimised, absent otherwise.
#include <gtest/gtest.h>

#include <memory>

#include "engine_fixture.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"

namespace {

constexpr int kMarkWidth = 400, kMarkHeight = 200;

class OptimizationMark : public EngineDocTest {
 protected:
  // Pixels of the colour (read as 0xBBGGRR) in the band left of the region.
  int pixels_left_of(eqRegion* eq, uint32_t colour) {
    std::unique_ptr<winGraphicsContext> image(winGraphicsContext::create_image_gc(kMarkWidth, kMarkHeight));
    EXPECT_TRUE(image);
    if (!image) return -1;
    doc->redraw(image.get(), shpRect(0, 0, kMarkWidth, kMarkHeight), nullptr, false, false, nullptr, true);
    const shpBox b = eq->getBox();
    int n = 0;
    for (int y = b.top() - 10; y <= b.bottom() + 10; ++y)
      for (int x = b.left() - 30; x < b.left(); ++x) {
        if (x < 0 || y < 0 || x >= kMarkWidth || y >= kMarkHeight) continue;
        const uint32_t p = image->device_pixel(x, y);
        const int r = p & 0xFF, g = p >> 8 & 0xFF, bl = p >> 16 & 0xFF;
        const bool red = r > 200 && g < 80 && bl < 80, blue = bl > 200 && r < 80 && g < 80;
        if ((colour == 0x0000FFu && red) || (colour == 0xFF0000u && blue)) ++n;
      }
    return n;
  }
};

TEST_F(OptimizationMark, ShowsWhetherTheRegionIsOptimised) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(DEFINE (PAIR f (PARENS - t)) (TIMES t 2))"));
  eq->setBox(shpBox(100, 80, 110, 90, 100, 80));
  doc->insert_region(eq, 1, true, false);
  doc->Recalculate();
  EXPECT_EQ(pixels_left_of(eq, 0xFF0000u), 0);
  EXPECT_EQ(pixels_left_of(eq, 0x0000FFu), 0);

  eq->should_optimize(true);
  ASSERT_TRUE(eq->should_optimize());
  eq->is_optimized(false);
  EXPECT_GT(pixels_left_of(eq, 0xFF0000u), 0);  // blue: asked for, not achieved
  EXPECT_EQ(pixels_left_of(eq, 0x0000FFu), 0);

  eq->is_optimized(true);
  EXPECT_GT(pixels_left_of(eq, 0x0000FFu), 0);  // red: optimised
  EXPECT_EQ(pixels_left_of(eq, 0xFF0000u), 0);
}

}  // namespace
