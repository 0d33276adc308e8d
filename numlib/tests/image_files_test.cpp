// Anymap files: fixtures written by netpbm, ImageMagick, Pillow and by hand; the writers' exact
// output; header, body and size errors; bit rasters and bit text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_files_fixture.h"
#include "numlib/image_files.h"
#include "numlib/matrix.h"
#include "numlib_fixture.h"

namespace {

std::string read_whole(const std::string& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

int32_t type_for(uint64_t max_value) {
  return max_value <= 255 ? MUTIL_UINT8 : max_value <= 65535 ? MUTIL_UINT16 : MUTIL_UINT32;
}

struct GreyCase {
  const char* file;
  uint64_t max_value;
};

TEST(AnymapFixtures, GreyFilesOfEveryWriterReadWithTheirValues) {
  const GreyCase cases[] = {
      {"grey_1_hand.pgm", 1},          {"grey_255_hand.pgm", 255},
      {"grey_255_netpbm_raw.pgm", 255}, {"grey_255_netpbm_plain.pgm", 255},
      {"grey_255_magick_raw.pgm", 255}, {"grey_255_magick_plain.pgm", 255},
      {"grey_255_pillow.pgm", 255},    {"grey_1000_hand.pgm", 1000},
      {"grey_1000_netpbm_raw.pgm", 1000}, {"grey_1000_netpbm_plain.pgm", 1000},
      {"grey_65535_hand.pgm", 65535},  {"grey_65535_netpbm_raw.pgm", 65535},
      {"grey_65535_netpbm_plain.pgm", 65535}, {"grey_65535_magick_raw.pgm", 65535},
      {"grey_65535_magick_plain.pgm", 65535}, {"grey_65535_pillow.pgm", 65535},
      {"grey_100000_hand.pgm", 100000},
  };
  for (const GreyCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::FILE* f = std::fopen(image_file(c.file).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    OwnedImage image;
    EXPECT_EQ(imguniv_read_pgm(f, nullptr, &image.m), 0);
    std::fclose(f);
    EXPECT_EQ(image.m.type, type_for(c.max_value));
    EXPECT_EQ(image.m.nrow, 3);
    EXPECT_EQ(image.m.ncol, 4);
    EXPECT_EQ(elements(image.m), pnm_plane(c.max_value, 0));
  }
  // netpbm writes a grey image of maximum value 1 as a bilevel file: white reads as 255.
  for (const char* file : {"grey_1_netpbm_raw.pgm", "grey_1_netpbm_plain.pgm"}) {
    SCOPED_TRACE(file);
    std::FILE* f = std::fopen(image_file(file).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    OwnedImage image;
    EXPECT_EQ(imguniv_read_pgm(f, nullptr, &image.m), 0);
    std::fclose(f);
    std::vector<uint64_t> expected = pnm_plane(1, 0);
    for (uint64_t& v : expected) v *= 255;
    EXPECT_EQ(elements(image.m), expected);
  }
}

TEST(AnymapFixtures, ColourFilesOfEveryWriterReadAsThreePlanes) {
  const GreyCase cases[] = {
      {"colour_1_hand.ppm", 1},           {"colour_1_netpbm_raw.ppm", 1},
      {"colour_1_netpbm_plain.ppm", 1},   {"colour_255_hand.ppm", 255},
      {"colour_255_netpbm_raw.ppm", 255}, {"colour_255_netpbm_plain.ppm", 255},
      {"colour_255_magick_raw.ppm", 255}, {"colour_255_magick_plain.ppm", 255},
      {"colour_255_pillow.ppm", 255},     {"colour_1000_hand.ppm", 1000},
      {"colour_1000_netpbm_raw.ppm", 1000}, {"colour_1000_netpbm_plain.ppm", 1000},
      {"colour_65535_hand.ppm", 65535},   {"colour_65535_netpbm_raw.ppm", 65535},
      {"colour_65535_netpbm_plain.ppm", 65535}, {"colour_65535_magick_raw.ppm", 65535},
      {"colour_65535_magick_plain.ppm", 65535}, {"colour_100000_hand.ppm", 100000},
  };
  for (const GreyCase& c : cases) {
    SCOPED_TRACE(c.file);
    std::FILE* f = std::fopen(image_file(c.file).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    OwnedSet image;
    EXPECT_EQ(imgset_read_ppm(f, nullptr, &image.set), 0);
    std::fclose(f);
    ASSERT_EQ(image.set.nmat, 3);
    ASSERT_EQ(image.set.ndim, 1);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(image.set.mats[k].type, type_for(c.max_value));
      EXPECT_EQ(elements(image.set.mats[k]), pnm_plane(c.max_value, k)) << "plane " << k;
    }
  }
}

TEST(AnymapFixtures, BilevelFilesReadAsDarkZeroAndLight255) {
  for (const char* file : {"bits_hand.pbm", "bits_netpbm_raw.pbm", "bits_netpbm_plain.pbm",
                           "bits_magick_raw.pbm", "bits_magick_plain.pbm", "bits_pillow.pbm"}) {
    SCOPED_TRACE(file);
    std::FILE* f = std::fopen(image_file(file).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    OwnedImage image;
    EXPECT_EQ(imguniv_read_pgm(f, nullptr, &image.m), 0);
    std::fclose(f);
    EXPECT_EQ(image.m.type, MUTIL_UINT8);
    EXPECT_EQ(elements(image.m), bits_plane(255));
  }
}

// What a reader gives for a whole file held in memory.
_mutil_errcode read_pgm_text(const std::string& text, OwnedImage& image) {
  MemFile f(text);
  return imguniv_read_pgm(f.get(), nullptr, &image.m);
}

TEST(AnymapReaders, HeadersAndBodies) {
  const struct {
    const char* name;
    std::string text;
    _mutil_errcode code;
    std::vector<uint64_t> values;
  } cases[] = {
      {"plain digits need no separators", "P1\n4 1\n0110\n", 0, {255, 0, 0, 255}},
      {"plain digits with comments between", "P1 2 2\n1 # dark\n0\n1 1", 0, {0, 255, 0, 0}},
      {"comments before both sizes", "P2\n# a\n# b\n2\n# c\n1\n9\n3 9\n", 0, {3, 9}},
      {"comment before the maximum value", "P2\n2 1\n# no\n9\n3 9\n", MUTIL_ERR_IO, {}},
      {"carriage return after the maximum value", "P5 2 1 255\r\n\x07", 0, {10, 7}},
      {"maximum value 0", "P2 1 1 0\n0\n", MUTIL_ERR_ILLEGAL_VALUE, {}},
      {"maximum value not a number", "P5 1 1 nan\n\x01", MUTIL_ERR_ILLEGAL_VALUE, {}},
      {"maximum value above 32 bits", "P2 1 1 4294967296\n1\n", MUTIL_ERR_ILLEGAL_VALUE, {}},
      {"kind 3 to the grey reader", "P3 1 1 255\n1 2 3\n", MUTIL_ERR_ILLEGAL_VALUE, {}},
      {"kind 7", "P7 1 1 255\n1\n", MUTIL_ERR_ILLEGAL_VALUE, {}},
      {"no magic", "Q5 1 1 255\n\x01", MUTIL_ERR_IO, {}},
      {"width 0", "P2 0 1 255\n", MUTIL_ERR_ILLEGAL_SIZE, {}},
      {"negative height", "P5 1 -4 255\n", MUTIL_ERR_ILLEGAL_SIZE, {}},
      {"sizes beyond the library's limit", "P5 65536 65536 255\n", MUTIL_ERR_ILLEGAL_SIZE, {}},
      {"sizes the body cannot fill", "P5 30000 30000 255\n\x01\x02", MUTIL_ERR_IO, {}},
      {"text body the file cannot fill", "P2 30000 30000 255\n1 2 3", MUTIL_ERR_IO, {}},
      {"packed bits the file cannot fill", "P4 30000 30000\n\x01", MUTIL_ERR_IO, {}},
      {"u8 text value above 255", "P2 2 1 255\n300 1\n", MUTIL_ERR_IO, {}},
      {"u16 text value above the maximum", "P2 2 1 1000\n2000 1\n", 0, {2000, 1}},
      {"u16 raw most significant first", std::string("P5 2 1 65535\n\x01\x02\xff\x00", 17), 0,
       {0x0102, 0xff00}},
      {"u32 raw", std::string("P5 1 1 100000\n\x00\x01\x86\xa0", 18), 0, {100000}},
      {"short raw body", "P5 3 1 255\n\x01\x02", MUTIL_ERR_IO, {}},
      {"end of file after the maximum value", "P5 1 1 255", MUTIL_ERR_IO, {}},
      {"a letter in plain bits", "P1 2 1\n1x\n", MUTIL_ERR_IO, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedImage image;
    EXPECT_EQ(read_pgm_text(c.text, image), c.code);
    if (c.code == 0) EXPECT_EQ(elements(image.m), c.values);
    else EXPECT_EQ(image.m.data, nullptr);
  }
}

TEST(AnymapReaders, ColourReaderRefusesGreyKindsAndChecksSizes) {
  const struct {
    std::string text;
    _mutil_errcode code;
  } cases[] = {
      {"P5 1 1 255\n\x01", MUTIL_ERR_ILLEGAL_VALUE},
      {"P2 1 1 255\n1\n", MUTIL_ERR_ILLEGAL_VALUE},
      {"P6 1000000000 1 255\n", MUTIL_ERR_ILLEGAL_SIZE},
      {"P6 20000 20000 255\n\x01", MUTIL_ERR_IO},
      {"P3 1 1 0\n0 0 0\n", MUTIL_ERR_ILLEGAL_VALUE},
      {"P6 1 1 255\n\x01\x02", MUTIL_ERR_IO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MemFile f(c.text);
    OwnedSet image;
    EXPECT_EQ(imgset_read_ppm(f.get(), nullptr, &image.set), c.code);
    EXPECT_EQ(image.set.mats, nullptr);
  }
}

TEST(AnymapReaders, NullArgumentsAndInterruption) {
  MemFile f("P2 2 1 255\n1 2\n");
  _univ_mat m{};
  _mat_set s{};
  EXPECT_EQ(imguniv_read_pgm(nullptr, nullptr, &m), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imguniv_read_pgm(f.get(), nullptr, nullptr), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imgset_read_ppm(nullptr, nullptr, &s), MUTIL_ERR_NULL_POINTER);
  StopContext stop;
  EXPECT_EQ(imguniv_read_pgm(f.get(), &stop.ctx, &m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(m.data, nullptr);
  MemFile colour("P3 1 1 255\n1 2 3\n");
  EXPECT_EQ(imgset_read_ppm(colour.get(), &stop.ctx, &s), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(s.mats, nullptr);
}

TEST(BitRaster, ReadsIntoEveryAcceptedTypeWithTheOnValue) {
  // Two rows of 10 pixels, each row from its own first byte; the pad bits are ignored.
  const std::string raw("XY\xC0\x3F\x01\xFF", 6);
  Matrix image(2, 10, MUTIL_UINT16);
  _univ_scalar on{};
  on.type = MUTIL_UINT16;
  on.value.u16 = 1000;
  MemFile f(raw);
  EXPECT_EQ(imguniv_read_from_bits(f.get(), on, true, 2, ' ', '#', nullptr, &image.m), 0);
  EXPECT_EQ(image.values<uint16_t>(), (std::vector<uint16_t>{0, 0, 1000, 1000, 1000, 1000, 1000,
                                                             1000, 1000, 1000, 1000, 1000, 1000,
                                                             1000, 1000, 1000, 1000, 0, 0, 0}));
  Matrix real(1, 3, MUTIL_DOUBLE);
  on.type = MUTIL_DOUBLE;
  on.value.dbl = 0.5;
  MemFile text("1 , 0\n# c\n1");
  EXPECT_EQ(imguniv_read_from_bits(text.get(), on, false, 0, ',', '#', nullptr, &real.m), 0);
  EXPECT_EQ(real.values<double>(), (std::vector<double>{0, 0.5, 0}));
}

TEST(BitRaster, RefusesMismatchedTypesAndNegativeOffsets) {
  Matrix image(1, 8, MUTIL_UINT8);
  _univ_scalar on{};
  on.type = MUTIL_UINT16;
  MemFile f("\xFF");
  EXPECT_EQ(imguniv_read_from_bits(f.get(), on, true, 0, ' ', 0, nullptr, &image.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  on.type = MUTIL_UINT8;
  EXPECT_EQ(imguniv_read_from_bits(f.get(), on, true, -1, ' ', 0, nullptr, &image.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_read_from_bits(nullptr, on, true, 0, ' ', 0, nullptr, &image.m),
            MUTIL_ERR_NULL_POINTER);
  // s16 images are read and then refused.
  Matrix s16(1, 8, MUTIL_SINT16);
  on.type = MUTIL_SINT16;
  MemFile g("\xFF");
  EXPECT_EQ(imguniv_read_from_bits(g.get(), on, true, 0, ' ', 0, nullptr, &s16.m),
            MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(AnymapWriters, GreyFilesByteForByte) {
  Matrix u8(2, 3, MUTIL_UINT8, std::vector<uint8_t>{0, 7, 255, 10, 20, 30});
  MemFile raw;
  EXPECT_EQ(imguniv_write_pgm(raw.get(), &u8.m, false, nullptr), 0);
  EXPECT_EQ(raw.text(), std::string("P5 3 2 255\n\x00\x07\xFF\x0A\x14\x1E", 17));
  MemFile text;
  EXPECT_EQ(imguniv_write_pgm(text.get(), &u8.m, true, nullptr), 0);
  EXPECT_EQ(text.text(), "P2 3 2 255\n0 7 255 10 20 30\n");
  // Wide samples are text whatever was asked, with their true largest value.
  Matrix u16(1, 2, MUTIL_UINT16, std::vector<uint16_t>{1000, 3});
  MemFile wide;
  EXPECT_EQ(imguniv_write_pgm(wide.get(), &u16.m, false, nullptr), 0);
  EXPECT_EQ(wide.text(), "P2 2 1 1000\n1000 3\n");
  Matrix s16(1, 1, MUTIL_SINT16);
  MemFile refused;
  EXPECT_EQ(imguniv_write_pgm(refused.get(), &s16.m, false, nullptr), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_write_pgm(nullptr, &u8.m, false, nullptr), MUTIL_ERR_NULL_POINTER);
}

TEST(AnymapWriters, AllZeroImagesGetAMaximumValueReadersAccept) {
  for (const int32_t type : {MUTIL_UINT8, MUTIL_UINT16, MUTIL_UINT32}) {
    SCOPED_TRACE(type);
    Matrix zero(2, 2, type);
    MemFile out;
    EXPECT_EQ(imguniv_write_pgm(out.get(), &zero.m, false, nullptr), 0);
    const std::string file = out.text();
    EXPECT_NE(file.find(" 1\n"), std::string::npos) << file;
    OwnedImage back;
    EXPECT_EQ(read_pgm_text(file, back), 0);
    EXPECT_EQ(elements(back.m), (std::vector<uint64_t>{0, 0, 0, 0}));
  }
}

TEST(AnymapWriters, TextLinesBreakBeforeSeventyCharacters) {
  std::vector<uint8_t> values(30, 200);
  Matrix u8(1, 30, MUTIL_UINT8, values);
  MemFile out;
  EXPECT_EQ(imguniv_write_pgm(out.get(), &u8.m, true, nullptr), 0);
  const std::string file = out.text();
  size_t start = file.find('\n') + 1;
  for (size_t end; (end = file.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 70u);
  OwnedImage back;
  EXPECT_EQ(read_pgm_text(file, back), 0);
  EXPECT_EQ(elements(back.m), std::vector<uint64_t>(30, 200));
}

TEST(AnymapWriters, ColourFilesInterleaveThePlanes) {
  OwnedSet set;
  const int32_t three = 3;
  ASSERT_EQ(matset_malloc(&set.set, 1, &three), 0);
  ASSERT_EQ(matset_malloc_matrices(&set.set, 2, 2, MUTIL_UINT8), 0);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4; ++i) static_cast<uint8_t*>(set.set.mats[k].data)[i] = uint8_t(10 * k + i);
  MemFile raw;
  EXPECT_EQ(imgset_write_ppm(raw.get(), &set.set, false, nullptr), 0);
  EXPECT_EQ(raw.text(), std::string("P6 2 2 23\n\x00\x0A\x14\x01\x0B\x15\x02\x0C\x16\x03\x0D\x17", 22));
  MemFile text;
  EXPECT_EQ(imgset_write_ppm(text.get(), &set.set, true, nullptr), 0);
  MemFile back_file(text.text());
  OwnedSet back;
  EXPECT_EQ(imgset_read_ppm(back_file.get(), nullptr, &back.set), 0);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(elements(back.set.mats[k]), elements(set.set.mats[k]));

  OwnedSet four;
  const int32_t n4 = 4;
  ASSERT_EQ(matset_malloc(&four.set, 1, &n4), 0);
  ASSERT_EQ(matset_malloc_matrices(&four.set, 2, 2, MUTIL_UINT8), 0);
  MemFile refused;
  EXPECT_EQ(imgset_write_ppm(refused.get(), &four.set, false, nullptr), MUTIL_ERR_ILLEGAL_SIZE);
  OwnedSet column;
  const int32_t dims[] = {3, 1};
  ASSERT_EQ(matset_malloc(&column.set, 2, dims), 0);
  ASSERT_EQ(matset_malloc_matrices(&column.set, 2, 2, MUTIL_UINT8), 0);
  EXPECT_EQ(imgset_write_ppm(refused.get(), &column.set, false, nullptr), MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(BilevelWriters, PackedRowsStartOnNewBytesWithPadBitsSet) {
  // 128 is dark (not above the threshold), 129 light.
  std::vector<uint8_t> values(20, 129);
  values[0] = 128;
  values[9] = 0;
  values[10] = 128;
  Matrix u8(2, 10, MUTIL_UINT8, values);
  MemFile out;
  EXPECT_EQ(imguniv_write_pbm(out.get(), &u8.m, 128, false, nullptr), 0);
  EXPECT_EQ(out.text(), std::string("P4 10 2\n\x80\x7F\x80\x3F", 12));
  OwnedImage back;
  EXPECT_EQ(read_pgm_text(out.text(), back), 0);
  std::vector<uint64_t> expected(20, 255);
  expected[0] = expected[9] = expected[10] = 0;
  EXPECT_EQ(elements(back.m), expected);
}

TEST(BilevelWriters, TextHoldsThirtyFiveDigitsALine) {
  std::vector<double> values(40, 1.0);
  values[1] = -3.0;
  Matrix image(1, 40, MUTIL_DOUBLE, values);
  MemFile out;
  EXPECT_EQ(imguniv_write_pbm(out.get(), &image.m, 0.5, true, nullptr), 0);
  std::string line1;
  for (int i = 0; i < 35; ++i) line1 += i == 1 ? "1 " : "0 ";
  EXPECT_EQ(out.text(), "P1 40 1\n" + line1 + "\n0 0 0 0 0\n");
  Matrix s16(1, 1, MUTIL_SINT16);
  MemFile refused;
  EXPECT_EQ(imguniv_write_pbm(refused.get(), &s16.m, 0, true, nullptr), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(refused.text(), "P1 1 1\n");
  Matrix cpx(1, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(imguniv_write_pbm(refused.get(), &cpx.m, 0, true, nullptr), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(BilevelWriters, CustomSeparatorAndWidth) {
  Matrix u8(1, 5, MUTIL_UINT8, std::vector<uint8_t>{0, 255, 0, 255, 0});
  MemFile out;
  EXPECT_EQ(imguniv_write_to_bits(out.get(), &u8.m, 100, false, ",", 6, nullptr), 0);
  EXPECT_EQ(out.text(), "1,0,1,\n0,1\n");
  StopContext stop;
  MemFile stopped;
  EXPECT_EQ(imguniv_write_to_bits(stopped.get(), &u8.m, 100, true, nullptr, 70, &stop.ctx),
            MUTIL_ERR_INTERRUPT);
}

TEST(AnymapWriters, CheckedFilesByteForByte) {
  // Files these writers made, read back right by netpbm, ImageMagick and Pillow.
  Matrix grey(3, 4, MUTIL_UINT16, std::vector<uint16_t>{0, 1000, 2000, 3000, 4000, 5000, 6000,
                                                        7000, 8000, 9000, 10000, 65535});
  MemFile pgm;
  EXPECT_EQ(imguniv_write_pgm(pgm.get(), &grey.m, false, nullptr), 0);
  EXPECT_EQ(pgm.text(), read_whole(image_file("written_u16.pgm")));
  MemFile pbm;
  EXPECT_EQ(imguniv_write_pbm(pbm.get(), &grey.m, 4500, false, nullptr), 0);
  EXPECT_EQ(pbm.text(), read_whole(image_file("written.pbm")));
  OwnedSet set;
  const int32_t three = 3;
  ASSERT_EQ(matset_malloc(&set.set, 1, &three), 0);
  ASSERT_EQ(matset_malloc_matrices(&set.set, 3, 4, MUTIL_UINT8), 0);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 12; ++i)
      static_cast<uint8_t*>(set.set.mats[k].data)[i] = uint8_t(pnm_plane(255, k)[size_t(i)]);
  MemFile ppm;
  EXPECT_EQ(imgset_write_ppm(ppm.get(), &set.set, false, nullptr), 0);
  EXPECT_EQ(ppm.text(), read_whole(image_file("written_u8.ppm")));
}

}  // namespace
