// Rotation (against numpy.rot90 and the shear decomposition), scaling, warps, the Wiener filter
// (against scipy's local statistics), convex-hull images and colour planes.
#include <cmath>
#include <numeric>
#include <set>

#include "image_analysis_table.h"
#include "numlib/cast.h"
#include "numlib/image_geometry.h"
#include "numlib/matrix_set.h"

namespace {

using namespace image_tests;

struct Owned {
  ~Owned() { matuniv_free(&m); }
  template <class T>
  std::vector<T> values() const {
    const T* d = static_cast<const T*>(m.data);
    return std::vector<T>(d, d + m.nelem);
  }
  _univ_mat m{};
};

constexpr const char* TABLE = "geometry_references.txt";

TEST(ImageRotation, QuarterTurnsMatchRot90) {
  for_each_case("rot90", [](Line& line) {
    const int angle = line.integer(), R = line.integer(), C = line.integer();
    const auto image = line.as<int32_t>();
    const int RO = line.integer(), CO = line.integer();
    const auto want = line.as<int32_t>();
    Matrix in(R, C, MUTIL_SINT32, image);
    for (uint8_t interpolate : {0, 1}) {
      Owned out;
      ASSERT_EQ(imguniv_rotate(&in.m, angle, interpolate, nullptr, &out.m), 0) << angle;
      ASSERT_EQ(out.m.nrow, RO) << angle;
      ASSERT_EQ(out.m.ncol, CO) << angle;
      EXPECT_EQ(out.m.type, MUTIL_SINT32);
      EXPECT_EQ(out.values<int32_t>(), want) << angle;
    }
  }, TABLE);
  // A float image turns by quarter turns without interpolation; other angles need it.
  Matrix flt(2, 3, MUTIL_FLOAT, std::vector<float>{1, 2, 3, 4, 5, 6});
  Owned turned;
  ASSERT_EQ(imguniv_rotate(&flt.m, 90, 0, nullptr, &turned.m), 0);
  EXPECT_EQ(turned.values<float>(), (std::vector<float>{4, 1, 5, 2, 6, 3}));
  Owned refused;
  EXPECT_EQ(imguniv_rotate(&flt.m, 30, 0, nullptr, &refused.m), MUTIL_ERR_ILLEGAL_TYPE);
  Owned smooth;
  EXPECT_EQ(imguniv_rotate(&flt.m, 30, 1, nullptr, &smooth.m), 0);
  EXPECT_EQ(smooth.m.type, MUTIL_FLOAT);
  Matrix cpx(2, 2, MUTIL_DCOMPLEX);
  EXPECT_EQ(imguniv_rotate(&cpx.m, 30, 1, nullptr, &refused.m), MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_rotate(&flt.m, 1e9, 0, nullptr, &refused.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_rotate(&flt.m, 10, 0, nullptr, nullptr), MUTIL_ERR_NULL_POINTER);
}

double sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

TEST(ImageRotation, ShearsMovePixelsWithoutMakingNew) {
  std::vector<double> v(9 * 13);
  for (size_t k = 0; k < v.size(); ++k) v[k] = double((k * 37) % 101 + 1);
  Matrix image(9, 13, MUTIL_DOUBLE, v);
  for (double angle : {10.0, 30.0, 45.0, -20.0, -45.0, 46.0, 100.0, -170.0}) {
    for (uint8_t interpolate : {0, 1}) {
      Owned out;
      ASSERT_EQ(imguniv_rotate(&image.m, angle, interpolate, nullptr, &out.m), 0) << angle;
      // The bounding box of the turned image.
      const double a = std::fabs(std::fmod(angle, 90.0)) * 3.14159265358979 / 180;
      const bool quarter = std::fabs(std::remainder(angle, 180.0)) > 45;
      const double rows = quarter ? 13 : 9, cols = quarter ? 9 : 13;
      const double s = std::min(a, 3.14159265358979 / 2 - a);
      EXPECT_NEAR(out.m.nrow, rows * std::cos(s) + cols * std::sin(s), 3) << angle;
      // Shears move (or, interpolating, split) pixels along lines and make nothing; the
      // interpolating walks leave parts of the outline's pixels off the canvas.
      EXPECT_LE(sum(out.values<double>()), sum(v) + 1e-6) << angle;
      EXPECT_GE(sum(out.values<double>()), (interpolate ? 0.9 : 0.97) * sum(v)) << angle;
      if (interpolate) continue;
      std::multiset<double> left(v.begin(), v.end());
      int zeros = 0;
      for (double x : out.values<double>()) {
        if (x == 0) {
          ++zeros;
          continue;
        }
        auto it = left.find(x);
        ASSERT_NE(it, left.end()) << angle << ": " << x << " made up";
        left.erase(it);
      }
      EXPECT_LE(left.size(), 3u) << angle;
    }
  }
  // 46 degrees is a quarter turn and then -44.
  Owned direct, quarter, then;
  ASSERT_EQ(imguniv_rotate(&image.m, 46, 0, nullptr, &direct.m), 0);
  ASSERT_EQ(imguniv_rotate(&image.m, 90, 0, nullptr, &quarter.m), 0);
  ASSERT_EQ(imguniv_rotate(&quarter.m, -44, 0, nullptr, &then.m), 0);
  EXPECT_EQ(direct.m.nrow, then.m.nrow);
  EXPECT_EQ(direct.values<double>(), then.values<double>());
  // A u8 image through the double path: values stay within the type's range.
  Matrix bytes(4, 4, MUTIL_UINT8, std::vector<uint8_t>(16, 255));
  Owned b;
  ASSERT_EQ(imguniv_rotate(&bytes.m, 20, 1, nullptr, &b.m), 0);
  EXPECT_EQ(b.m.type, MUTIL_UINT8);
  const auto bv = b.values<uint8_t>();
  EXPECT_EQ(*std::max_element(bv.begin(), bv.end()), 255);
}

TEST(ImageScaling, NearestAndAreaAverage) {
  Matrix image(3, 2, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4, 5, 6});
  for (uint8_t average : {0, 1}) {
    Owned same;
    ASSERT_EQ(imguniv_scale(&image.m, 1, 1, average, nullptr, &same.m), 0);
    EXPECT_EQ(same.values<double>(), image.values<double>());
  }
  Owned half;
  ASSERT_EQ(imguniv_scale(&image.m, 0.5, 1, 1, nullptr, &half.m), 0);
  // Row 0 averages source rows 0 and 1; row 1 is half of row 2 (its footprint leaves the image).
  EXPECT_EQ(half.values<double>(), (std::vector<double>{2, 3, 2.5, 3}));
  Owned nearest;
  ASSERT_EQ(imguniv_scale(&image.m, 0.5, 1, 0, nullptr, &nearest.m), 0);
  EXPECT_EQ(nearest.values<double>(), (std::vector<double>{3, 4, 5, 6}));
  Owned twice;
  ASSERT_EQ(imguniv_scale(&image.m, 1, 2, 0, nullptr, &twice.m), 0);
  EXPECT_EQ(twice.values<double>(),
            (std::vector<double>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
  // u8 averages are rounded and clamped.
  // Columns of 1.5 source pixels: 2/3 rounds up to 1, 2/3 + 170 to 171.
  Matrix bytes(1, 3, MUTIL_UINT8, std::vector<uint8_t>{0, 2, 255});
  Owned b;
  ASSERT_EQ(imguniv_scale(&bytes.m, 1, 2.0 / 3, 1, nullptr, &b.m), 0);
  EXPECT_EQ(b.values<uint8_t>(), (std::vector<uint8_t>{1, 171}));
  Owned bad;
  EXPECT_EQ(imguniv_scale(&image.m, 0, 1, 0, nullptr, &bad.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_scale(&image.m, 1, std::nan(""), 0, nullptr, &bad.m), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imguniv_scale(&image.m, 1e10, 1, 0, nullptr, &bad.m), MUTIL_ERR_ILLEGAL_SIZE);
  // Tiny factors: one output pixel, the nearest reading the last source pixel, the average
  // spread so thin that it underflows.
  for (uint8_t average : {0, 1}) {
    Owned tiny;
    ASSERT_EQ(imguniv_scale(&image.m, 1e-300, 1e-300, average, nullptr, &tiny.m), 0);
    EXPECT_EQ(tiny.values<double>(), (std::vector<double>{average ? 0.0 : 6.0}));
  }
  Matrix flt(2, 2, MUTIL_FLOAT);
  EXPECT_EQ(imguniv_scale(&flt.m, 2, 2, 0, nullptr, &bad.m), MUTIL_ERR_ILLEGAL_TYPE);
  StopContext stop;
  EXPECT_EQ(imguniv_scale(&image.m, 2, 2, 1, &stop.ctx, &bad.m), MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(bad.m.data, nullptr);
}

TEST(ImageWarp, ParametersAndTiePoints) {
  Matrix image(3, 3, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9});
  Matrix out(3, 3, MUTIL_DOUBLE);
  Matrix identity(4, 2, MUTIL_DOUBLE, std::vector<double>{1, 0, 0, 1, 0, 0, 0, 0});
  ASSERT_EQ(imguniv_warp_parameter(&image.m, &identity.m, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<double>(), image.values<double>());
  Matrix down(4, 2, MUTIL_DOUBLE, std::vector<double>{1, 0, 0, 1, 0, 0, 0.5, 0});
  ASSERT_EQ(imguniv_warp_parameter(&image.m, &down.m, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<double>(), (std::vector<double>{2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 3.5, 4, 4.5}));
  // Corners tied to themselves: the identity.
  Matrix ties(8, 2, MUTIL_DOUBLE,
              std::vector<double>{0, 0, 0, 2, 2, 0, 2, 2, 0, 0, 0, 2, 2, 0, 2, 2});
  ASSERT_EQ(imguniv_warp_tiepoint(&image.m, &ties.m, nullptr, &out.m), 0);
  for (size_t k = 0; k < 9; ++k) EXPECT_NEAR(out.values<double>()[k], double(k + 1), 1e-12);
  // Tied to the mirrored corners: a left-right flip.
  Matrix mirror(8, 2, MUTIL_DOUBLE,
                std::vector<double>{0, 0, 0, 2, 2, 0, 2, 2, 0, 2, 0, 0, 2, 2, 2, 0});
  ASSERT_EQ(imguniv_warp_tiepoint(&image.m, &mirror.m, nullptr, &out.m), 0);
  const std::vector<double> flipped{3, 2, 1, 6, 5, 4, 9, 8, 7};
  for (size_t k = 0; k < 9; ++k) EXPECT_NEAR(out.values<double>()[k], flipped[k], 1e-12);
  Matrix short_ties(4, 2, MUTIL_DOUBLE);
  EXPECT_EQ(imguniv_warp_tiepoint(&image.m, &short_ties.m, nullptr, &out.m),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_warp_parameter(&image.m, &identity.m, nullptr, &image.m),
            MUTIL_ERR_ILLEGAL_ADDRESS);
  Matrix flt(4, 2, MUTIL_FLOAT);
  EXPECT_EQ(imguniv_warp_parameter(&image.m, &flt.m, nullptr, &out.m), MUTIL_ERR_ILLEGAL_TYPE);
  StopContext stop;
  EXPECT_EQ(imguniv_warp_parameter(&image.m, &identity.m, &stop.ctx, &out.m),
            MUTIL_ERR_INTERRUPT);
}

TEST(ImageWiener, MatchesScipyLocalStatistics) {
  for_each_case("wiener", [](Line& line) {
    const int wr = line.integer(), wc = line.integer(), R = line.integer(), C = line.integer();
    Matrix in(R, C, MUTIL_DOUBLE, line.doubles());
    const auto want = line.doubles();
    Matrix out(R, C, MUTIL_DOUBLE);
    ASSERT_EQ(imguniv_filter_wiener(&in.m, wr, wc, 0, nullptr, &out.m), 0);
    const auto got = out.values<double>();
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-8) << wr << "x" << wc;
  }, TABLE);
  Matrix flat(4, 4, MUTIL_DOUBLE, std::vector<double>(16, 3.0));
  Matrix out(4, 4, MUTIL_DOUBLE);
  ASSERT_EQ(imguniv_filter_wiener(&flat.m, 3, 3, 3, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<double>(), flat.values<double>());
  EXPECT_EQ(imguniv_filter_wiener(&flat.m, 2, 3, 3, nullptr, &out.m), MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_filter_wiener(&flat.m, 3, 3, 3, nullptr, &flat.m), MUTIL_ERR_ILLEGAL_ADDRESS);
  EXPECT_EQ(imguniv_filter_wiener(&flat.m, 3, 3, 1, nullptr, &out.m), MUTIL_ERR_ILLEGAL_VALUE);
  Matrix u8(4, 4, MUTIL_UINT8);
  EXPECT_EQ(imguniv_filter_wiener(&u8.m, 3, 3, 3, nullptr, &out.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(ImageConvexHull, FillsTheHullOfAValue) {
  struct Case {
    std::vector<std::string> in, want;
  };
  const Case cases[] = {
      {{"..#..", ".....", "#...#", ".....", "..#.."},
       {"..#..", ".###.", "#####", ".###.", "..#.."}},
      {{"#...", "...#"}, {"###.", ".###"}},
      {{"......", ".#..#.", "......", ".#.#..", "......"},
       {"......", ".####.", ".####.", ".###..", "......"}},
  };
  for (const Case& k : cases) {
    const int R = int(k.in.size()), C = int(k.in[0].size());
    for (int type : {MUTIL_UINT8, MUTIL_UINT16, MUTIL_DOUBLE}) {
      std::vector<double> values;
      for (uint8_t v : picture(k.in)) values.push_back(v ? 7 : 2);
      Matrix dbl_in(R, C, MUTIL_DOUBLE, values);
      Matrix in(R, C, type);
      ASSERT_EQ(matuniv_cast(&dbl_in.m, 0, nullptr, &in.m), 0);
      Matrix out(R, C, type);
      ASSERT_EQ(imguniv_convex_hull(&in.m, of_type(type, 7), nullptr, &out.m), 0);
      Matrix back(R, C, MUTIL_UINT8);
      ASSERT_EQ(matuniv_cast(&out.m, 0, nullptr, &back.m), 0);
      EXPECT_EQ(drawing(back.values<uint8_t>(), C), k.want) << type;
    }
  }
  // No pixel of the value: the output is left as it was.
  Matrix in(2, 2, MUTIL_UINT8, std::vector<uint8_t>{1, 1, 1, 1});
  Matrix out(2, 2, MUTIL_UINT8, std::vector<uint8_t>{9, 9, 9, 9});
  ASSERT_EQ(imguniv_convex_hull(&in.m, u8(3), nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), (std::vector<uint8_t>{9, 9, 9, 9}));
  Matrix s(2, 2, MUTIL_SINT32, std::vector<int32_t>{1, 0, 0, 0});
  Matrix so(2, 2, MUTIL_SINT32);
  EXPECT_EQ(imguniv_convex_hull(&s.m, s32(1), nullptr, &so.m), MUTIL_ERR_ILLEGAL_TYPE);
  ASSERT_EQ(imgs32_convex_hull(reinterpret_cast<_s32_mat*>(&s.m), 1, nullptr,
                               reinterpret_cast<_s32_mat*>(&so.m)),
            0);
  EXPECT_EQ(so.values<int32_t>(), (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(imguniv_convex_hull(&in.m, u16(1), nullptr, &out.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix wide(2, 3, MUTIL_UINT8);
  EXPECT_EQ(imguniv_convex_hull(&in.m, u8(1), nullptr, &wide.m), MUTIL_ERR_ILLEGAL_SIZE);
  StopContext stop;
  EXPECT_EQ(imguniv_convex_hull(&in.m, u8(1), &stop.ctx, &out.m), MUTIL_ERR_INTERRUPT);
}

struct Planes {
  Planes(int32_t rows, int32_t cols, int32_t type) {
    const int32_t dims[1] = {3};
    EXPECT_EQ(matset_malloc(&set, 1, dims), 0);
    EXPECT_EQ(matset_malloc_matrices(&set, rows, cols, type), 0);
  }
  ~Planes() {
    matset_free_matrices(&set);
    matset_free(&set);
  }
  template <class T>
  void fill(int plane, const std::vector<T>& v) {
    std::copy(v.begin(), v.end(), static_cast<T*>(set.mats[plane].data));
  }
  template <class T>
  std::vector<T> plane(int k) const {
    const T* d = static_cast<const T*>(set.mats[k].data);
    return std::vector<T>(d, d + set.mats[k].nelem);
  }
  _mat_set set{};
};

TEST(ImageColour, LuminanceRoundsAndSaturates) {
  Planes rgb(1, 4, MUTIL_UINT8);
  rgb.fill<uint8_t>(0, {255, 1, 0, 100});
  rgb.fill<uint8_t>(1, {255, 1, 0, 50});
  rgb.fill<uint8_t>(2, {255, 1, 255, 0});
  Matrix out(1, 4, MUTIL_UINT8);
  ASSERT_EQ(imgset_color_to_grayscale(&rgb.set, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<uint8_t>(), (std::vector<uint8_t>{255, 1, 29, 59}));
  Planes d(1, 1, MUTIL_DOUBLE);
  d.fill<double>(0, {10});
  d.fill<double>(1, {20});
  d.fill<double>(2, {30});
  Matrix dout(1, 1, MUTIL_DOUBLE);
  ASSERT_EQ(imgset_color_to_grayscale(&d.set, nullptr, &dout.m), 0);
  EXPECT_NEAR(dout.values<double>()[0], 2.99 + 11.74 + 3.42, 1e-12);
  Matrix wrong(1, 4, MUTIL_UINT16);
  EXPECT_EQ(imgset_color_to_grayscale(&rgb.set, nullptr, &wrong.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix shape(2, 2, MUTIL_UINT8);
  EXPECT_EQ(imgset_color_to_grayscale(&rgb.set, nullptr, &shape.m), MUTIL_ERR_ILLEGAL_SIZE);
  Planes s(1, 1, MUTIL_SINT16);
  Matrix sout(1, 1, MUTIL_SINT16);
  EXPECT_EQ(imgset_color_to_grayscale(&s.set, nullptr, &sout.m), MUTIL_ERR_ILLEGAL_TYPE);
}

TEST(ImageColour, PaletteExpansion) {
  Matrix palette(3, 3, MUTIL_UINT8, std::vector<uint8_t>{10, 11, 12, 20, 21, 22, 30, 31, 32});
  Matrix indexed(2, 2, MUTIL_UINT16, std::vector<uint16_t>{2, 0, 1, 2});
  Planes rgb(2, 2, MUTIL_UINT8);
  ASSERT_EQ(imgset_color_from_palette(&indexed.m, &palette.m, nullptr, &rgb.set), 0);
  EXPECT_EQ(rgb.plane<uint8_t>(0), (std::vector<uint8_t>{30, 10, 20, 30}));
  EXPECT_EQ(rgb.plane<uint8_t>(1), (std::vector<uint8_t>{31, 11, 21, 31}));
  EXPECT_EQ(rgb.plane<uint8_t>(2), (std::vector<uint8_t>{32, 12, 22, 32}));
  // An index equal to the palette's size: refused, planes unwritten.
  Matrix beyond(2, 2, MUTIL_UINT16, std::vector<uint16_t>{0, 3, 0, 0});
  Planes fresh(2, 2, MUTIL_UINT8);
  for (int k = 0; k < 3; ++k) fresh.fill<uint8_t>(k, std::vector<uint8_t>(4, 0));
  EXPECT_EQ(imgset_color_from_palette(&beyond.m, &palette.m, nullptr, &fresh.set),
            MUTIL_ERR_ILLEGAL_SIZE);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(fresh.plane<uint8_t>(k), (std::vector<uint8_t>(4, 0)));
  Matrix signed_index(2, 2, MUTIL_SINT32);
  EXPECT_EQ(imgset_color_from_palette(&signed_index.m, &palette.m, nullptr, &rgb.set),
            MUTIL_ERR_ILLEGAL_TYPE);
  Matrix wide(3, 4, MUTIL_UINT8);
  EXPECT_EQ(imgset_color_from_palette(&indexed.m, &wide.m, nullptr, &rgb.set),
            MUTIL_ERR_ILLEGAL_SIZE);
  Matrix dpal(3, 3, MUTIL_DOUBLE);
  EXPECT_EQ(imgset_color_from_palette(&indexed.m, &dpal.m, nullptr, &rgb.set),
            MUTIL_ERR_ILLEGAL_TYPE);
}

}  // namespace
