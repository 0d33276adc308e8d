#include "qtdraw/gdi_factories.h"

#include <gtest/gtest.h>

#include <memory>

#include "qtdraw/qt_context.h"

namespace {

TEST(GdiObjects, SharedPens) {
  struct Case {
    tsPen* pen;
    int32_t style;
    tsryRGBcolor color;
  } cases[] = {
      {black_stock_pen(), PEN_SOLID, {0, 0, 0}},   {white_stock_pen(), PEN_SOLID, {255, 255, 255}},
      {null_stock_pen(), PEN_NULL, {0, 0, 0}},     {blue_static_pen(), PEN_SOLID, {0, 0, 255}},
      {red_static_pen(), PEN_SOLID, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pen->style(), c.style);
    EXPECT_EQ(c.pen->width(), 0);
    EXPECT_EQ(c.pen->color(), c.color);
  }
  EXPECT_EQ(black_stock_pen(), black_stock_pen());
}

TEST(GdiObjects, PaletteEntries) {
  const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  std::unique_ptr<tsPalette> pal(create_ts_palette(3, rgb));
  ASSERT_TRUE(pal);
  unsigned char out[9] = {};
  EXPECT_EQ(pal->get_entries(0, 0, out), 0);
  EXPECT_EQ(pal->get_entries(0, 3, nullptr), 0);
  EXPECT_EQ(pal->get_entries(1, 5, out), 2);
  EXPECT_EQ(out[1], 255);
  EXPECT_EQ(pal->nearest_index({10, 10, 200}), 2);
  const unsigned char white[] = {255, 255, 255};
  EXPECT_EQ(pal->set_entries(2, 1, white, 0), 1);
  EXPECT_EQ(pal->set_entries(7, 1, white, 0), 0);
  EXPECT_EQ(pal->nearest_index({250, 250, 250}), 2);
  pal->resize(0x10005);
  EXPECT_EQ(pal->entry_count(), 5);
}

TEST(GdiObjects, BrushesFillShapes) {
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(30, 30));
  std::unique_ptr<tsBrush> green(new_solid_brush({0, 255, 0}));
  tsBrush* previous = gc->dspSelectBrush(green.get());
  const shpPoint square[] = {{5, 5}, {20, 5}, {20, 20}, {5, 20}};
  gc->dspPolygon(square, 4);
  EXPECT_EQ(gc->device_pixel(12, 12), 0x00FF00u);
  gc->dspSelectBrush(null_brush());
  gc->dspEllipse(22, 22, 28, 28);
  EXPECT_EQ(gc->device_pixel(25, 25), 0xFFFFFFu);  // hollow inside
  gc->dspSelectBrush(previous);
}

}  // namespace
