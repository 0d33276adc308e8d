// TIFF files: fixtures of every accepted kind (tifffile, tiffcp), refused kinds, tiles with edge
// padding, and the writers' files read back.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "image_files_fixture.h"
#include "numlib/image_files.h"
#include "numlib/matrix.h"
#include "numlib_fixture.h"

namespace {

constexpr uint64_t U8 = 255, U16 = 65535, U32 = 4294967295u;

struct TiffCase {
  const char* file;
  int h, w;
  int planes;
  int32_t type;
  uint64_t top;
  bool inverted;
};

TEST(TiffFixtures, AcceptedKindsReadAsTabulated) {
  const TiffCase cases[] = {
      {"grey8_strips.tif", 7, 5, 1, MUTIL_UINT8, U8, false},
      {"grey16_strips.tif", 7, 5, 1, MUTIL_UINT16, U16, false},
      {"grey32_strips.tif", 7, 5, 1, MUTIL_UINT32, U32, false},
      {"grey8_white.tif", 7, 5, 1, MUTIL_UINT8, U8, true},
      {"grey16_white.tif", 7, 5, 1, MUTIL_UINT16, U16, true},
      {"grey32_white.tif", 7, 5, 1, MUTIL_UINT32, U32, true},
      {"rgb8_contig.tif", 7, 5, 3, MUTIL_UINT8, U8, false},
      {"rgb16_contig.tif", 7, 5, 3, MUTIL_UINT16, U16, false},
      {"rgb32_contig.tif", 7, 5, 3, MUTIL_UINT32, U32, false},
      {"rgb8_planar.tif", 7, 5, 3, MUTIL_UINT8, U8, false},
      {"rgb16_planar.tif", 7, 5, 3, MUTIL_UINT16, U16, false},
      {"rgb32_planar.tif", 7, 5, 3, MUTIL_UINT32, U32, false},
      {"rgba8_contig.tif", 7, 5, 3, MUTIL_UINT8, U8, false},
      {"rgba8_planar.tif", 7, 5, 3, MUTIL_UINT8, U8, false},
      {"grey8_tiles.tif", 40, 24, 1, MUTIL_UINT8, U8, false},
      {"rgb16_tiles_planar.tif", 40, 24, 3, MUTIL_UINT16, U16, false},
      {"grey8_deflate.tif", 7, 5, 1, MUTIL_UINT8, U8, false},
      {"rgb8_lzw.tif", 7, 5, 3, MUTIL_UINT8, U8, false},
      {"grey16_packbits.tif", 7, 5, 1, MUTIL_UINT16, U16, false},
  };
  for (const TiffCase& c : cases) {
    SCOPED_TRACE(c.file);
    OwnedSet image;
    ASSERT_EQ(imgset_read_tiff(image_file(c.file).c_str(), nullptr, &image.set), 0);
    ASSERT_EQ(image.set.nmat, c.planes);
    ASSERT_EQ(image.set.ndim, 1);
    for (int k = 0; k < c.planes; ++k) {
      const _univ_mat& m = image.set.mats[k];
      EXPECT_EQ(m.type, c.type);
      EXPECT_EQ(m.nrow, c.h);
      EXPECT_EQ(m.ncol, c.w);
      EXPECT_EQ(elements(m), tiff_plane(c.h, c.w, c.top, k, c.inverted)) << "plane " << k;
    }
  }
}

TEST(TiffFixtures, BilevelImagesGiveOneForWhiteWhateverTheInterpretation) {
  // Both files store the same bits (ten pixels a row: two bytes a scanline); under min-is-white
  // a stored 1 is black, so the second picture is the first one inverted.
  const std::vector<uint64_t> black_is_zero = bits_plane(1);
  std::vector<uint64_t> inverted;
  for (const uint64_t v : black_is_zero) inverted.push_back(1 - v);
  for (const auto& [file, expected] : {std::pair{"bits_black.tif", black_is_zero},
                                       std::pair{"bits_white.tif", inverted}}) {
    SCOPED_TRACE(file);
    OwnedSet image;
    ASSERT_EQ(imgset_read_tiff(image_file(file).c_str(), nullptr, &image.set), 0);
    ASSERT_EQ(image.set.nmat, 1);
    EXPECT_EQ(image.set.mats[0].type, MUTIL_UINT8);
    EXPECT_EQ(elements(image.set.mats[0]), expected);
  }
}

TEST(TiffFixtures, PaletteImagesGiveTheColourMapsSixteenBitEntries) {
  OwnedSet image;
  ASSERT_EQ(imgset_read_tiff(image_file("palette8.tif").c_str(), nullptr, &image.set), 0);
  ASSERT_EQ(image.set.nmat, 3);
  const std::vector<uint64_t> index = tiff_plane(7, 5, U8, 0);
  std::vector<uint64_t> red, green, blue;
  for (const uint64_t v : index) {
    red.push_back(v * 257);
    green.push_back(65535 - v * 257);
    blue.push_back(v * 1000 % 65536);
  }
  for (int k = 0; k < 3; ++k) EXPECT_EQ(image.set.mats[k].type, MUTIL_UINT16);
  EXPECT_EQ(elements(image.set.mats[0]), red);
  EXPECT_EQ(elements(image.set.mats[1]), green);
  EXPECT_EQ(elements(image.set.mats[2]), blue);
}

TEST(TiffFixtures, RefusedKinds) {
  const struct {
    const char* file;
    _mutil_errcode code;
  } cases[] = {
      {"grey8_big_tiles.tif", MUTIL_ERR_ILLEGAL_VALUE},  // 10 x 10 in 16 x 16 tiles
      {"two_samples.tif", MUTIL_ERR_ILLEGAL_VALUE},
      {"cmyk.tif", MUTIL_ERR_ILLEGAL_VALUE},
      {"grey_float.tif", MUTIL_ERR_ILLEGAL_VALUE},       // 64 bits a sample
      // libtiff drops a colour map of 32-bit indices and reads the file as grey; its strips
      // hold a quarter of the samples that asks for.
      {"palette32.tif", MUTIL_ERR_IO},
      {"no such file.tif", MUTIL_ERR_IO},
      {"grey_255_hand.pgm", MUTIL_ERR_IO},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    OwnedSet image;
    EXPECT_EQ(imgset_read_tiff(image_file(c.file).c_str(), nullptr, &image.set), c.code);
    EXPECT_EQ(image.set.mats, nullptr);
  }
  _mat_set set{};
  EXPECT_EQ(imgset_read_tiff(nullptr, nullptr, &set), MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imgset_read_tiff("x.tif", nullptr, nullptr), MUTIL_ERR_NULL_POINTER);
}

// A temporary file name removed with its scope.
struct TempPath {
  TempPath() {
    char name[] = "/tmp/ts_tiff_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = name;
  }
  ~TempPath() { unlink(path.c_str()); }
  std::string path;
};

TEST(TiffFiles, SixteenBitPaletteIndices) {
  TempPath file;
  {
    TIFF* tif = TIFFOpen(file.path.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    std::vector<uint16_t> red(65536), green(65536), blue(65536);
    for (uint32_t i = 0; i < 65536; ++i) {
      red[i] = uint16_t(i);
      green[i] = uint16_t(65535 - i);
      blue[i] = uint16_t(i * 3);
    }
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 3u);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
    TIFFSetField(tif, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    uint16_t row[3] = {0, 40000, 65535};
    ASSERT_EQ(TIFFWriteScanline(tif, row, 0, 0), 1);
    TIFFClose(tif);
  }
  OwnedSet image;
  ASSERT_EQ(imgset_read_tiff(file.path.c_str(), nullptr, &image.set), 0);
  EXPECT_EQ(elements(image.set.mats[0]), (std::vector<uint64_t>{0, 40000, 65535}));
  EXPECT_EQ(elements(image.set.mats[1]), (std::vector<uint64_t>{65535, 25535, 0}));
  EXPECT_EQ(elements(image.set.mats[2]), (std::vector<uint64_t>{0, 120000 % 65536, 65533}));
}

TEST(TiffFiles, WrittenGreyAndColourImagesReadBack) {
  Matrix u16(2, 3, MUTIL_UINT16, std::vector<uint16_t>{0, 1, 2, 300, 65535, 7});
  TempPath grey;
  ASSERT_EQ(imguniv_write_tiff(grey.path.c_str(), &u16.m, nullptr), 0);
  OwnedSet back;
  ASSERT_EQ(imgset_read_tiff(grey.path.c_str(), nullptr, &back.set), 0);
  ASSERT_EQ(back.set.nmat, 1);
  EXPECT_EQ(elements(back.set.mats[0]), elements(u16.m));

  OwnedSet four;
  const int32_t n4 = 4;
  ASSERT_EQ(matset_malloc(&four.set, 1, &n4), 0);
  ASSERT_EQ(matset_malloc_matrices(&four.set, 2, 2, MUTIL_UINT32), 0);
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 4; ++i) static_cast<uint32_t*>(four.set.mats[k].data)[i] = 100000u * k + i;
  TempPath colour;
  ASSERT_EQ(imgset_write_tiff(colour.path.c_str(), &four.set, nullptr), 0);
  OwnedSet rgb;
  ASSERT_EQ(imgset_read_tiff(colour.path.c_str(), nullptr, &rgb.set), 0);
  ASSERT_EQ(rgb.set.nmat, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(elements(rgb.set.mats[k]), elements(four.set.mats[k]));
}

TEST(TiffFiles, WriterRefusals) {
  TempPath file;
  for (const int32_t type : {MUTIL_SINT16, MUTIL_FLOAT, MUTIL_DOUBLE, MUTIL_DCOMPLEX}) {
    Matrix m(1, 1, type);
    EXPECT_EQ(imguniv_write_tiff(file.path.c_str(), &m.m, nullptr), MUTIL_ERR_ILLEGAL_VALUE) << type;
  }
  Matrix u8(1, 1, MUTIL_UINT8);
  EXPECT_EQ(imguniv_write_tiff(nullptr, &u8.m, nullptr), MUTIL_ERR_NULL_POINTER);
  OwnedSet two;
  const int32_t n2 = 2;
  ASSERT_EQ(matset_malloc(&two.set, 1, &n2), 0);
  ASSERT_EQ(matset_malloc_matrices(&two.set, 2, 2, MUTIL_UINT8), 0);
  EXPECT_EQ(imgset_write_tiff(file.path.c_str(), &two.set, nullptr), MUTIL_ERR_ILLEGAL_SIZE);
  StopContext stop;
  EXPECT_EQ(imguniv_write_tiff(file.path.c_str(), &u8.m, &stop.ctx), MUTIL_ERR_INTERRUPT);
  OwnedSet image;
  EXPECT_EQ(imgset_read_tiff(image_file("grey8_tiles.tif").c_str(), &stop.ctx, &image.set),
            MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(image.set.mats, nullptr);
}

TEST(TiffFiles, CheckedFilesByteForByte) {
  // Files this writer made, read back right by tiffinfo/tiffcp, tifffile and Pillow.
  Matrix u8(3, 4, MUTIL_UINT8);
  for (int i = 0; i < 12; ++i) u8.data<uint8_t>()[i] = uint8_t(pnm_plane(255, 0)[size_t(i)]);
  TempPath file;
  ASSERT_EQ(imguniv_write_tiff(file.path.c_str(), &u8.m, nullptr), 0);
  auto whole = [](const std::string& path) {
    std::string out;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
      std::fclose(f);
    }
    return out;
  };
  const std::string written = whole(file.path);
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written, whole(image_file("written_u8.tif")));
  // Three u16 planes stored separately: read back right by tifffile and tiffcp.
  OwnedSet rgb;
  const int32_t three = 3;
  ASSERT_EQ(matset_malloc(&rgb.set, 1, &three), 0);
  ASSERT_EQ(matset_malloc_matrices(&rgb.set, 3, 4, MUTIL_UINT16), 0);
  for (int k = 0; k < 3; ++k) {
    const std::vector<uint64_t> plane = tiff_plane(3, 4, U16, k);
    for (int i = 0; i < 12; ++i) static_cast<uint16_t*>(rgb.set.mats[k].data)[i] = uint16_t(plane[size_t(i)]);
  }
  TempPath colour;
  ASSERT_EQ(imgset_write_tiff(colour.path.c_str(), &rgb.set, nullptr), 0);
  EXPECT_EQ(whole(colour.path), whole(image_file("written_u16_rgb.tif")));
}

}  // namespace
