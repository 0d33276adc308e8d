// Picture files read into matrices and matrices written as pictures.
#include <cstring>

#include "../src/bmp_decoder.h"
#include "colour/colour_models.h"
#include "../src/image_errors.h"
#include "fileexchange_fixture.h"
#include "testsupport/fake_engine.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;
using namespace colour;

class Pictures : public FileExchange {
 protected:
  using Reader = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  Anyval* read(Reader f, const char* name) { return f(&ctx_, s(name), cwd()); }
  std::vector<double> rows(Reader f, const char* name) {
    const aMatrix* m = as_matrix(read(f, name));
    EXPECT_NE(m, nullptr) << error_of(read(f, name));
    return m ? rows_of(m) : std::vector<double>{};
  }
};

// A bitmap file of the given header fields, palette and pixel bytes.
std::string bmp_file(int width, int height, int bits, int compression, const std::vector<uint8_t>& palette,
                     const std::string& pixels, uint32_t colours = 0) {
  std::string b = "BM";
  auto u32 = [&b](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&b](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
  u32(0), u32(0), u32(0);
  u32(40), u32(static_cast<uint32_t>(width)), u32(static_cast<uint32_t>(height)), u16(1), u16(static_cast<uint16_t>(bits));
  u32(static_cast<uint32_t>(compression)), u32(0), u32(0), u32(0), u32(colours), u32(0);
  b.append(palette.begin(), palette.end());
  return b + pixels;
}

std::vector<uint8_t> grey_palette(int n) {
  std::vector<uint8_t> p;
  for (int i = 0; i < n; ++i) p.insert(p.end(), {uint8_t(i * 10), uint8_t(i * 10), uint8_t(i * 10), 0});
  return p;
}

TEST_F(Pictures, PillowFilesRead) {
  for (const char* f : {"pil_rgb24_4x3.bmp", "pil_grey8_5x2.bmp", "pil_palette8_4x3.bmp", "pil_bits1_9x2.bmp"})
    copy_fixture(f);
  const std::vector<double> red = {255, 0, 0, 255, 0, 128, 255, 10, 1, 200, 0, 255};
  const std::vector<double> green = {0, 255, 0, 255, 0, 128, 128, 20, 2, 100, 255, 0};
  const std::vector<double> blue = {0, 0, 255, 255, 0, 128, 128, 30, 3, 50, 255, 255};
  for (const char* f : {"pil_rgb24_4x3.bmp", "pil_palette8_4x3.bmp"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(rows(READ_RED_entry, f), red);
    EXPECT_EQ(rows(READ_GREEN_entry, f), green);
    EXPECT_EQ(rows(READ_BLUE_entry, f), blue);
    const aMatrix* rgb = as_matrix(read(READRGB_entry, f));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->rows(), 3);
    EXPECT_EQ(rgb->cols(), 12);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(ts::testing::real_at(rgb, r, c), red[r * 4 + c]);
        EXPECT_EQ(ts::testing::real_at(rgb, r, 4 + c), green[r * 4 + c]);
        EXPECT_EQ(ts::testing::real_at(rgb, r, 8 + c), blue[r * 4 + c]);
      }
    const std::vector<double> grey = rows(READ_IMAGE_entry, f);
    ASSERT_EQ(grey.size(), 12u);
    EXPECT_EQ(grey[0], 76);
    EXPECT_EQ(grey[1], 150);
    EXPECT_EQ(grey[2], 29);
    EXPECT_EQ(grey[3], 255);
  }
  EXPECT_EQ(rows(READ_IMAGE_entry, "pil_grey8_5x2.bmp"), (std::vector<double>{0, 50, 100, 150, 200, 255, 1, 2, 3, 4}));
  EXPECT_EQ(rows(READ_IMAGE_entry, "pil_bits1_9x2.bmp"),
            (std::vector<double>{255, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0}));
  // A name without an extension finds the bitmap.
  std::filesystem::copy_file(fixture("pil_grey8_5x2.bmp"), path("noext.bmp"));
  EXPECT_EQ(rows(READ_IMAGE_entry, "noext").size(), 10u);
}

