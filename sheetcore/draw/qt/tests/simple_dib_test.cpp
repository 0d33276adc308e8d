#include "qtdraw/simple_dib.h"

#include <gtest/gtest.h>

#include <memory>

#include "display/palettes.h"
#include "qtdraw/qt_context.h"

namespace {

TEST(SimpleDIB, RendersAndStretchesOntoADevice) {
  CSimpleDIB dib;
  std::unique_ptr<winGraphicsContext> screen(winGraphicsContext::create_image_gc(40, 40));
  ASSERT_TRUE(dib.render_metafile(10, 10, 0, screen.get()));
  EXPECT_EQ(dib.bits_per_pixel(), 24);
  dib.context()->dspRectangle(shpRect(0, 0, 10, 10), {0, 0, 255});
  EXPECT_TRUE(dib.draw(screen.get(), shpRect(10, 10, 30, 30)));
  EXPECT_EQ(screen->device_pixel(20, 20), 0xFF0000u);  // blue
  EXPECT_EQ(screen->device_pixel(35, 35), 0xFFFFFFu);
  // A second rendering releases the first section.
  ASSERT_TRUE(dib.render_metafile(5, 4, 8, nullptr));
  EXPECT_EQ(dib.size(), shpPoint(5, 4));
  EXPECT_EQ(dib.bits_per_pixel(), 8);
  EXPECT_FALSE(dib.render_metafile(0, 4, 8, nullptr));
  EXPECT_EQ(dib.context(), nullptr);
}

TEST(SimpleDIB, ColourTableFromAPalette) {
  const PALETTEENTRY entries[] = {{255, 0, 0, 0}, {0, 128, 255, 4}};
  ts_pal pal(entries, 2);
  CSimpleDIB dib;
  dib.set_colors_from_palette(pal);
  ASSERT_EQ(dib.color_table().size(), 2u);
  EXPECT_EQ(dib.color_table()[1], 0xFF8000u);
}

TEST(SimpleDIB, ScreenContextsComeFromTheBinding) {
  std::unique_ptr<dspGraphicsContext> gc(dspGraphicsContext::NewScreenGC());
  ASSERT_TRUE(gc);
  EXPECT_TRUE(gc->IsMemoryGC());
  EXPECT_NE(gc->castToWin(), nullptr);
}

}  // namespace
