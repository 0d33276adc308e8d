// Every accepted depth and layout, stored bottom first and top first, written as PNG and read
// back by Pillow to the same pixels; the chunks as pngcheck reports them.
#include <string>
#include <vector>

#include "web_image_fixture.h"

namespace {

struct DepthCase {
  const char* name;
  int bits;
  Layout layout;
  bool top_down;
  const char* sbit;  // pngcheck's significant-bits text, or null when there is none
};

const DepthCase kDepths[] = {
    {"1", 1, Layout::Plain, false, nullptr},
    {"1_top", 1, Layout::Plain, true, nullptr},
    {"4", 4, Layout::Plain, false, nullptr},
    {"4_top", 4, Layout::Plain, true, nullptr},
    {"8", 8, Layout::Plain, false, nullptr},
    {"8_top", 8, Layout::Plain, true, nullptr},
    {"16_plain", 16, Layout::Plain, false, "5,5,5"},
    {"16_555_top", 16, Layout::Fields555, true, "5,5,5"},
    {"16_565", 16, Layout::Fields565, false, "5,6,5"},
    {"16_565_top", 16, Layout::Fields565, true, "5,6,5"},
    {"24", 24, Layout::Plain, false, nullptr},
    {"24_top", 24, Layout::Plain, true, nullptr},
    {"32", 32, Layout::Plain, false, nullptr},
    {"32_fields_top", 32, Layout::Fields888, true, nullptr},
    {"rle4", 4, Layout::Rle, false, nullptr},
    {"rle8", 8, Layout::Rle, false, nullptr},
};

TEST_F(WebImageTest, PngDepthTableReadsBackExactly) {
  if (!have_pil()) TS_SKIP_WITHOUT("python3-pil");
  if (!have("pngcheck -h >/dev/null 2>&1 || command -v pngcheck >/dev/null"))
    TS_SKIP_WITHOUT("pngcheck");
  ASSERT_EQ(writer_->SetHint(1, 1), S_OK);  // prefer quality: no reduction
  std::vector<std::string> paths;
  std::vector<TestDib> dibs;
  unsigned seed = 1;
  for (const DepthCase& c : kDepths) {
    dibs.push_back(make_dib(37, 13, c.bits, c.layout, c.top_down, seed++));
    paths.push_back(path(std::string(c.name) + ".png"));
    ASSERT_EQ(write(paths.back(), dibs.back().bytes), S_OK) << c.name;
  }
  const std::vector<Decoded> decoded = decode(paths);
  ASSERT_EQ(decoded.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    const DepthCase& c = kDepths[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decoded[i].mode, c.bits <= 8 ? "P" : "RGB");
    EXPECT_EQ(decoded[i].width, 37);
    EXPECT_EQ(decoded[i].height, 13);
    EXPECT_EQ(decoded[i].rgb, dibs[i].picture);
    const std::string check = run("pngcheck -v '" + paths[i] + "' 2>&1");
    EXPECT_NE(check.find("No errors detected"), std::string::npos) << check;
    EXPECT_NE(check.find("pHYs"), std::string::npos) << check;
    EXPECT_NE(check.find("3780x3780 pixels/meter"), std::string::npos) << check;
    EXPECT_NE(check.find("interlaced"), std::string::npos) << check;
    if (c.sbit) {
      EXPECT_NE(check.find(std::string("red = 5 = 0x05, green = ") + c.sbit[2] + " = 0x0" +
                           c.sbit[2] + ", blue = 5 = 0x05"),
                std::string::npos)
          << check;
    } else {
      EXPECT_EQ(check.find("sBIT"), std::string::npos) << check;
    }
  }
  // An 8-bit bitmap whose colours-used field is 0 has a 256-entry palette.
  TestDib full = make_dib(5, 3, 8, Layout::Plain, false, 99);
  reinterpret_cast<BITMAPINFOHEADER*>(full.bytes.data())->biClrUsed = 0;
  full.bytes.insert(full.bytes.begin() + 40 + 200 * 4, 56 * 4, 0);
  ASSERT_EQ(write(path("full.png"), full.bytes), S_OK);
  const std::string check = run("pngcheck -v '" + path("full.png") + "' 2>&1");
  EXPECT_NE(check.find(": 256 palette entries"), std::string::npos) << check;
}

// Run-length data with a delta and an early end: the pixels it skips read as index 0.
TEST_F(WebImageTest, RunLengthDeltaAndEarlyEnd) {
  if (!have_pil()) TS_SKIP_WITHOUT("python3-pil");
  std::vector<uint8_t> bytes;
  put_header(bytes, 4, 3, 8, BI_RLE8, 2);
  bytes.insert(bytes.end(), {0, 0, 0, 0, 255, 255, 255, 0});   // index 0 black, 1 white
  bytes.insert(bytes.end(), {2, 1, 0, 2, 1, 1, 1, 1, 0, 1});  // 2 white, delta (1,1), 1 white, end
  writer_->SetHint(1, 1);
  ASSERT_EQ(write(path("delta.png"), bytes), S_OK);
  const auto decoded = decode({path("delta.png")});
  ASSERT_EQ(decoded.size(), 1u);
  std::vector<uint8_t> expected(4 * 3 * 3, 0);
  auto white = [&expected](int x, int y_from_top) {
    for (int k = 0; k < 3; ++k) expected[(y_from_top * 4 + x) * 3 + k] = 255;
  };
  white(0, 2), white(1, 2), white(3, 1);  // bottom row x 0-1; then x 3 one row up
  EXPECT_EQ(decoded[0].rgb, expected);
}

// Reduction (the default): at most 256 palette entries, pixels close to the picture, chunks
// kept.
TEST_F(WebImageTest, ReductionToAPalette) {
  if (!have_pil()) TS_SKIP_WITHOUT("python3-pil");
  int16_t hint = 0;
  writer_->GetHint(2, &hint);
  ASSERT_NE(hint, 0);
  TestDib dib = make_dib(64, 48, 16, Layout::Fields565, false, 5);
  ASSERT_EQ(write(path("reduced.png"), dib.bytes), S_OK);
  const std::string check = run("pngcheck -v '" + path("reduced.png") + "' 2>&1");
  EXPECT_NE(check.find("No errors detected"), std::string::npos) << check;
  EXPECT_NE(check.find("red = 5 = 0x05, green = 6 = 0x06, blue = 5 = 0x05"), std::string::npos)
      << check;
  EXPECT_NE(check.find("pHYs"), std::string::npos) << check;
  const size_t at = check.find(" palette entries");
  ASSERT_NE(at, std::string::npos) << check;
  const size_t from = check.rfind(": ", at);
  EXPECT_LE(std::stoi(check.substr(from + 2, at - from - 2)), 256);
  const auto decoded = decode({path("reduced.png")});
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0].mode, "P");
  ASSERT_EQ(decoded[0].rgb.size(), dib.picture.size());
  double error = 0;
  for (size_t i = 0; i < dib.picture.size(); ++i)
    error += std::abs(int(decoded[0].rgb[i]) - int(dib.picture[i]));
  EXPECT_LT(error / dib.picture.size(), 40.0);  // random noise of 4096 colours into 256
  EXPECT_EQ(files(), std::vector<std::string>{"reduced.png"});
}

}  // namespace