TEST_F(Pictures, FilesOfOtherToolsRead) {
  // The same 4 x 3 pixels as the Pillow bitmaps, as ImageMagick writes them: bitmaps with the
  // 124-byte header (24 bits, and 32 bits with colour masks), and PNG files of every kind.
  const std::vector<double> red = {255, 0, 0, 255, 0, 128, 255, 10, 1, 200, 0, 255};
  const std::vector<double> green = {0, 255, 0, 255, 0, 128, 128, 20, 2, 100, 255, 0};
  const std::vector<double> blue = {0, 0, 255, 255, 0, 128, 128, 30, 3, 50, 255, 255};
  for (const char* f : {"im_rgb24_v5_4x3.bmp", "im_rgba32_v5_4x3.bmp", "im_rgb24_v3_4x3.bmp", "im_rgb_4x3.png",
                        "im_rgba_4x3.png", "im_rgb48_4x3.png", "im_palette_4x3.png", "im_interlaced_4x3.png"}) {
    SCOPED_TRACE(f);
    copy_fixture(f);
    // The colour map ImageMagick made holds (1, 2, 3) as black.
    const bool mapped = std::string(f) == "im_palette_4x3.png";
    auto as_stored = [mapped](std::vector<double> plane) {
      if (mapped) plane[8] = 0;
      return plane;
    };
    EXPECT_EQ(rows(READ_RED_entry, f), as_stored(red));
    EXPECT_EQ(rows(READ_GREEN_entry, f), as_stored(green));
    EXPECT_EQ(rows(READ_BLUE_entry, f), as_stored(blue));
    const std::vector<double> grey = rows(READ_IMAGE_entry, f);
    ASSERT_EQ(grey.size(), 12u);
    EXPECT_EQ(grey[0], 76);
    EXPECT_EQ(grey[3], 255);
  }
  copy_fixture("im_grey_4x3.png");
  EXPECT_EQ(rows(READ_IMAGE_entry, "im_grey_4x3.png"),
            (std::vector<double>{54, 182, 18, 255, 0, 128, 155, 18, 1, 117, 200, 72}));
  EXPECT_EQ(rows(READ_GREEN_entry, "im_grey_4x3.png"), rows(READ_IMAGE_entry, "im_grey_4x3.png"));
  // A name without an extension finds the PNG file.
  std::filesystem::copy_file(fixture("im_grey_4x3.png"), path("grey.png"));
  EXPECT_EQ(rows(READ_IMAGE_entry, "grey").size(), 12u);
}

TEST_F(Pictures, BrokenPngFiles) {
  const std::string png = get_fixture("im_rgb_4x3.png");
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"signature only", png.substr(0, 8), "corrupted file"},
      {"cut in its pixels", png.substr(0, png.size() / 2), "corrupted file"},
      {"damaged header", png.substr(0, 16) + std::string(8, '\xff') + png.substr(24), "corrupted file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("b.png", c.bytes);
    EXPECT_EQ(error_of(read(READ_IMAGE_entry, "b.png")), (ErrorInfo{c.error, 0, 0}));
  }
}

