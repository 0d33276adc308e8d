// Region growing on hand-made images whose regions, costs and boundaries are known.
#include <cmath>
#include <sstream>

#include "image_analysis_table.h"
#include "numlib/image_regions.h"
#include "numlib/matrix_set.h"

namespace {

using namespace image_tests;

struct Grown {
  _mutil_errcode code = 0;
  std::vector<int32_t> labels;
  std::vector<uint8_t> boundaries;
  std::vector<double> approximation, coefficients;
  int32_t regions = 0;
  double scale = -1;
};

Grown grow(const std::vector<double>& px, int R, int C, int degree, int block, int target,
           double scale, uint8_t basis = 0) {
  Matrix image(R, C, MUTIL_DOUBLE, px), approx(R, C, MUTIL_DOUBLE), bmap(R, C, MUTIL_UINT8),
      labels(R, C, MUTIL_SINT32);
  _univ_mat coef{};
  Grown g;
  g.code = imguniv_region_grow_klm(&image.m, degree, basis, block, block, target, scale, nullptr,
                                   &approx.m, &bmap.m, &labels.m, &coef, &g.regions, &g.scale);
  if (g.code) return g;
  g.labels = labels.values<int32_t>();
  g.boundaries = bmap.values<uint8_t>();
  g.approximation = approx.values<double>();
  const auto* c = static_cast<const double*>(coef.data);
  g.coefficients.assign(c, c + coef.nelem);
  matuniv_free(&coef);
  return g;
}

TEST(ImageRegionGrowth, TwoBlocksAreNeverMergedForTwoRegions) {
  // Degree 0: the cost is |A||B| / (|A| + |B|) (mean difference)^2 / length = 4 * 4 / 8 * 4 / 2.
  const Grown g = grow({1, 1, 3, 3, 1, 1, 3, 3}, 2, 4, 0, 2, 2, 1e9);
  ASSERT_EQ(g.code, 0);
  EXPECT_EQ(g.regions, 2);
  EXPECT_DOUBLE_EQ(g.scale, 4);
  EXPECT_EQ(g.labels, (std::vector<int32_t>{1, 1, 2, 2, 1, 1, 2, 2}));
  EXPECT_EQ(g.coefficients, (std::vector<double>{1, 3}));
  // The boundary marks the first column of the right block, far corner included.
  EXPECT_EQ(g.boundaries, (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 1, 0}));
  // Scale 0 merges nothing, whatever the target.
  const Grown none = grow({1, 1, 1, 1, 1, 1, 1, 1}, 2, 4, 0, 2, 2, 0);
  EXPECT_EQ(none.regions, 2);
}

TEST(ImageRegionGrowth, MergeCostIsTheRiseOfTheLeastSquaresError) {
  for_each_case("merge_cost", [](Line& l) {
    const int R = l.integer(), C = l.integer(), degree = l.integer(), tensor = l.integer();
    Matrix image(R, C, MUTIL_DOUBLE, l.doubles()), labels(R, C, MUTIL_SINT32);
    double want = 0;
    std::istringstream(l.word()) >> want;
    double scale = -1;
    int32_t regions = 0;
    ASSERT_EQ(imguniv_region_grow_klm(&image.m, degree, uint8_t(tensor), R, C / 2, 2, 1e12,
                                      nullptr, nullptr, nullptr, &labels.m, nullptr, &regions,
                                      &scale),
              0);
    EXPECT_EQ(regions, 2);
    EXPECT_NEAR(scale, want, 1e-8 * (1 + want)) << R << "x" << C << " degree " << degree
                                                 << (tensor ? " tensor" : " separable");
  });
}

