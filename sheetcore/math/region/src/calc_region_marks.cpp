#include "calc_region_marks.h"

#include "draw/graphics_context.h"
#include "sheetcore/colors.h"
#include "sheetmath/eq_region.h"

namespace calc_region_marks {

namespace {
constexpr uint32_t kBaselineAlignment = 24;
}  // namespace

void draw_optimization_mark(eqRegion& region, dspGraphicsContext* gc) {
  if (gc == nullptr || !region.should_optimize()) return;
  const tsryRGBcolor colour = region.is_optimized() ? tsryRGBcolor(255, 0, 0) : tsryRGBcolor(0, 0, 255);
  const shpBox b = region.getBox();
  const int32_t x = -(gc->CharPixelsWide() * 3 / 2);
  const int32_t y = b.alignPtY() - b.top() + gc->CharPixelsHigh() / 2;
  const uint32_t alignment = gc->dspSetTextAlign(kBaselineAlignment);
  gc->dspTextOut(x, y, "*", colour);
  gc->dspSetTextAlign(alignment);
}

}  // namespace calc_region_marks