TEST_F(Pictures, ColourModels) {
  copy_fixture("pil_rgb24_4x3.bmp");
  const aMatrix* hsv = as_matrix(read(READ_HSV_entry, "pil_rgb24_4x3.bmp"));
  ASSERT_NE(hsv, nullptr);
  // The red pixel: hue 0, saturation 255, value 255; the blue one: hue 240.
  EXPECT_EQ(ts::testing::real_at(hsv, 0, 0), 0);
  EXPECT_EQ(ts::testing::real_at(hsv, 0, 4), 255);
  EXPECT_EQ(ts::testing::real_at(hsv, 0, 8), 255);
  EXPECT_EQ(ts::testing::real_at(hsv, 0, 2), 240);
  const aMatrix* hls = as_matrix(read(READ_HLS_entry, "pil_rgb24_4x3.bmp"));
  ASSERT_NE(hls, nullptr);
  EXPECT_EQ(ts::testing::real_at(hls, 0, 0), 0);
  EXPECT_EQ(ts::testing::real_at(hls, 0, 4), 127.5);
  EXPECT_EQ(ts::testing::real_at(hls, 0, 8), 255);
  EXPECT_EQ(rows(READ_HLS_LIGHT_entry, "pil_rgb24_4x3.bmp")[3], 255);
  EXPECT_EQ(rows(READ_HSV_VALUE_entry, "pil_rgb24_4x3.bmp")[2], 255);
  EXPECT_EQ(rows(READ_HLS_HUE_entry, "pil_rgb24_4x3.bmp")[5], 0);  // grey: hue 0
  EXPECT_EQ(rows(READ_HSV_SAT_entry, "pil_rgb24_4x3.bmp")[4], 0);  // black

  struct Forward {
    int r, g, b;
    double h, s, v;
  } hsv_cases[] = {{255, 0, 0, 0, 255, 255}, {0, 255, 0, 120, 255, 255}, {0, 0, 255, 240, 255, 255},
                   {255, 0, 255, 300, 255, 255}, {128, 128, 128, 0, 0, 128}, {0, 0, 0, 0, 0, 0}};
  for (const Forward& c : hsv_cases) {
    double h = -1, s = -1, v = -1;
    rgb_to_hsv(c.r, c.g, c.b, &h, &s, &v);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(v, c.v);
  }
  double h = -1, l = -1, s = -1;
  rgb_to_hls(255, 128, 128, &h, &l, &s);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(l, 191.5);
  EXPECT_EQ(s, 255);
  struct Inverse {
    double h, s, v;
    uint8_t r, g, b;
  } inverse[] = {{360, 255, 255, 255, 0, 0}, {120, 255, 255, 0, 255, 0}, {60, 255, 255, 255, 255, 0},
                 {0, 0, 256, 0, 0, 0}};
  for (const Inverse& c : inverse) {
    uint8_t r = 1, g = 1, b = 1;
    hsv_to_rgb(&c.h, &c.s, &c.v, &r, &g, &b);
    EXPECT_EQ(r, c.r);
    EXPECT_EQ(g, c.g);
    EXPECT_EQ(b, c.b);
  }
  const double hue = 0, light = 127.5, sat = 255, white = 255;
  uint8_t r = 0, g = 9, b = 9;
  hls_to_rgb(&hue, &light, &sat, &r, nullptr, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 9);
  EXPECT_EQ(b, 0);
  hls_to_rgb(&hue, &white, &sat, &r, &g, &b);
  EXPECT_EQ(r + g + b, 3 * 255);
}

