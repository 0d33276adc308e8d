// JPEG pictures (JFIF and Exif) through libjpeg, against what Pillow decodes from the same files.
#include <sstream>

#include "fileexchange_fixture.h"
#include "testsupport/fake_engine.h"

namespace fileexchange_test {
namespace {

using namespace fileexchange;

class Jpeg : public FileExchange {
 protected:
  void SetUp() override {
    FileExchange::SetUp();
    copy_fixture("pil_rgb_16x23.jpg");
    copy_fixture("pil_grey_16x23.jpg");
    std::istringstream lines(get_fixture("pil_jpeg_pixels.txt"));
    std::string line;
    std::getline(lines, line);
    std::istringstream rgb(line);
    for (double v; rgb >> v;) pillow_rgb_.push_back(v);
    std::getline(lines, line);
    std::istringstream grey(line);
    for (double v; grey >> v;) pillow_grey_.push_back(v);
  }
  std::vector<double> pillow_rgb_, pillow_grey_;
};

TEST_F(Jpeg, ColourAndGreyFilesReadAsPillowReadsThem) {
  const aMatrix* m = as_matrix(READRGB_entry(&ctx_, s("pil_rgb_16x23.jpg"), cwd()));
  ASSERT_NE(m, nullptr) << error_of(READRGB_entry(&ctx_, s("pil_rgb_16x23.jpg"), cwd()));
  ASSERT_EQ(m->rows(), 23);  // more than one batch of rows
  ASSERT_EQ(m->cols(), 48);
  ASSERT_EQ(pillow_rgb_.size(), 23u * 16 * 3);
  int differing = 0;
  for (int r = 0; r < 23; ++r)
    for (int c = 0; c < 16; ++c)
      for (int p = 0; p < 3; ++p)
        differing += ts::testing::real_at(m, r, p * 16 + c) != pillow_rgb_[(r * 16 + c) * 3 + p];
  EXPECT_EQ(differing, 0);
  const aMatrix* g = as_matrix(READ_IMAGE_entry(&ctx_, s("pil_grey_16x23.jpg"), cwd()));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(rows_of(g), pillow_grey_);
  // A grey file read in colour gives equal planes.
  const aMatrix* gc = as_matrix(READRGB_entry(&ctx_, s("pil_grey_16x23.jpg"), cwd()));
  ASSERT_NE(gc, nullptr);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(ts::testing::real_at(gc, 5, c), ts::testing::real_at(gc, 5, 32 + c));
  // Without an extension the jpg file is found.
  std::filesystem::rename(path("pil_grey_16x23.jpg"), path("g.jpg"));
  EXPECT_EQ(rows_of(as_matrix(READ_IMAGE_entry(&ctx_, s("g"), cwd()))), pillow_grey_);
}

TEST_F(Jpeg, AnExifFileReadsAsItsJfifTwin) {
  copy_fixture("exif_rgb_16x23.jpg");
  const aMatrix* exif = as_matrix(READRGB_entry(&ctx_, s("exif_rgb_16x23.jpg"), cwd()));
  ASSERT_NE(exif, nullptr) << error_of(READRGB_entry(&ctx_, s("exif_rgb_16x23.jpg"), cwd()));
  const aMatrix* jfif = as_matrix(READRGB_entry(&ctx_, s("pil_rgb_16x23.jpg"), cwd()));
  ASSERT_NE(jfif, nullptr);
  EXPECT_EQ(rows_of(exif), rows_of(jfif));
}

TEST_F(Jpeg, BrokenFilesAndInterrupts) {
  put("bad.jpg", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0\x01garbage follows", 25));
  EXPECT_EQ(error_of(READ_IMAGE_entry(&ctx_, s("bad.jpg"), cwd())), (ErrorInfo{"file i/o error", 0, 0}));
  struct Stop : ts::testing::FakeEngine {
    HRESULT ContinuingAction(int32_t) override { return 1; }
  } engine;
  XfnCallContext stopping{gc_, &engine};
  EXPECT_EQ(error_of(READ_HLS_entry(&stopping, s("pil_rgb_16x23.jpg"), cwd())).key, "file i/o error");
}

}  // namespace
}  // namespace fileexchange_test
