// Matrices into pictures: bytes, sizes, failures and interruption.
#include <gtest/gtest.h>

#include "imageviewer/image_view.h"
#include "view_fixture.h"

namespace imageviewer_test {
namespace {

using namespace imageviewer;

TEST(ByteConversion, RoundsHalfUpAndWrapsModulo256) {
  const struct {
    double x;
    int byte;
  } cases[] = {{255.4, 255}, {255.5, 0}, {256, 0}, {300, 44}, {-1, 255}, {-0.4, 0}, {-0.5, 0}, {-0.6, 255}, {1e300, 0}};
  for (const auto& c : cases) EXPECT_EQ(to_byte(c.x), c.byte) << c.x;
}

TEST(Luminance, WeightsTheThreeBytes) {
  EXPECT_EQ(luminance(255, 0, 0), 76);
  EXPECT_EQ(luminance(255, 255, 255), 255);
  EXPECT_EQ(luminance(0, 0, 255), 29);
}

TEST(ConvertOne, GreyscaleMatrixBecomesAnEightBitPictureOfItsShape) {
  RecordingHost host;
  ImageView view(&host);
  view.state().color_data_type = kModelGrey;
  const Matrix m(2, 3, {1, 2, 300, 4, 5, 255.5});
  view.convert_one(m.ref());
  const Picture& pic = view.main();
  ASSERT_EQ(pic.depth(), 8);
  EXPECT_EQ(pic.width(), 3);
  EXPECT_EQ(pic.height(), 2);
  EXPECT_EQ(pic.index(2, 0), 44);
  EXPECT_EQ(pic.index(2, 1), 0);
  EXPECT_EQ(pic.colour(1, 1), rgb(5, 5, 5));
  // Rows are stored bottom-up: the top row is the last stored row.
  EXPECT_EQ(pic.bits()[pic.stride() + 2], 44);
  EXPECT_EQ(host.width, 3);
  EXPECT_EQ(host.height, 2);
}

TEST(ConvertOne, ComplexMatrixConvertsItsRealParts) {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  const Matrix m(1, 2, {7, 8});
  const std::vector<double> im{100, 200};
  MatrixRef ref = m.ref();
  ref.im = im.data();
  view.convert_one(ref);
  EXPECT_EQ(view.main().index(0, 0), 7);
  EXPECT_EQ(view.main().index(1, 0), 8);
}

TEST(ConvertOne, PackedColourPlanesAreColumnBlocks) {
  ImageView view;
  const Matrix m(1, 6, {10, 11, 20, 21, 30, 31});
  view.convert_one(m.ref());
  ASSERT_EQ(view.main().depth(), 24);
  EXPECT_EQ(view.main().width(), 2);
  EXPECT_EQ(view.main().colour(0, 0), rgb(10, 20, 30));
  EXPECT_EQ(view.main().colour(1, 0), rgb(11, 21, 31));
}

TEST(ConvertOne, Failures) {
  ImageView view;
  const Matrix seven = ramp(2, 7);
  try {
    view.convert_one(seven.ref());
    FAIL();
  } catch (const ViewError& e) {
    EXPECT_STREQ(e.what(), "ImageviewColumnsNotTriple");
    EXPECT_EQ(e.argument(), 33325);
  }
  MatrixRef nested = ramp(2, 3).ref();
  const Matrix keep = ramp(2, 3);
  nested = keep.ref();
  nested.nested = true;
  try {
    view.convert_one(nested);
    FAIL();
  } catch (const ViewError& e) {
    EXPECT_STREQ(e.what(), "may not be nested");
    EXPECT_EQ(e.argument(), 1);
  }
}

TEST(ConvertThree, SizeMismatchNamesTheOddArgument) {
  const struct {
    int r1, r2, r3, argument;
  } cases[] = {{2, 2, 3, 3}, {2, 3, 3, 1}, {2, 3, 2, 2}};
  for (const auto& c : cases) {
    ImageView view;
    const Matrix a = ramp(c.r1, 2), b = ramp(c.r2, 2), d = ramp(c.r3, 2);
    try {
      view.convert_three(a.ref(), b.ref(), d.ref());
      ADD_FAILURE() << "no failure";
    } catch (const ViewError& e) {
      EXPECT_STREQ(e.what(), "array size mismatch");
      EXPECT_EQ(e.argument(), c.argument) << c.r1 << c.r2 << c.r3;
    }
  }
  ImageView view;
  const Matrix a = ramp(2, 2), b = ramp(3, 3), d = ramp(4, 4);
  try {
    view.convert_three(a.ref(), b.ref(), d.ref());
  } catch (const ViewError& e) {
    EXPECT_EQ(e.argument(), 0);
  }
}

TEST(ConvertThree, GreyscalePlanesGiveTheLuminance) {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  const Matrix r(1, 1, {255}), g(1, 1, {0}), b(1, 1, {0});
  view.convert_three(r.ref(), g.ref(), b.ref());
  ASSERT_EQ(view.main().depth(), 8);
  EXPECT_EQ(view.main().index(0, 0), 76);
  EXPECT_EQ(view.display_copy(), nullptr);
}

TEST(Interruption, StopsAfterTheColumnAndNamesTheMessage) {
  for (int32_t model : {kModelGrey, kModelRGB}) {
    RecordingHost host;
    host.interrupt_after = 2;
    ImageView view(&host);
    view.state().color_data_type = model;
    const Matrix m = ramp(3, model == kModelGrey ? 4 : 12, 10);
    try {
      view.convert_one(m.ref());
      ADD_FAILURE() << "not interrupted";
    } catch (const ViewError& e) {
      EXPECT_STREQ(e.what(), model == kModelGrey ? "ImageviewInterrupted" : "interrupted");
      EXPECT_EQ(e.argument(), 0);
    }
    // Two columns were converted; the third was not started.
    EXPECT_EQ(host.polls, 3);
    EXPECT_NE(view.main().colour(1, 2), view.main().colour(2, 2)) << model;
  }
}

TEST(Transpose, ConversionStoresThePictureTransposed) {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  view.state().transpose = true;
  const Matrix m(2, 3, {1, 2, 3, 4, 5, 6});
  view.convert_one(m.ref());
  EXPECT_EQ(view.main().width(), 2);
  EXPECT_EQ(view.main().height(), 3);
  EXPECT_EQ(view.main().index(1, 2), 6);
  EXPECT_EQ(view.main().index(1, 0), 4);
}

TEST(Histogram, BinsBytesAndIsDroppedWhenThePictureChanges) {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  const Matrix m(1, 4, {0, 255, 128, 128});
  view.convert_one(m.ref());
  const std::vector<uint32_t>& h = view.main().histogram(256);
  EXPECT_EQ(h[0], 1u);
  EXPECT_EQ(h[128], 2u);
  EXPECT_EQ(h[255], 1u);
  const std::vector<uint32_t>& two = view.main().histogram(2);
  EXPECT_EQ(two, (std::vector<uint32_t>{1, 3}));
  const Matrix other(1, 1, {5});
  view.convert_one(other.ref());
  EXPECT_EQ(view.main().histogram(2), (std::vector<uint32_t>{1, 0}));
}

}  // namespace
}  // namespace imageviewer_test