TEST_F(Pictures, HandMadeBitmaps) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<double> grey;  // empty: the error below
    const char* error;
  } cases[] = {
      // 4 bits, 3 wide: the bytes 0x12 0x30 and padding.
      {"4-bit", bmp_file(3, 1, 4, 0, grey_palette(16), std::string("\x12\x30\0\0", 4)), {10, 20, 30}, nullptr},
      // Run-length 8 bits: 03 07 gives three pixels of index 7; 00 03 01 02 03 00 an absolute run
      // and its pad byte; rows end with 00 00.
      {"rle8", bmp_file(3, 2, 8, 1, grey_palette(8), std::string("\x03\x07\0\0\0\x03\x01\x02\x03\0\0\0", 12), 8),
       {10, 20, 30, 70, 70, 70}, nullptr},
      // Run-length 4 bits: 04 AB gives A, B, A, B.
      {"rle4", bmp_file(4, 1, 4, 2, grey_palette(16), std::string("\x04\xab\0\0", 4)), {100, 110, 100, 110}, nullptr},
      // A short run leaves the rest of its row 0, not the previous row's pixels.
      {"rle8 short row", bmp_file(3, 2, 8, 1, grey_palette(8), std::string("\x01\x05\0\0\x03\x07\0\0", 8), 8),
       {70, 70, 70, 50, 0, 0}, nullptr},
      {"rle8 end of bitmap", bmp_file(1, 2, 8, 1, grey_palette(8), std::string("\x01\x05\0\x01", 4), 8), {},
       "truncated image"},
      {"rle8 jump", bmp_file(1, 1, 8, 1, grey_palette(8), std::string("\0\x02\x01\x01", 4), 8), {},
       "unrecognized image format"},
      // A negative height: the first row in the file is the top one.
      {"top-down", bmp_file(1, -2, 24, 0, {}, std::string("\x10\x10\x10\0\x20\x20\x20\0", 8)), {16, 32}, nullptr},
      {"bottom-up", bmp_file(1, 2, 24, 0, {}, std::string("\x10\x10\x10\0\x20\x20\x20\0", 8)), {32, 16}, nullptr},
      // 16 bits without masks: 5 bits a colour (0x7FFF white, 0x001F blue, 0x0000 black).
      {"16 bits", bmp_file(3, 1, 16, 0, {}, std::string("\xff\x7f\x1f\x00\x00\x00\0\0", 8)), {255, 29, 0}, nullptr},
      // A table in a picture without indices is passed over.
      {"16 bits with a palette", bmp_file(1, 1, 16, 0, grey_palette(2), std::string("\xff\x7f\0\0", 4), 2),
       {255}, nullptr},
      // Masks after a 40-byte header: red in the low byte, green in the second, blue in the third.
      {"32 bits with masks", bmp_file(2, 1, 32, 3, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0},
                                      std::string("\xff\0\0\0\0\0\xff\0", 8)),
       {76, 29}, nullptr},
      {"32 bits without masks", bmp_file(2, 1, 32, 0, {}, std::string("\0\0\xff\0\xff\0\0\0", 8)), {76, 29}, nullptr},
      {"masks cut short", bmp_file(1, 1, 32, 3, {}, std::string(4, '\0')), {}, "corrupted file"},
      {"masks for 24 bits", bmp_file(1, 1, 24, 3, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}, std::string(4, '\0')), {},
       "corrupted file"},
      {"BA", "BA" + std::string(60, '\0'), {}, "not a packed image matrix"},
      {"index beyond the palette", bmp_file(2, 1, 8, 0, grey_palette(2), std::string("\x01\x05\0\0", 4), 2), {},
       "not a packed image matrix"},
      {"no palette", bmp_file(1, 1, 8, 0, {}, std::string(4, '\0'), 0xFFFFFFFF), {}, "corrupted file"},
      {"rows beyond the file", bmp_file(4, 4, 24, 0, {}, std::string(8, '\0')), {}, "corrupted file"},
      {"unknown compression", bmp_file(1, 1, 8, 3, grey_palette(2), std::string(4, '\0'), 2), {}, "corrupted file"},
      {"huge", bmp_file(100000, 100000, 24, 0, {}, ""), {}, "not a packed image matrix"},
      {"empty", "", {}, "file i/o error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("h.bmp", c.bytes);
    Anyval* r = read(READ_IMAGE_entry, "h.bmp");
    if (c.error) {
      EXPECT_EQ(error_of(r), (ErrorInfo{c.error, 0, 0}));
    } else {
      ASSERT_NE(as_matrix(r), nullptr) << error_of(r);
      EXPECT_EQ(rows_of(as_matrix(r)), c.grey);
    }
  }
  // A colour read reports a fault of the pixel data as a file error.
  put("h.bmp", bmp_file(2, 1, 8, 0, grey_palette(2), std::string("\x01\x05\0\0", 4), 2));
  EXPECT_EQ(error_of(read(READRGB_entry, "h.bmp")), (ErrorInfo{"file i/o error", 0, 0}));
}

TEST_F(Pictures, OpenerChoosesByTheFirstBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"gif", "GIF89a" + std::string(20, 0), "unknown or invalid GIF construct"},
      {"tiff", "II*\0" + std::string(20, '\0'), "file i/o error"},
      // A JPEG file of any kind goes to the JPEG reader, which finds these bytes broken.
      {"exif", std::string("\xff\xd8\xff\xe1\0\0Exif\0\0", 12) + std::string(20, 0), "file i/o error"},
      {"png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(20, 0), "corrupted file"},
      {"nine bytes", "xxxxxxxxx", "file i/o error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("o.img", c.bytes);
    EXPECT_EQ(error_of(read(READ_IMAGE_entry, "o.img")), (ErrorInfo{c.error, 0, 0}));
  }
  EXPECT_EQ(error_of(read(READ_IMAGE_entry, "missing")), (ErrorInfo{"file not found", 0, 0}));
  EXPECT_EQ(error_of(READ_IMAGE_entry(&ctx_, number(1), cwd())), (ErrorInfo{"must be string", 1, 0}));
  EXPECT_EQ(error_of(READRAW_entry(&ctx_, s("a"), s("b"), s("c"), s("d"), s("e"), s("f"), cwd())),
            (ErrorInfo{"unrecognized image format", 0, 0}));
}

TEST_F(Pictures, InterruptedReadAndWrite) {
  struct Stop : ts::testing::FakeEngine {
    HRESULT ContinuingAction(int32_t) override { return 1; }
  } engine;
  XfnCallContext stopping{gc_, &engine};
  copy_fixture("pil_rgb24_4x3.bmp");
  EXPECT_EQ(error_of(READ_IMAGE_entry(&stopping, s("pil_rgb24_4x3.bmp"), cwd())).key, "file i/o error");
  EXPECT_EQ(error_of(WRITEBMP_entry(&stopping, s("i.bmp"), matrix(1, 1, {1}), cwd())).key, "interrupted");
  EXPECT_FALSE(std::filesystem::exists(path("i.bmp")));
}