TEST(ImageRegionGrowth, FlatAreasBecomeTheRegionsWithTheirBoundaries) {
  // Left half 10, right half 50 above 90: every merge inside an area costs nothing.
  const int n = 8;
  std::vector<double> px;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) px.push_back(c < 4 ? 10 : (r < 4 ? 50 : 90));
  const Grown g = grow(px, n, n, 0, 2, 3, 1e9);
  ASSERT_EQ(g.code, 0);
  EXPECT_EQ(g.regions, 3);
  for (size_t k = 0; k < px.size(); ++k) ASSERT_NEAR(g.approximation[k], px[k], 1e-9);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      EXPECT_EQ(g.labels[size_t(r * n + c)], c < 4 ? 1 : (r < 4 ? 2 : 3)) << r << "," << c;
      const bool line = c == 4 || (r == 4 && c >= 4);
      EXPECT_EQ(g.boundaries[size_t(r * n + c)], line ? 1 : 0) << r << "," << c;
    }
  const double means[3] = {10, 50, 90};
  for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(g.coefficients[k], means[k], 1e-9);
  EXPECT_GT(g.scale, 0);
}

TEST(ImageRegionGrowth, AnIslandKeepsItsClosedOutline) {
  const int n = 8;
  std::vector<double> px(size_t(n * n), 0.0);
  for (int r = 2; r < 4; ++r)
    for (int c = 2; c < 4; ++c) px[size_t(r * n + c)] = 100;
  const Grown g = grow(px, n, n, 0, 2, 2, 1e9);
  ASSERT_EQ(g.code, 0);
  EXPECT_EQ(g.regions, 2);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      const bool outline = ((r == 2 || r == 4) && c >= 2 && c <= 4) ||
                           ((c == 2 || c == 4) && r >= 2 && r <= 4);
      EXPECT_EQ(g.boundaries[size_t(r * n + c)], outline ? 1 : 0) << r << "," << c;
      EXPECT_EQ(g.labels[size_t(r * n + c)], px[size_t(r * n + c)] > 0 ? 2 : 1);
    }
}

TEST(ImageRegionGrowth, PlanesOfDegreeOneAreFittedExactly) {
  // u = 2 row + 3 col = 20 + 24 x + 16 y in the normalised coordinates.
  const int n = 8;
  std::vector<double> px;
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) px.push_back(2 * r + 3 * c);
  for (uint8_t basis : {0, 1}) {
    const Grown g = grow(px, n, n, 1, 2, 2, 1e9, basis);
    ASSERT_EQ(g.code, 0) << int(basis);
    EXPECT_EQ(g.regions, 2);
    for (size_t k = 0; k < px.size(); ++k) ASSERT_NEAR(g.approximation[k], px[k], 1e-9);
    // Separable order 1, x, y; tensor order 1, y, x, xy.
    const std::vector<double> want =
        basis ? std::vector<double>{20, 16, 24, 0} : std::vector<double>{20, 24, 16};
    for (size_t k = 0; k < want.size(); ++k)
      EXPECT_NEAR(g.coefficients[k], want[k], 1e-9) << int(basis) << " " << k;
  }
}

TEST(ImageRegionGrowth, EqualCostsMergeInEdgeOrder) {
  // Blocks 0, 10, 20 in a row: both boundaries cost 100; the first edge goes first.
  std::vector<double> px;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c) px.push_back(10.0 * (c / 2));
  const Grown g = grow(px, 2, 6, 0, 2, 2, 1e9);
  ASSERT_EQ(g.code, 0);
  EXPECT_EQ(g.labels, (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 2, 2}));
}

TEST(ImageRegionGrowth, IntegerApproximationsSaturate) {
  // A plane fitted to 255, 255 / 255, 0 overshoots to 318.75 at the top-left pixel.
  Matrix image(2, 4, MUTIL_UINT8, std::vector<uint8_t>{255, 255, 9, 9, 255, 0, 9, 9});
  Matrix approx(2, 4, MUTIL_UINT8);
  int32_t regions = 0;
  ASSERT_EQ(imguniv_region_grow_klm(&image.m, 1, 0, 2, 2, 2, 1e9, nullptr, &approx.m, nullptr,
                                    nullptr, nullptr, &regions, nullptr),
            0);
  EXPECT_EQ(approx.values<uint8_t>(), (std::vector<uint8_t>{255, 191, 9, 9, 191, 64, 9, 9}));
}

