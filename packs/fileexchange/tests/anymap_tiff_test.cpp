// PGM, PPM and TIFF pictures read through the numeric library's readers, bound by name.
#include "../src/picture_opener.h"
#include "fileexchange_fixture.h"
#include "testsupport/fake_engine.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class LibraryPictures : public FileExchange {
 protected:
  using Reader = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  Anyval* read(Reader f, const char* name) { return f(&ctx_, s(name), cwd()); }
  std::vector<double> rows(Reader f, const char* name) {
    Anyval* v = read(f, name);
    const aMatrix* m = as_matrix(v);
    EXPECT_NE(m, nullptr) << error_of(v);
    return m ? rows_of(m) : std::vector<double>{};
  }
};

// The Pillow pictures' pixels, row by row, and Pillow's grey conversion of them.
const std::vector<double> RED = {255, 0, 0, 255, 0, 128, 255, 10, 1, 200, 0, 255};
const std::vector<double> GREEN = {0, 255, 0, 255, 0, 128, 128, 20, 2, 100, 255, 0};
const std::vector<double> BLUE = {0, 0, 255, 255, 0, 128, 128, 30, 3, 50, 255, 255};
const std::vector<double> GREY = {76, 150, 29, 255, 0, 128, 166, 18, 2, 124, 179, 105};

TEST_F(LibraryPictures, BoundByName) { EXPECT_TRUE(numlib_picture_readers_bound()); }

TEST_F(LibraryPictures, ColourFilesGiveTheirPlanesAndTheirGrey) {
  for (const char* f : {"pil_rgb_4x3.ppm", "pil_rgb_4x3.tif"}) {
    SCOPED_TRACE(f);
    copy_fixture(f);
    EXPECT_EQ(rows(READ_RED_entry, f), RED);
    EXPECT_EQ(rows(READ_GREEN_entry, f), GREEN);
    EXPECT_EQ(rows(READ_BLUE_entry, f), BLUE);
    EXPECT_EQ(rows(READ_IMAGE_entry, f), GREY);
    const aMatrix* rgb = as_matrix(read(READRGB_entry, f));
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->rows(), 3);
    EXPECT_EQ(rgb->cols(), 12);
  }
}

TEST_F(LibraryPictures, GreyFiles) {
  copy_fixture("pil_grey_4x3.pgm");
  copy_fixture("pil_grey_4x3.tif");
  EXPECT_EQ(rows(READ_IMAGE_entry, "pil_grey_4x3.pgm"), GREY);
  EXPECT_EQ(rows(READ_IMAGE_entry, "pil_grey_4x3.tif"), GREY);
  // A grey PGM sample goes into all three planes.
  std::vector<double> three;
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k)
      three.insert(three.end(), GREY.begin() + 4 * r, GREY.begin() + 4 * r + 4);
  EXPECT_EQ(rows(READRGB_entry, "pil_grey_4x3.pgm"), three);
  // A one-plane TIFF is a packed picture: its plane, at full width, into the red block only.
  EXPECT_EQ(rows(READRGB_entry, "pil_grey_4x3.tif"), GREY);
}

TEST_F(LibraryPictures, WideSamplesArriveUnchanged) {
  copy_fixture("pil_grey16_3x2.tif");
  EXPECT_EQ(rows(READ_IMAGE_entry, "pil_grey16_3x2.tif"),
            (std::vector<double>{0, 1000, 65535, 7, 300, 40000}));
  put("wide.pgm", "P2 3 1 1000\n1000 0 999\n");
  EXPECT_EQ(rows(READ_IMAGE_entry, "wide.pgm"), (std::vector<double>{1000, 0, 999}));
  put("wide.ppm", std::string("P6 1 1 65535\n\xff\xff\x80\x00\x00\x01", 19));
  EXPECT_EQ(rows(READRGB_entry, "wide.ppm"), (std::vector<double>{65535, 32768, 1}));
  // The grey of a wide colour pixel is limited to the sample range.
  EXPECT_EQ(rows(READ_IMAGE_entry, "wide.ppm"), (std::vector<double>{38830}));  // 0.299, 0.587, 0.114
}

TEST_F(LibraryPictures, ColourModelsScaleWideSamplesToEightBits) {
  // 32768 of 65535 is 128 on the 8-bit scale; its low 8 bits would be 0.
  put("half.pgm", std::string("P5 1 1 65535\n\x80\x00", 15));
  EXPECT_EQ(rows(READ_HLS_LIGHT_entry, "half.pgm"), (std::vector<double>{128}));
  EXPECT_EQ(rows(READ_HSV_VALUE_entry, "half.pgm"), (std::vector<double>{128}));
  put("byte.pgm", std::string("P5 1 1 255\n\x80", 12));
  EXPECT_EQ(rows(READ_HSV_VALUE_entry, "byte.pgm"), (std::vector<double>{128}));
}

TEST_F(LibraryPictures, PaletteTiffGivesTheColourMapsSixteenBitEntries) {
  copy_fixture("pil_palette_4x3.tif");
  std::vector<double> red;
  for (const double v : RED) red.push_back(v * 256);  // Pillow stores 8-bit colours times 256
  EXPECT_EQ(rows(READ_RED_entry, "pil_palette_4x3.tif"), red);
}

TEST_F(LibraryPictures, FilesTheReadersRefuseAreFileErrors) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"maximum value 0", "P5 1 1 0\n\x01"},
      {"P3 body too short", "P3 2 1 255\n1 2 3\n"},
      {"tiff header alone", "II*\0" + std::string(20, '\0')},
      {"big-endian tiff header alone", "MM\0*" + std::string(20, '\0')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put("bad.img", c.bytes);
    EXPECT_EQ(error_of(read(READ_IMAGE_entry, "bad.img")), (ErrorInfo{"file i/o error", 0, 0}));
  }
  copy_fixture("two_samples_3x4.tif");
  EXPECT_EQ(error_of(read(READ_IMAGE_entry, "two_samples_3x4.tif")), (ErrorInfo{"file i/o error", 0, 0}));
}

TEST_F(LibraryPictures, InterruptedReadIsAFileError) {
  struct Stop : ts::testing::FakeEngine {
    HRESULT ContinuingAction(int32_t) override { return 1; }
  } engine;
  XfnCallContext stopping{gc_, &engine};
  copy_fixture("pil_grey_4x3.pgm");
  EXPECT_EQ(error_of(READ_IMAGE_entry(&stopping, s("pil_grey_4x3.pgm"), cwd())).key, "file i/o error");
}

}  // namespace
}  // namespace fileexchange_test