TEST_F(Pictures, WrittenFilesMatchTheCheckedFilesAndReadBack) {
  EXPECT_EQ(real_of(WRITEBMP_entry(&ctx_, s("g.bmp"), matrix(2, 2, {0, 300, -1, 127.5}), cwd())), 0);
  EXPECT_EQ(get("g.bmp"), get_fixture("writebmp_2x2.bmp"));
  EXPECT_EQ(rows(READ_IMAGE_entry, "g.bmp"), (std::vector<double>{0, 255, 0, 128}));
  EXPECT_EQ(real_of(WRITERGB_entry(&ctx_, s("c.bmp"), matrix(1, 6, {255, 0, 0, 0, 0, 255}), cwd())), 0);
  EXPECT_EQ(get("c.bmp"), get_fixture("writergb_1x2.bmp"));
  // Colour models written come back through the readers.
  copy_fixture("pil_rgb24_4x3.bmp");
  const aMatrix* hsv = as_matrix(read(READ_HSV_entry, "pil_rgb24_4x3.bmp"));
  const aMatrix* hls = as_matrix(read(READ_HLS_entry, "pil_rgb24_4x3.bmp"));
  EXPECT_EQ(real_of(WRITE_HSV_entry(&ctx_, s("v.bmp"), const_cast<Anyval*>(reinterpret_cast<const Anyval*>(hsv)), cwd())), 0);
  EXPECT_EQ(real_of(WRITE_HLS_entry(&ctx_, s("l.bmp"), const_cast<Anyval*>(reinterpret_cast<const Anyval*>(hls)), cwd())), 0);
  const std::vector<double> original = rows(READRGB_entry, "pil_rgb24_4x3.bmp");
  EXPECT_EQ(rows(READRGB_entry, "v.bmp"), original);
  EXPECT_EQ(rows(READRGB_entry, "l.bmp"), original);
}

TEST_F(Pictures, WriterErrors) {
  struct Case {
    Anyval* (*writer)(XfnCallContext*, Anyval*, Anyval*, Anyval*);
    Anyval* file;
    Anyval* value;
    ErrorInfo error;
  } cases[] = {
      {WRITEBMP_entry, number(1), matrix(1, 1, {1}), {"must be string", 1, 0}},
      {WRITEBMP_entry, s("x.bmp"), number(1), {"must be array", 2, 0}},
      {WRITEBMP_entry, s("x.bmp"), matrix(1, 1, {1}, {1}), {"must be real array", 2, 0}},
      {WRITE_HLS_entry, s("x.bmp"), matrix(1, 3, {1, 2, 3}, {0, 0, 0}), {"must be real array", 2, 0}},
      {WRITERGB_entry, s("x.bmp"), matrix(1, 2, {1, 2}), {"not a packed image matrix", 2, 0}},
      {WRITEBMP_entry, s("x.pgm"), matrix(1, 1, {1}), {"unrecognized image format", 0, 0}},
      {WRITERGB_entry, s("x.tif"), matrix(1, 3, {1, 2, 3}), {"unrecognized image format", 0, 0}},
      {WRITEBMP_entry, s("no/such/folder/x.bmp"), matrix(1, 1, {1}), {std::strerror(ENOENT), 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.key);
    EXPECT_EQ(error_of(c.writer(&ctx_, c.file, c.value, cwd())), c.error);
  }
  // "TIF" in capitals is written by the outside pack for grey pictures only.
  EXPECT_EQ(real_of(WRITERGB_entry(&ctx_, s("x.TIF"), matrix(1, 3, {1, 2, 3}), cwd())), 0);
  EXPECT_EQ(file_count(), 1u);
}

TEST(ImageErrors, Texts) {
  EXPECT_EQ(image_error_text(0), nullptr);
  EXPECT_STREQ(image_error_text(15), "file i/o error");
  EXPECT_STREQ(image_error_text(6), "file i/o error");
  EXPECT_STREQ(image_error_text(27), "interrupted");
  EXPECT_STREQ(image_error_text(65549), "file i/o error");
  EXPECT_STREQ(image_error_text(13), "not a packed image matrix");
  EXPECT_STREQ(image_error_text(-1), "file i/o error");
}

}  // namespace
}  // namespace fileexchange_test