TEST(ImageRegionGrowth, SeveralPlanesAndTheirWeights) {
  const int32_t two = 2;
  _mat_set planes{};
  ASSERT_EQ(matset_malloc(&planes, 1, &two), 0);
  ASSERT_EQ(matset_malloc_matrices(&planes, 2, 4, MUTIL_DOUBLE), 0);
  const double a[8] = {1, 1, 3, 3, 1, 1, 3, 3}, b[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::memcpy(planes.mats[0].data, a, sizeof a);
  std::memcpy(planes.mats[1].data, b, sizeof b);
  Matrix labels(2, 4, MUTIL_SINT32), u32(2, 4, MUTIL_UINT32), u16(2, 4, MUTIL_UINT16);
  struct Case {
    double w0, w1;
    _mutil_errcode want;
  };
  for (const Case& k : {Case{0.5, 0.5000000001, 0}, Case{0.5, 0.6, MUTIL_ERR_ILLEGAL_VALUE},
                        Case{-0.5, 1.5, MUTIL_ERR_ILLEGAL_VALUE},
                        Case{NAN, 1, MUTIL_ERR_ILLEGAL_VALUE}}) {
    Matrix w(2, 1, MUTIL_DOUBLE, std::vector<double>{k.w0, k.w1});
    double scale = 0;
    EXPECT_EQ(imgset_region_grow_klm(&planes, &w.m, 0, 0, 2, 2, 2, 1e9, nullptr, nullptr, nullptr,
                                     &labels.m, nullptr, nullptr, &scale),
              k.want)
        << k.w0 << " " << k.w1;
    if (k.want == 0) {
      EXPECT_NEAR(scale, 0.5 * 4, 1e-9);
    }
  }
  Matrix w(2, 1, MUTIL_DOUBLE, std::vector<double>{0.5, 0.5}), w3(3, 1, MUTIL_DOUBLE);
  EXPECT_EQ(imgset_region_grow_klm(&planes, &w3.m, 0, 0, 2, 2, 2, 1, nullptr, nullptr, nullptr,
                                   &labels.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(imgset_region_grow_klm(&planes, &w.m, 0, 0, 2, 2, 2, 1, nullptr, nullptr, nullptr,
                                   &u32.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imgset_region_grow_klm(&planes, &w.m, 0, 0, 2, 2, 2, 1, nullptr, nullptr, &u16.m,
                                   nullptr, nullptr, nullptr, nullptr),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imgset_region_grow_klm(&planes, &w.m, 0, 0, 2, 2, 2, 1, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr),
            MUTIL_ERR_NULL_POINTER);
  // Coefficients for two planes: row i of matrix p belongs to label i + 1.
  _mat_set coef{};
  ASSERT_EQ(imgset_region_grow_klm(&planes, &w.m, 0, 0, 2, 2, 2, 1e9, nullptr, nullptr, nullptr,
                                   nullptr, &coef, nullptr, nullptr),
            0);
  ASSERT_EQ(coef.nmat, 2);
  EXPECT_EQ(static_cast<double*>(coef.mats[0].data)[1], 3);
  EXPECT_EQ(static_cast<double*>(coef.mats[1].data)[1], 0);
  matset_free_matrices(&coef);
  matset_free(&coef);
  matset_free_matrices(&planes);
  matset_free(&planes);
}

TEST(ImageRegionGrowth, GridAndArgumentRefusals) {
  Matrix image(6, 64, MUTIL_DOUBLE), labels(6, 64, MUTIL_SINT32), small(6, 63, MUTIL_SINT32);
  struct Case {
    int degree, bh, bw, target;
    double scale;
    _univ_mat* labels;
    _mutil_errcode want;
  };
  for (const Case& k : {Case{3, 3, 3, 2, 1, &labels.m, MUTIL_ERR_ILLEGAL_SIZE},
                        Case{0, 3, 5, 2, 1, &labels.m, MUTIL_ERR_ILLEGAL_SIZE},
                        Case{0, 6, 64, 2, 1, &labels.m, MUTIL_ERR_ILLEGAL_SIZE},
                        Case{0, 3, 4, 1, 1, &labels.m, MUTIL_ERR_ILLEGAL_VALUE},
                        Case{0, 3, 4, 2, -1, &labels.m, MUTIL_ERR_ILLEGAL_VALUE},
                        Case{-1, 3, 4, 2, 1, &labels.m, MUTIL_ERR_ILLEGAL_VALUE},
                        Case{0, 3, 4, 2, 1, &small.m, MUTIL_ERR_ILLEGAL_SIZE}})
    EXPECT_EQ(imguniv_region_grow_klm(&image.m, k.degree, 0, k.bh, k.bw, k.target, k.scale,
                                      nullptr, nullptr, nullptr, k.labels, nullptr, nullptr,
                                      nullptr),
              k.want)
        << k.degree << " " << k.bh << "x" << k.bw;
  Matrix cpx(6, 64, MUTIL_DCOMPLEX);
  EXPECT_EQ(imguniv_region_grow_klm(&cpx.m, 0, 0, 3, 4, 2, 1, nullptr, nullptr, nullptr,
                                    &labels.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_ILLEGAL_TYPE);
  // The smallest blocks allowed still determine a bilinear fit.
  Matrix flat(2, 4, MUTIL_DOUBLE), l2(2, 4, MUTIL_SINT32);
  EXPECT_EQ(imguniv_region_grow_klm(&flat.m, 1, 1, 2, 2, 2, 1, nullptr, nullptr, nullptr, &l2.m,
                                    nullptr, nullptr, nullptr),
            0);
}

TEST(ImageRegionGrowth, StopsWhenAsked) {
  StopContext stop;
  Matrix image(8, 8, MUTIL_DOUBLE), labels(8, 8, MUTIL_SINT32);
  EXPECT_EQ(imguniv_region_grow_klm(&image.m, 0, 0, 2, 2, 2, 1e9, &stop.ctx, nullptr, nullptr,
                                    &labels.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_INTERRUPT);
  EXPECT_EQ(labels.values<int32_t>(), std::vector<int32_t>(64, 0)) << "outputs left as they were";
}

}  // namespace

namespace {

// Noisy images merged down to a few regions: every region is one 4-connected piece, and a grid
// edge is drawn exactly where the blocks on its two sides carry different labels.
TEST(ImageRegionGrowth, MergedRegionsAreConnectedAndOutlinedOnNoisyImages) {
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return double(seed >> 8) / double(1 << 24);
  };
  const int R = 24, C = 30, bh = 3, bw = 3;
  for (int trial = 0; trial < 6; ++trial) {
    std::vector<double> px;
    for (int r = 0; r < R; ++r)
      for (int c = 0; c < C; ++c) px.push_back(std::floor(50 * next() + (c > r ? 100 : 0)));
    const int target = 2 + trial * 7, degree = trial % 2;
    const Grown g = grow(px, R, C, degree, bh, target, 1e12, uint8_t(trial % 3 == 2));
    ASSERT_EQ(g.code, 0) << trial;
    ASSERT_EQ(g.regions, target) << trial;
    for (int label = 1; label <= target; ++label) {
      std::vector<uint8_t> mask;
      for (int32_t l : g.labels) mask.push_back(l == label);
      Matrix m(R, C, MUTIL_UINT8, mask), parts(R, C, MUTIL_UINT32);
      uint32_t count = 0;
      ASSERT_EQ(imguniv_connected_components(&m.m, 0, u8(1), 1, nullptr, &parts.m, &count), 0);
      EXPECT_EQ(count, 2u) << "trial " << trial << " label " << label;
    }
    auto label_at = [&](int r, int c) { return g.labels[size_t(r * C + c)]; };
    auto mark_at = [&](int r, int c) { return g.boundaries[size_t(r * C + c)]; };
    for (int br = 0; br < R / bh; ++br)
      for (int line = 1; line < C / bw; ++line)
        for (int r = br * bh + 1; r < (br + 1) * bh; ++r)
          ASSERT_EQ(mark_at(r, line * bw), label_at(r, line * bw - 1) != label_at(r, line * bw))
              << "trial " << trial << " vertical edge " << br << "," << line;
    for (int line = 1; line < R / bh; ++line)
      for (int bc = 0; bc < C / bw; ++bc)
        for (int c = bc * bw + 1; c < (bc + 1) * bw; ++c)
          ASSERT_EQ(mark_at(line * bh, c), label_at(line * bh - 1, c) != label_at(line * bh, c))
              << "trial " << trial << " horizontal edge " << line << "," << bc;
  }
}

}  // namespace
