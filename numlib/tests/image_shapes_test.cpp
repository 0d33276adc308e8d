// Generated shapes, grey and binary morphology (against ndimage), thinning, moments (against
// scikit-image) and the shape feature table.
#include <cmath>
#include <functional>

#include "image_analysis_table.h"
#include "numlib/image_shapes.h"

namespace {

using namespace image_tests;

TEST(ImageShapes, DiskRowsFollowTheHalfChord) {
  Matrix out(21, 21, MUTIL_UINT8);
  ASSERT_EQ(imguniv_generate_disk(10, 10, 2.5, u8(1), u8(0), nullptr, &out.m), 0);
  const auto v = out.values<uint8_t>();
  for (int r = 0; r < 21; ++r) {
    const int h = r == 10 || r == 9 || r == 11 ? 2 : (r == 8 || r == 12 ? 1 : -1);
    for (int c = 0; c < 21; ++c)
      EXPECT_EQ(v[size_t(r * 21 + c)], h >= 0 && std::abs(c - 10) <= h ? 1 : 0) << r << "," << c;
  }
  // Clipped at the matrix edge: a disk around a corner keeps its quarter.
  Matrix d(4, 4, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_generate_disk(0, 0, 1.0, dbl(2), dbl(-1), nullptr, &d.m), 0);
  EXPECT_EQ(d.values<double>(), (std::vector<double>{2, 2, -1, -1, 2, -1, -1, -1, -1, -1, -1, -1,
                                                     -1, -1, -1, -1}));
  struct Case {
    int r, c;
    double radius;
    _univ_scalar a, b;
    _mutil_errcode want;
  };
  for (const Case& k : {Case{5, 5, 0.4, u8(1), u8(0), MUTIL_ERR_ILLEGAL_TYPE},
                        Case{5, 5, NAN, u8(1), u8(0), MUTIL_ERR_ILLEGAL_TYPE},
                        Case{5, 5, 2, u8(1), u8(1), MUTIL_ERR_ILLEGAL_VALUE},
                        Case{-100, 5, 3, u8(1), u8(0), MUTIL_ERR_ILLEGAL_SIZE},
                        Case{5, 5, 2, dbl(1), u8(0), MUTIL_ERR_ILLEGAL_TYPE}})
    EXPECT_EQ(imguniv_generate_disk(k.r, k.c, k.radius, k.a, k.b, nullptr, &out.m), k.want)
        << k.r << " " << k.radius;
  Matrix flt(4, 4, MUTIL_FLOAT);
  _univ_scalar f1{}, f0{};
  f1.type = f0.type = MUTIL_FLOAT;
  f1.value.flt = 1;
  EXPECT_EQ(imguniv_generate_disk(1, 1, 1, f1, f0, nullptr, &flt.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(ImageShapes, RectanglesAreClippedOrRefused) {
  Matrix out(3, 4, MUTIL_SINT32);
  ASSERT_EQ(imguniv_generate_rectangle(-1, 2, 3, 5, s32(-7), s32(4), nullptr, &out.m), 0);
  EXPECT_EQ(out.values<int32_t>(), (std::vector<int32_t>{4, 4, -7, -7, 4, 4, -7, -7, 4, 4, 4, 4}));
  EXPECT_EQ(imguniv_generate_rectangle(3, 0, 2, 2, s32(1), s32(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_generate_rectangle(0, -2, 2, 2, s32(1), s32(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_generate_rectangle(0, 0, 0, 2, s32(1), s32(0), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_generate_rectangle(0, 0, 1, 1, s32(1), s32(1), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_generate_rectangle(0, 0, 1, 1, s32(1), s32(0), nullptr, nullptr),
            MUTIL_ERR_NULL_POINTER);
}

TEST(ImageShapes, GreyMorphologyMatchesNdimage) {
  for_each_case("grey", [](Line& l) {
    const int dilate = l.integer(), border = l.integer(), R = l.integer(), C = l.integer();
    const int KR = l.integer(), KC = l.integer(), orow = l.integer(), ocol = l.integer();
    Matrix image(R, C, MUTIL_DOUBLE, l.doubles()), el(KR, KC, MUTIL_DOUBLE, l.doubles());
    const auto want = l.doubles();
    // Once in doubles, once in s32 (integer values), converted by the dispatcher.
    Matrix out(R, C, MUTIL_DOUBLE), si(R, C, MUTIL_SINT32);
    const auto f = dilate ? imguniv_grayscale_dilate : imguniv_grayscale_erode;
    ASSERT_EQ(f(&image.m, &el.m, orow, ocol, border, nullptr, &out.m), 0);
    EXPECT_EQ(out.values<double>(), want) << (dilate ? "dilate" : "erode") << " border " << border;
    Matrix image32(R, C, MUTIL_SINT32), el32(KR, KC, MUTIL_SINT32);
    for (int k = 0; k < R * C; ++k) image32.data<int32_t>()[k] = int32_t(image.data<double>()[k]);
    for (int k = 0; k < KR * KC; ++k) el32.data<int32_t>()[k] = int32_t(el.data<double>()[k]);
    ASSERT_EQ(f(&image32.m, &el32.m, orow, ocol, border, nullptr, &si.m), 0);
    for (int k = 0; k < R * C; ++k) ASSERT_EQ(si.data<int32_t>()[k], want[size_t(k)]);
  });
  for_each_case("grey_pair", [](Line& l) {
    const int close = l.integer(), border = l.integer(), R = l.integer(), C = l.integer();
    const int KR = l.integer(), KC = l.integer();
    Matrix image(R, C, MUTIL_DOUBLE, l.doubles()), el(KR, KC, MUTIL_DOUBLE, l.doubles());
    const auto want = l.doubles();
    Matrix out(R, C, MUTIL_DOUBLE);
    const auto f = close ? imguniv_grayscale_close : imguniv_grayscale_open;
    ASSERT_EQ(f(&image.m, &el.m, border, nullptr, &out.m), 0);
    EXPECT_EQ(out.values<double>(), want) << (close ? "close" : "open") << " border " << border;
  });
}

TEST(ImageShapes, IntegerGreyMorphologySaturates) {
  struct Case {
    int32_t type;
    double pixel, element;
    bool dilate;
    double want;
  };
  for (const Case& k : {Case{MUTIL_UINT8, 10, 20, false, 0}, Case{MUTIL_UINT8, 250, 10, true, 255},
                        Case{MUTIL_UINT16, 10, 20, false, 0},
                        Case{MUTIL_UINT16, 65530, 10, true, 65535},
                        Case{MUTIL_SINT32, -2147483000.0, 1000, false, -2147483648.0},
                        Case{MUTIL_SINT32, 2147483000.0, 1000, true, 2147483647.0},
                        Case{MUTIL_UINT8, 30, 20, false, 10}, Case{MUTIL_UINT8, 30, 20, true, 50}}) {
    Matrix image(1, 1, k.type), el(1, 1, k.type), out(1, 1, k.type);
    const _univ_scalar p = of_type(k.type, k.pixel), e = of_type(k.type, k.element);
    std::memcpy(image.m.data, &p.value, image.elem_size());
    std::memcpy(el.m.data, &e.value, el.elem_size());
    const auto f = k.dilate ? imguniv_grayscale_dilate : imguniv_grayscale_erode;
    ASSERT_EQ(f(&image.m, &el.m, 0, 0, 3, nullptr, &out.m), 0);
    _univ_scalar got{};
    std::memcpy(&got.value, out.m.data, out.elem_size());
    got.type = k.type;
    const double v = k.type == MUTIL_UINT8    ? got.value.u8
                     : k.type == MUTIL_UINT16 ? got.value.u16
                                              : got.value.s32;
    EXPECT_EQ(v, k.want) << "type " << k.type << " " << k.pixel << (k.dilate ? " + " : " - ")
                         << k.element;
  }
}

TEST(ImageShapes, GreyMorphologyRefusals) {
  Matrix image(3, 3, MUTIL_UINT8, std::vector<uint8_t>(9, 5)), el(1, 1, MUTIL_UINT8);
  Matrix out(3, 3, MUTIL_UINT8, std::vector<uint8_t>(9, 42)), dbl_image(3, 3, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_grayscale_erode(&image.m, &el.m, 0, 0, 1, nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_grayscale_dilate(&image.m, &el.m, 0, 0, 2, nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(out.values<uint8_t>(), std::vector<uint8_t>(9, 42)) << "untouched by a bad border";
  EXPECT_EQ(imguniv_grayscale_erode(&image.m, &el.m, 0, 0, 0, nullptr, &image.m),
            MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(imguniv_grayscale_erode(&dbl_image.m, &el.m, 0, 0, 0, nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  Matrix flt(3, 3, MUTIL_FLOAT), fout(3, 3, MUTIL_FLOAT);
  EXPECT_EQ(imguniv_grayscale_open(&flt.m, &el.m, 0, nullptr, &fout.m), MUTIL_ERR_ILLEGAL_TYPE);
  // A float image into a double output is converted.
  Matrix dout(3, 3, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_grayscale_erode(&flt.m, &el.m, 0, 0, 3, nullptr, &dout.m), 0);
  // Border 3 leaves a constant image unchanged under a flat element; border 0 darkens the edge.
  Matrix flat(3, 3, MUTIL_UINT8);
  ASSERT_EQ(imguniv_grayscale_erode(&image.m, &flat.m, 0, 0, 3, nullptr, &out.m), 0);
  Matrix el3(3, 3, MUTIL_UINT8);
  ASSERT_EQ(imguniv_grayscale_erode(&image.m, &el3.m, 1, 1, 3, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), std::vector<uint8_t>(9, 5));
  ASSERT_EQ(imguniv_grayscale_erode(&image.m, &el3.m, 1, 1, 0, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), (std::vector<uint8_t>{0, 0, 0, 0, 5, 0, 0, 0, 0}));
}

TEST(ImageShapes, BinaryMorphologyMatchesNdimage) {
  for_each_case("binary", [](Line& l) {
    const int dilate = l.integer(), R = l.integer(), C = l.integer();
    const int KR = l.integer(), KC = l.integer(), orow = l.integer(), ocol = l.integer();
    // Foreground 5, background 9 (the image's zeros read as a third value, 0).
    auto img = l.as<uint8_t>();
    for (auto& v : img) v = v ? 5 : 0;
    Matrix image(R, C, MUTIL_UINT8, img), mask(KR, KC, MUTIL_UINT8, l.as<uint8_t>());
    auto want = l.as<uint8_t>();
    for (auto& v : want) v = v ? 5 : 9;
    Matrix out(R, C, MUTIL_UINT8);
    const auto f = dilate ? imguniv_binary_dilate : imguniv_binary_erode;
    ASSERT_EQ(f(&image.m, &mask.m, orow, ocol, u8(5), u8(9), nullptr, &out.m), 0);
    EXPECT_EQ(out.values<uint8_t>(), want) << (dilate ? "dilate" : "erode");
  });
  for_each_case("binary_pair", [](Line& l) {
    const int close = l.integer(), R = l.integer(), C = l.integer();
    const int KR = l.integer(), KC = l.integer();
    std::vector<double> img = l.doubles();
    Matrix image(R, C, MUTIL_DOUBLE, img), mask(KR, KC, MUTIL_UINT8, l.as<uint8_t>());
    const auto want = l.doubles();
    Matrix out(R, C, MUTIL_DOUBLE);
    const auto f = close ? imguniv_binary_close : imguniv_binary_open;
    ASSERT_EQ(f(&image.m, &mask.m, dbl(1), dbl(0), nullptr, &out.m), 0);
    EXPECT_EQ(out.values<double>(), want) << (close ? "close" : "open");
  });
}

TEST(ImageShapes, BinaryMorphologyEdgeCasesAndRefusals) {
  Matrix image(4, 5, MUTIL_UINT16), mask(3, 3, MUTIL_UINT8, std::vector<uint8_t>(9, 1));
  for (int k = 0; k < 20; ++k) image.data<uint16_t>()[k] = 300;
  Matrix out(4, 5, MUTIL_UINT16);
  ASSERT_EQ(imguniv_binary_erode(&image.m, &mask.m, 1, 1, u16(300), u16(2), nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint16_t>(), (std::vector<uint16_t>{2, 2, 2, 2, 2, 2, 300, 300, 300, 2, 2,
                                                           300, 300, 300, 2, 2, 2, 2, 2, 2}));
  // An empty mask: erosion keeps everything, the dilation after it sets nothing.
  Matrix none(2, 2, MUTIL_UINT8);
  ASSERT_EQ(imguniv_binary_open(&image.m, &none.m, u16(300), u16(2), nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint16_t>(), std::vector<uint16_t>(20, 2));
  EXPECT_EQ(imguniv_binary_erode(&image.m, &mask.m, 1, 1, u16(3), u16(3), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_binary_erode(&image.m, &mask.m, 1, 1, u16(3), u16(2), nullptr, &image.m),
            MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(imguniv_binary_dilate(&image.m, &image.m, 1, 1, u16(3), u16(2), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_binary_dilate(&image.m, &mask.m, 1, 1, u8(3), u16(2), nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_binary_dilate(&image.m, nullptr, 1, 1, u16(3), u16(2), nullptr, &out.m),
            MUTIL_ERR_NULL_POINTER);
}

// Thins or skeletonises a drawing ('#' foreground) given as a u8 image with values 1 and 0.
std::vector<std::string> thin(const std::vector<std::string>& rows, bool skeleton) {
  const int R = int(rows.size()), C = int(rows[0].size());
  Matrix image(R, C, MUTIL_UINT8, picture(rows)), out(R, C, MUTIL_UINT8);
  const auto f = skeleton ? imguniv_binary_skeleton : imguniv_binary_thin;
  EXPECT_EQ(f(&image.m, u8(1), u8(0), nullptr, &out.m), 0);
  return drawing(out.values<uint8_t>(), C);
}

TEST(ImageShapes, ThinningAndSkeletonOfBlocks) {
  using Rows = std::vector<std::string>;
  const Rows square = {".....", ".###.", ".###.", ".###.", "....."};
  EXPECT_EQ(thin(square, false), (Rows{".....", ".....", "..#..", ".....", "....."}));
  EXPECT_EQ(thin(square, true), (Rows{".....", ".#.#.", "..#..", ".#.#.", "....."}));
  const Rows block = {".........", ".#######.", ".#######.", ".#######.", "........."};
  EXPECT_EQ(thin(block, false), (Rows{".........", ".........", "..#####..", ".........",
                                      "........."}));
  EXPECT_EQ(thin(block, true), (Rows{".........", ".#.....#.", "..#####..", ".#.....#.",
                                     "........."}));
  const Rows bar = {"........", ".######.", ".######.", "........"};
  EXPECT_EQ(thin(bar, false), (Rows{"........", "........", ".######.", "........"}));
  EXPECT_EQ(thin(bar, true), bar);
  const Rows dot = {"...", ".#.", "..."};
  EXPECT_EQ(thin(dot, false), dot);
  EXPECT_EQ(thin(dot, true), dot);
  // Objects touching the border are thinned from that side too.
  EXPECT_EQ(thin({"###", "###", "###"}, false), (Rows{"...", ".#.", "..."}));
}

TEST(ImageShapes, ThinningTypesAndRefusals) {
  // Doubles 1.0 and 0.0: the output holds only those two values.
  Matrix d(5, 5, MUTIL_DOUBLE), dout(5, 5, MUTIL_DOUBLE);
  for (int r = 1; r < 4; ++r)
    for (int c = 1; c < 4; ++c) d.data<double>()[r * 5 + c] = 1.0;
  d.data<double>()[0] = 0.5;
  ASSERT_EQ(imguniv_binary_thin(&d.m, dbl(1), dbl(0), nullptr, &dout.m), 0);
  std::vector<double> want(25, 0.0);
  want[12] = 1.0;
  EXPECT_EQ(dout.values<double>(), want);
  // No foreground anywhere: all background.
  ASSERT_EQ(imguniv_binary_skeleton(&d.m, dbl(7), dbl(3), nullptr, &dout.m), 0);
  EXPECT_EQ(dout.values<double>(), std::vector<double>(25, 3.0));
  // Types that cannot be written back are refused before the output is touched.
  for (int32_t type : {MUTIL_SINT16, MUTIL_UINT32, MUTIL_FLOAT, MUTIL_DCOMPLEX}) {
    Matrix image(3, 3, type), out(3, 3, type);
    std::memset(out.m.data, 0x5a, 9 * out.elem_size());
    const std::vector<uint8_t> before(static_cast<uint8_t*>(out.m.data),
                                      static_cast<uint8_t*>(out.m.data) + 9 * out.elem_size());
    _univ_scalar fg{}, bg{};
    fg.type = bg.type = type;
    fg.value.u8 = 1;
    EXPECT_EQ(imguniv_binary_thin(&image.m, fg, bg, nullptr, &out.m), MUTIL_ERR_ILLEGAL_TYPE)
        << type;
    EXPECT_EQ(imguniv_binary_skeleton(&image.m, fg, bg, nullptr, &out.m), MUTIL_ERR_ILLEGAL_TYPE)
        << type;
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(out.m.data),
                                   static_cast<uint8_t*>(out.m.data) + 9 * out.elem_size()),
              before)
        << type;
  }
  Matrix u(3, 3, MUTIL_UINT8), uo(3, 4, MUTIL_UINT8), uo3(3, 3, MUTIL_UINT8);
  EXPECT_EQ(imguniv_binary_thin(&u.m, u8(1), u8(0), nullptr, &uo.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_binary_thin(&u.m, u8(1), u8(1), nullptr, &uo3.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_binary_thin(&d.m, dbl(NAN), dbl(0), nullptr, &dout.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_binary_thin(&u.m, u16(1), u8(0), nullptr, &uo3.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(ImageShapes, MomentsAndInvariantsMatchScikitImage) {
  for_each_case("hu", [](Line& l) {
    const int R = l.integer(), C = l.integer();
    Matrix image(R, C, MUTIL_DOUBLE, l.doubles());
    const auto mu = l.doubles();
    const auto hu = l.doubles();
    for (int p = 0; p < 4; ++p) {
      for (int q = 0; p + q < 4; ++q) {
        double v = 0;
        ASSERT_EQ(imguniv_moment_central(&image.m, p, q, nullptr, &v), 0);
        const double want = mu[size_t(p * 4 + q)];
        EXPECT_NEAR(v, want, 1e-9 * (1 + std::fabs(want))) << "mu " << p << q;
      }
    }
    Matrix phi(7, 1, MUTIL_DOUBLE);
    ASSERT_EQ(imguniv_moment_invariant(&image.m, nullptr, &phi.m), 0);
    const auto got = phi.values<double>();
    for (size_t i = 0; i < 7; ++i)
      EXPECT_NEAR(got[i], hu[i], 1e-9 * (1e-6 + std::fabs(hu[i]))) << "phi" << i + 1;
  });
}

TEST(ImageShapes, MomentEdgeCases) {
  std::vector<double> px(50, 0.0);
  px[2 * 10 + 5] = 1;
  Matrix image(5, 10, MUTIL_DOUBLE, px);
  double v = -1;
  ASSERT_EQ(imguniv_moment(&image.m, 1, 0, nullptr, &v), 0);
  EXPECT_EQ(v, 2);
  ASSERT_EQ(imguniv_moment(&image.m, 0, 1, nullptr, &v), 0);
  EXPECT_EQ(v, 5);
  for (auto [p, q] : {std::pair{2, 0}, {1, 1}, {0, 2}}) {
    ASSERT_EQ(imguniv_moment_central(&image.m, p, q, nullptr, &v), 0);
    EXPECT_EQ(v, 0) << p << q;
  }
  Matrix zero(3, 3, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_moment_central(&zero.m, 1, 1, nullptr, &v), MUTIL_ERR_DIVIDE_BY_ZERO);
  Matrix balanced(1, 2, MUTIL_DOUBLE, std::vector<double>{1, -1});
  EXPECT_EQ(imguniv_moment_normalized(&balanced.m, 1, 0, nullptr, &v), MUTIL_ERR_DIVIDE_BY_ZERO);
  EXPECT_EQ(imguniv_moment_normalized(&balanced.m, 0, 0, nullptr, &v), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_moment(&image.m, -1, 0, nullptr, &v), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix u8(2, 2, MUTIL_UINT8), six(6, 1, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_moment(&u8.m, 0, 0, nullptr, &v), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_moment_invariant(&image.m, nullptr, &six.m), MUTIL_ERR_ILLEGAL_SIZE);
  // A negative mass: invariants of |mu00|, with phi3, phi4 and phi6 negated.
  std::vector<double> f = {1, 4, 2, 0, 3, 5, 1, 2, 7}, g;
  for (double x : f) g.push_back(-x);
  Matrix pos(3, 3, MUTIL_DOUBLE, f), neg(3, 3, MUTIL_DOUBLE, g), a(7, 1, MUTIL_DOUBLE),
      b(7, 1, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_moment_invariant(&pos.m, nullptr, &a.m), 0);
  ASSERT_EQ(imguniv_moment_invariant(&neg.m, nullptr, &b.m), 0);
  const double sign[7] = {-1, 1, -1, -1, 1, 1, 1};
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(b.data<double>()[i], sign[i] * a.data<double>()[i], 1e-12) << "phi" << i + 1;
}

struct Table {
  ~Table() { matuniv_free(&m); }
  double at(int row, int col) const { return static_cast<const double*>(m.data)[row * 51 + col]; }
  _univ_mat m{};
};

TEST(ImageShapes, FeatureTableOfLabelsAndWeights) {
  // A 3 x 3 block of label 1 in a 10 x 10 image of label 0.
  std::vector<double> px(100, 0.0);
  for (int r = 4; r < 7; ++r)
    for (int c = 2; c < 5; ++c) px[size_t(r * 10 + c)] = 1;
  Matrix image(10, 10, MUTIL_DOUBLE, px);
  Table t;
  ASSERT_EQ(imguniv_shape_features(&image.m, 0, nullptr, &t.m), 0);
  ASSERT_EQ(t.m.nrow, 2);
  ASSERT_EQ(t.m.ncol, 51);
  EXPECT_EQ(t.at(1, 6), 9);
  EXPECT_DOUBLE_EQ(t.at(1, 7), 0.09);
  EXPECT_EQ(t.at(1, 0), 3);
  EXPECT_EQ(t.at(1, 1), 5);
  EXPECT_EQ(t.at(1, 10), 2);
  EXPECT_EQ(t.at(1, 11), 4);
  EXPECT_EQ(t.at(1, 12), 4);
  EXPECT_EQ(t.at(1, 13), 6);
  EXPECT_DOUBLE_EQ(t.at(1, 2), t.at(1, 3));
  EXPECT_DOUBLE_EQ(t.at(1, 8), M_PI / 4);
  EXPECT_DOUBLE_EQ(t.at(1, 9), 1);
  EXPECT_NEAR(t.at(1, 34), 1, 1e-15);
  // The table's invariants equal those of the block as a 0/1 image.
  Matrix phi(7, 1, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_moment_invariant(&image.m, nullptr, &phi.m), 0);
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(t.at(1, 44 + i), phi.data<double>()[i], 1e-12) << i;

  // A horizontal line of five: orientation 0, I1 = 10, I2 = 0, so elongation -1.
  std::vector<double> line(40, 0.0);
  for (int c = 1; c < 6; ++c) line[size_t(2 * 8 + c)] = 1;
  Matrix li(5, 8, MUTIL_DOUBLE, line);
  Table lt;
  ASSERT_EQ(imguniv_shape_features(&li.m, 0, nullptr, &lt.m), 0);
  EXPECT_EQ(lt.at(1, 8), 0);
  EXPECT_DOUBLE_EQ(lt.at(1, 4), std::sqrt(10.0 / 5));
  EXPECT_EQ(lt.at(1, 5), 0);
  EXPECT_EQ(lt.at(1, 9), -1);
  EXPECT_EQ(lt.at(1, 29), 0);

  // Labels 0, 1 and 3: four rows; the absent label keeps zeros and the start values.
  Matrix three(2, 3, MUTIL_UINT8, std::vector<uint8_t>{0, 1, 3, 3, 0, 0});
  Table tt;
  ASSERT_EQ(imguniv_shape_features(&three.m, 0, nullptr, &tt.m), 0);
  ASSERT_EQ(tt.m.nrow, 4);
  EXPECT_EQ(tt.at(2, 6), 0);
  EXPECT_EQ(tt.at(2, 10), 3);
  EXPECT_EQ(tt.at(2, 11), 0);
  EXPECT_EQ(tt.at(2, 12), 2);
  EXPECT_EQ(tt.at(2, 13), 0);
  EXPECT_EQ(tt.at(3, 6), 2);

  // Weight mode: one row, the whole image as bounding box.
  Table wt;
  ASSERT_EQ(imguniv_shape_features(&three.m, 1, nullptr, &wt.m), 0);
  ASSERT_EQ(wt.m.nrow, 1);
  EXPECT_EQ(wt.at(0, 6), 7);
  EXPECT_EQ(wt.at(0, 10), 0);
  EXPECT_EQ(wt.at(0, 11), 2);
  EXPECT_EQ(wt.at(0, 12), 0);
  EXPECT_EQ(wt.at(0, 13), 1);
}

TEST(ImageShapes, FeatureTableRefusesBadLabelsBeforeAllocating) {
  Table t;
  Matrix nan(1, 3, MUTIL_DOUBLE, std::vector<double>{0, NAN, 2});
  EXPECT_EQ(imguniv_shape_features(&nan.m, 0, nullptr, &t.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(t.m.data, nullptr);
  for (double far : {1e12, 1e7, double(INFINITY)}) {
    Matrix wide(1, 2, MUTIL_DOUBLE, std::vector<double>{0, far});
    EXPECT_EQ(imguniv_shape_features(&wide.m, 0, nullptr, &t.m), MUTIL_ERR_ILLEGAL_SIZE) << far;
    EXPECT_EQ(t.m.data, nullptr);
  }
  Matrix cpx(1, 1, MUTIL_DCOMPLEX);
  EXPECT_EQ(imguniv_shape_features(&cpx.m, 0, nullptr, &t.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_shape_features(&cpx.m, 0, nullptr, nullptr), MUTIL_ERR_NULL_POINTER);
  // Interrupted: nothing is left allocated.
  StopContext stop;
  Matrix ok(4, 4, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_shape_features(&ok.m, 0, &stop.ctx, &t.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(t.m.data, nullptr);
}

TEST(ImageShapes, MorphologyAndThinningStopWhenAsked) {
  StopContext stop;
  XfnCallContext* ctx = &stop.ctx;
  Matrix image(6, 6, MUTIL_UINT8), el(3, 3, MUTIL_UINT8), out(6, 6, MUTIL_UINT8);
  const std::vector<std::pair<const char*, std::function<_mutil_errcode()>>> calls = {
      {"disk", [&] { return imguniv_generate_disk(2, 2, 1, u8(1), u8(0), ctx, &out.m); }},
      {"rectangle", [&] { return imguniv_generate_rectangle(0, 0, 2, 2, u8(1), u8(0), ctx, &out.m); }},
      {"grey", [&] { return imguniv_grayscale_erode(&image.m, &el.m, 0, 0, 0, ctx, &out.m); }},
      {"binary", [&] { return imguniv_binary_dilate(&image.m, &el.m, 0, 0, u8(1), u8(0), ctx, &out.m); }},
      {"thin", [&] { return imguniv_binary_thin(&image.m, u8(1), u8(0), ctx, &out.m); }},
  };
  for (const auto& [name, call] : calls) EXPECT_EQ(call(), MUTIL_ERR_INTERRUPT) << name;
}

}  // namespace
