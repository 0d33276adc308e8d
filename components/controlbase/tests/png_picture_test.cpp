// Pictures outside programs draw for controls' faces: PNG bytes decoded with transparency laid
// over white, bytes that are cut or not a picture and pictures beyond the limits refused, and the
// picture handed to a canvas over the control's rectangle.
#include "controlbase/png_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

namespace {

// An RGBA picture of `width` x `height` as PNG bytes.
std::vector<uint8_t> png_of(int width, int height, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr));
  std::vector<uint8_t> bytes(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr));
  bytes.resize(size);
  return bytes;
}

TEST(PngPicture, PixelsFromTheTopAndTransparencyOverWhite) {
  // Opaque red, opaque blue / transparent, half-transparent black.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 128};
  const std::vector<uint8_t> bytes = png_of(2, 2, rgba);
  const LWPicture p = decode_png_picture(bytes.data(), bytes.size());
  ASSERT_EQ(p.width, 2);
  ASSERT_EQ(p.height, 2);
  ASSERT_EQ(p.rgbx.size(), 16u);
  const std::vector<uint8_t> want_first_row = {255, 0, 0, 255, 0, 0, 255, 255};
  EXPECT_EQ(std::vector<uint8_t>(p.rgbx.begin(), p.rgbx.begin() + 8), want_first_row);
  EXPECT_EQ(p.rgbx[8], 255);  // transparent: white
  EXPECT_EQ(p.rgbx[10], 255);
  // Half black over white: a grey (laid over in linear light, so lighter than the mean).
  EXPECT_GT(p.rgbx[12], 100);
  EXPECT_LT(p.rgbx[12], 230);
  EXPECT_EQ(p.rgbx[12], p.rgbx[13]);
  EXPECT_EQ(p.rgbx[12], p.rgbx[14]);
}

TEST(PngPicture, DamagedAndOversizedBytesGiveNoPicture) {
  const std::vector<uint8_t> bytes = png_of(3, 1, std::vector<uint8_t>(12, 200));
  ASSERT_FALSE(decode_png_picture(bytes.data(), bytes.size()).empty());
  const std::string text = "not a picture at all";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> wide = bytes;
  // The header's width (offset 16, big-endian) beyond the side limit; the check sum is not
  // mended, so the reader may refuse it either way, and must not make the picture.
  wide[16] = 0;
  wide[17] = 0;
  wide[18] = 0x50;
  wide[19] = 0;
  const Case cases[] = {
      {"empty", {}},
      {"text", std::vector<uint8_t>(text.begin(), text.end())},
      {"cut after the header", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 33)},
      {"cut in the pixels", std::vector<uint8_t>(bytes.begin(), bytes.end() - 14)},
      {"too wide", wide},
  };
  for (const Case& c : cases) EXPECT_TRUE(decode_png_picture(c.bytes.data(), c.bytes.size()).empty()) << c.what;
  EXPECT_TRUE(decode_png_picture(nullptr, 10).empty());
}

struct PictureCanvas final : ILWCanvas {
  void FillRect(const LWRect&, uint32_t) override {}
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char*, uint32_t) override {}
  bool Picture(const LWRect& r, const uint8_t*, int32_t w, int32_t h) override {
    over = r;
    width = w;
    height = h;
    return shows;
  }
  bool shows = true;
  LWRect over;
  int32_t width = 0, height = 0;
};

TEST(PngPicture, DrawnOverTheRectangleWhereTheCanvasShowsPictures) {
  const std::vector<uint8_t> bytes = png_of(3, 1, std::vector<uint8_t>(12, 200));
  const LWPicture p = decode_png_picture(bytes.data(), bytes.size());
  PictureCanvas canvas;
  EXPECT_TRUE(draw_picture(canvas, {5, 6, 105, 56}, p));
  EXPECT_EQ(canvas.over.right, 105);
  EXPECT_EQ(canvas.width, 3);
  EXPECT_EQ(canvas.height, 1);
  canvas.shows = false;
  EXPECT_FALSE(draw_picture(canvas, {5, 6, 105, 56}, p));
  canvas.shows = true;
  EXPECT_FALSE(draw_picture(canvas, {5, 6, 105, 56}, LWPicture{}));
  EXPECT_FALSE(draw_picture(canvas, {5, 6, 5, 56}, p)) << "an empty rectangle";
}

}  // namespace
