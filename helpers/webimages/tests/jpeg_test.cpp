// JPEG files: decoded by djpeg to within 30 dB at quality 75 on a photographic picture, the
// density from the pixels-per-metre fields, the quality rules and the refusals.
#include <cmath>
#include <string>
#include <vector>

#include "web_image_fixture.h"
#include "web_image_writer.h"

namespace {

// A smooth picture with some texture, as a photograph has: bottom first, 24 bits.
TestDib photographic(int width, int height) {
  TestDib d;
  d.width = width, d.height = height;
  const size_t stride = (24 * size_t(width) + 31) / 32 * 4;
  put_header(d.bytes, width, height, 24, BI_RGB, 0, 11811);
  std::vector<uint8_t> rows(stride * height);
  d.picture.resize(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double u = double(x) / width, v = double(y) / height;
      const uint8_t r = uint8_t(127 + 100 * std::sin(6 * u + 2 * v) + 20 * std::sin(40 * u * v));
      const uint8_t g = uint8_t(127 + 90 * std::cos(5 * v - 3 * u));
      const uint8_t b = uint8_t(60 + 150 * u * v + 10 * std::sin(x * 0.7));
      uint8_t* s = rows.data() + size_t(height - 1 - y) * stride + 3 * x;
      s[0] = b, s[1] = g, s[2] = r;
      uint8_t* p = d.picture.data() + (size_t(y) * width + x) * 3;
      p[0] = r, p[1] = g, p[2] = b;
    }
  d.bytes.insert(d.bytes.end(), rows.begin(), rows.end());
  return d;
}

// The pixels of a binary PPM (P6, maxval 255).
std::vector<uint8_t> ppm_pixels(const std::string& ppm, int& width, int& height) {
  std::istringstream in(ppm);
  std::string magic;
  int maxval = 0;
  in >> magic >> width >> height >> maxval;
  in.get();
  std::vector<uint8_t> px(size_t(width) * height * 3);
  in.read(reinterpret_cast<char*>(px.data()), static_cast<std::streamsize>(px.size()));
  return px;
}

double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  return 10 * std::log10(255.0 * 255.0 / (sum / a.size()));
}

TEST_F(WebImageTest, JpegQuality75WithinThirtyDecibels) {
  if (!have("command -v djpeg >/dev/null")) TS_SKIP_WITHOUT("djpeg (libjpeg-turbo-progs)");
  if (!have_pil()) TS_SKIP_WITHOUT("python3-pil");
  ASSERT_EQ(writer_->SetFormat(WEB_IMAGE_JPEG), S_OK);
  ASSERT_EQ(writer_->SetHint(0, 75), S_OK);
  const TestDib dib = photographic(160, 120);
  ASSERT_EQ(write(path("photo.jpg"), dib.bytes), S_OK);
  int width = 0, height = 0;
  const auto decoded = ppm_pixels(run("djpeg -ppm '" + path("photo.jpg") + "'"), width, height);
  ASSERT_EQ(width, 160);
  ASSERT_EQ(height, 120);
  EXPECT_GE(psnr(decoded, dib.picture), 30.0);
  // 11811 pixels per metre: 118 dots per centimetre.
  const auto info = decode({path("photo.jpg")});
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].unit, "2");
  EXPECT_EQ(info[0].x_density, "118");
  EXPECT_EQ(info[0].y_density, "118");
}

TEST_F(WebImageTest, JpegOfPaletteBitmapsTopFirst) {
  if (!have("command -v djpeg >/dev/null")) TS_SKIP_WITHOUT("djpeg (libjpeg-turbo-progs)");
  ASSERT_EQ(writer_->SetFormat(WEB_IMAGE_JPEG), S_OK);
  ASSERT_EQ(writer_->SetHint(0, 100), S_OK);
  // Flat halves: top red, bottom blue, in a bottom-first 8-bit bitmap.
  std::vector<uint8_t> bytes;
  put_header(bytes, 16, 16, 8, BI_RGB, 2);
  bytes.insert(bytes.end(), {0, 0, 255, 0, 255, 0, 0, 0});  // 0 red, 1 blue
  for (int s = 0; s < 16; ++s)
    for (int x = 0; x < 16; ++x) bytes.push_back(s < 8 ? 1 : 0);
  ASSERT_EQ(write(path("halves.jpg"), bytes), S_OK);
  int width = 0, height = 0;
  const auto px = ppm_pixels(run("djpeg -ppm '" + path("halves.jpg") + "'"), width, height);
  ASSERT_EQ(px.size(), 16u * 16 * 3);
  EXPECT_GT(px[0], 240);                   // top left red
  EXPECT_LT(px[2], 15);
  EXPECT_GT(px[(15 * 16) * 3 + 2], 240);  // bottom left blue
  EXPECT_LT(px[(15 * 16) * 3], 15);
}

TEST(JpegQuality, Hints) {
  struct Case {
    int16_t quality, prefer;
    int expected;
  };
  for (const Case& c : {Case{0, 0, 85}, Case{0, 1, 95}, Case{-1, 0, 65}, Case{-1, 1, 80},
                        Case{75, 0, 75}, Case{40, 1, 40}})
    EXPECT_EQ(webimages::jpeg_quality(c.quality, c.prefer), c.expected) << c.quality;
}

TEST_F(WebImageTest, JpegRefusals) {
  ASSERT_EQ(writer_->SetFormat(WEB_IMAGE_JPEG), S_OK);
  // An 8-bit bitmap that claims 300 colours writes no JPEG.
  TestDib many = make_dib(4, 4, 8, Layout::Plain, false);
  reinterpret_cast<BITMAPINFOHEADER*>(many.bytes.data())->biClrUsed = 300;
  many.bytes.resize(many.bytes.size() + 4 * 100);
  EXPECT_EQ(write(path("many.jpg"), many.bytes), E_INVALIDARG);
  // 16 bits and run-length bitmaps are no JPEG input.
  EXPECT_EQ(write(path("d16.jpg"), make_dib(4, 4, 16, Layout::Plain, false).bytes), E_INVALIDARG);
  EXPECT_EQ(write(path("rle.jpg"), make_dib(4, 4, 8, Layout::Rle, false).bytes), E_INVALIDARG);
  EXPECT_TRUE(files().empty());
}

}  // namespace
