// Scalar quantisers: nearest levels on a line and on a circle.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "numlib/image_classify.h"
#include "numlib_fixture.h"

namespace {

TEST(ScalarQuantizer, NearestLevelWithTiesToTheLower) {
  const struct {
    std::vector<double> levels;
    double x;
    uint32_t index;
  } cases[] = {
      {{1, 2, 2, 3}, 2, 2},      // the last of equal levels
      {{0, 10}, 5, 0},           // halfway: the lower level
      {{0, 10}, 5.001, 1},
      {{0, 10}, -4, 0},          // below the first level
      {{0, 10}, 40, 1},          // above the last level
      {{7}, 100, 0},
      {{-3, -1, 0, 2, 8, 9}, 5.5, 4},
      {{-3, -1, 0, 2, 8, 9}, -2, 0},
  };
  for (const auto& c : cases) {
    Matrix in(1, 1, MUTIL_DOUBLE, std::vector<double>{c.x});
    Matrix levels(int32_t(c.levels.size()), 1, MUTIL_DOUBLE, c.levels);
    Matrix idx(1, 1, MUTIL_UINT32);
    EXPECT_EQ(clsuniv_scalar_quantize_linear(&in.m, &levels.m, nullptr, &idx.m), 0);
    EXPECT_EQ(idx.values<uint32_t>()[0], c.index) << c.x;
  }
}

TEST(ScalarQuantizer, IntegerTypesAndRefusals) {
  Matrix in(3, 1, MUTIL_UINT16, std::vector<uint16_t>{0, 60000, 30001});
  Matrix levels(3, 1, MUTIL_UINT16, std::vector<uint16_t>{10, 30000, 65535});
  Matrix idx(4, 1, MUTIL_UINT32);
  EXPECT_EQ(clsuniv_scalar_quantize_linear(&in.m, &levels.m, nullptr, &idx.m), 0);
  EXPECT_EQ(idx.values<uint32_t>(), (std::vector<uint32_t>{0, 2, 1, 0}));
  Matrix unsorted(2, 1, MUTIL_UINT16, std::vector<uint16_t>{5, 4});
  EXPECT_EQ(clsuniv_scalar_quantize_linear(&in.m, &unsorted.m, nullptr, &idx.m), MUTIL_ERR_ACCESS_BOUNDS);
  Matrix short_idx(2, 1, MUTIL_UINT32);
  EXPECT_EQ(clsuniv_scalar_quantize_linear(&in.m, &levels.m, nullptr, &short_idx.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix s32_idx(3, 1, MUTIL_SINT32);
  EXPECT_EQ(clsuniv_scalar_quantize_linear(&in.m, &levels.m, nullptr, &s32_idx.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix u8_levels(3, 1, MUTIL_UINT8);
  EXPECT_EQ(clsuniv_scalar_quantize_linear(&in.m, &u8_levels.m, nullptr, &idx.m), MUTIL_ERR_ILLEGAL_TYPE);
  Matrix nan_levels(2, 1, MUTIL_DOUBLE, std::vector<double>{0, NAN});
  Matrix din(1, 1, MUTIL_DOUBLE);
  EXPECT_EQ(clsuniv_scalar_quantize_linear(&din.m, &nan_levels.m, nullptr, &idx.m), MUTIL_ERR_ACCESS_BOUNDS);
}

TEST(ScalarQuantizer, AnglesWrapAcrossPi) {
  Matrix in(3, 1, MUTIL_DOUBLE, std::vector<double>{3.1, -3.1, 1.0});
  Matrix levels(2, 1, MUTIL_DOUBLE, std::vector<double>{-3.0, 2.0});
  Matrix idx(3, 1, MUTIL_UINT32);
  EXPECT_EQ(clsuniv_scalar_quantize_angle(&in.m, &levels.m, nullptr, &idx.m), 0);
  EXPECT_EQ(idx.values<uint32_t>(), (std::vector<uint32_t>{0, 0, 1}));
  Matrix beyond(1, 1, MUTIL_DOUBLE, std::vector<double>{3.1416});
  EXPECT_EQ(clsuniv_scalar_quantize_angle(&beyond.m, &levels.m, nullptr, &idx.m), MUTIL_ERR_ACCESS_BOUNDS);
  Matrix s32(1, 1, MUTIL_SINT32), s32l(1, 1, MUTIL_SINT32);
  EXPECT_EQ(clsuniv_scalar_quantize_angle(&s32.m, &s32l.m, nullptr, &idx.m), MUTIL_ERR_ILLEGAL_TYPE);
}

}  // namespace

namespace {

// Deterministic pseudo-random doubles in [0, 1).
struct Lcg {
  uint64_t s = 58;
  double next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return double(s >> 11) / double(1ull << 53);
  }
};

struct Rng {
  Rng() {
    mutil_rand_begin(&state);
    const int32_t seed = 7;
    mutil_rand_set_seed(&seed, state);
  }
  ~Rng() { mutil_rand_end(state); }
  mutil_rand_state* state = nullptr;
};

TEST(VectorQuantizer, StrategiesAgreeWithABruteForceSearch) {
  Lcg lcg;
  const int32_t m = 300, n = 9, d = 3;
  std::vector<double> x(m * d), cb(n * d);
  for (double& v : x) v = 10 * lcg.next() - 5;
  for (double& v : cb) v = 10 * lcg.next() - 5;
  cb[3 * d + 0] = cb[0];  // two equal codewords: the earlier one wins
  cb[3 * d + 1] = cb[1];
  cb[3 * d + 2] = cb[2];
  std::vector<int32_t> expected(m);
  double expected_mean = 0;
  for (int32_t i = 0; i < m; ++i) {
    double best = 1e300;
    for (int32_t c = 0; c < n; ++c) {
      double s = 0;
      for (int32_t k = 0; k < d; ++k) s += (x[i * d + k] - cb[c * d + k]) * (x[i * d + k] - cb[c * d + k]);
      if (s < best) {
        best = s;
        expected[size_t(i)] = c;
      }
    }
    expected_mean += best / m;
  }
  Matrix train(m, d, MUTIL_DOUBLE, x), book(n, d, MUTIL_DOUBLE, cb);
  for (const int strategy : {0, 1, 2}) {
    SCOPED_TRACE(strategy);
    Matrix labels(m, 1, MUTIL_SINT32), counts(n, 1, MUTIL_SINT32), cells(n, 1, MUTIL_DOUBLE);
    double mean = 0;
    EXPECT_EQ(clsuniv_vector_quantize(&train.m, &book.m, strategy, nullptr, &labels.m, &mean,
                                      &counts.m, &cells.m), 0);
    EXPECT_EQ(labels.values<int32_t>(), expected);
    EXPECT_NEAR(mean, expected_mean, 1e-12);
    EXPECT_EQ(counts.values<int32_t>()[3], 0);
    int32_t total = 0;
    for (const int32_t c : counts.values<int32_t>()) total += c;
    EXPECT_EQ(total, m);
  }
}

TEST(VectorQuantizer, LloydDesignFindsTheClusterMeans) {
  // Three tight clusters around (0,0), (10,0) and (0,10), three codewords started nearby.
  std::vector<double> x;
  const double offsets[][2] = {{0.1, 0}, {-0.1, 0}, {0, 0.2}, {0, -0.2}};
  for (const auto& centre : {std::pair{0.0, 0.0}, std::pair{10.0, 0.0}, std::pair{0.0, 10.0}})
    for (const auto& o : offsets) {
      x.push_back(centre.first + o[0]);
      x.push_back(centre.second + o[1]);
    }
  Matrix train(12, 2, MUTIL_DOUBLE, x);
  Matrix initial(3, 2, MUTIL_DOUBLE, std::vector<double>{1, 1, 8, 1, 1, 8});
  Matrix book(3, 2, MUTIL_DOUBLE);
  Matrix counts(3, 1, MUTIL_SINT32);
  Rng rng;
  double mean = 0;
  for (const int strategy : {0, 1, 2}) {
    EXPECT_EQ(clsuniv_vector_quantizer_design_gla(&train.m, &initial.m, 1e-6, 0.01, 0.01, strategy,
                                                  nullptr, rng.state, &book.m, &mean, &counts.m, nullptr), 0);
    const std::vector<double> got = book.values<double>();
    const std::vector<double> want = {0, 0, 10, 0, 0, 10};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << strategy;
    EXPECT_EQ(counts.values<int32_t>(), (std::vector<int32_t>{4, 4, 4}));
    EXPECT_NEAR(mean, 0.025, 1e-12);
  }
}

TEST(VectorQuantizer, EmptyCellsAreRemovedAndOutputsShrink) {
  // Every row coincides with a codeword: the distortion is 0 at once and the far codeword
  // stays empty.
  Matrix train(4, 1, MUTIL_DOUBLE, std::vector<double>{0, 10, 0, 10});
  Matrix initial(3, 1, MUTIL_DOUBLE, std::vector<double>{0, 1000, 10});
  Matrix book(3, 1, MUTIL_DOUBLE), counts(3, 1, MUTIL_SINT32), cells(3, 1, MUTIL_DOUBLE);
  Rng rng;
  double mean = -1;
  EXPECT_EQ(clsuniv_vector_quantizer_design_gla(&train.m, &initial.m, 0.01, 1, 0.1, 0, nullptr,
                                                rng.state, &book.m, &mean, &counts.m, &cells.m), 0);
  EXPECT_EQ(book.values<double>(), (std::vector<double>{0, 10}));
  EXPECT_EQ(counts.values<int32_t>(), (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(cells.m.nrow, 2);
  EXPECT_EQ(mean, 0);
}

TEST(VectorQuantizer, SplittingDesign) {
  Matrix train(4, 2, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8});
  Rng rng;
  // One codeword: the training mean.
  Matrix one(1, 2, MUTIL_DOUBLE);
  double mean = 0;
  EXPECT_EQ(clsuniv_vector_quantizer_design_lbg(&train.m, 1e-6, 0.01, 0.01, 0, nullptr, rng.state,
                                                &one.m, &mean, nullptr, nullptr), 0);
  EXPECT_EQ(one.values<double>(), (std::vector<double>{4, 5}));
  EXPECT_DOUBLE_EQ(mean, 10);
  // Two distinct rows asked for eight codewords: splitting stops at distortion 0.
  Matrix pairs(4, 1, MUTIL_DOUBLE, std::vector<double>{3, 3, 9, 9});
  Matrix eight(8, 1, MUTIL_DOUBLE);
  Matrix counts(8, 1, MUTIL_SINT32);
  EXPECT_EQ(clsuniv_vector_quantizer_design_lbg(&pairs.m, 1e-6, 0.5, 0.5, 1, nullptr, rng.state,
                                                &eight.m, &mean, &counts.m, nullptr), 0);
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(eight.m.nrow, 2);
  EXPECT_EQ(counts.m.nrow, 2);
  std::vector<double> got = eight.values<double>();
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<double>{3, 9}));
}

TEST(VectorQuantizer, Refusals) {
  Matrix train(2, 2, MUTIL_DOUBLE, std::vector<double>{0, 1, 2, 3});
  Matrix book(2, 2, MUTIL_DOUBLE, std::vector<double>{0, 0, 5, 5});
  Matrix labels(2, 1, MUTIL_SINT32), u32_labels(2, 1, MUTIL_UINT32), narrow(2, 1, MUTIL_DOUBLE);
  EXPECT_EQ(clsuniv_vector_quantize(&train.m, &book.m, 3, nullptr, &labels.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(clsuniv_vector_quantize(&train.m, &book.m, 0, nullptr, &u32_labels.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(clsuniv_vector_quantize(&train.m, &narrow.m, 0, nullptr, &labels.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(clsuniv_vector_quantize(&train.m, &book.m, 0, nullptr, &labels.m, nullptr, &labels.m, nullptr),
            MUTIL_ERR_ILLEGAL_ADDRESS);
  Matrix out(2, 2, MUTIL_DOUBLE);
  EXPECT_EQ(clsuniv_vector_quantizer_design_gla(&train.m, &book.m, 0, 1, 1, 0, nullptr, nullptr, &out.m,
                                                nullptr, nullptr, nullptr), MUTIL_ERR_ILLEGAL_VALUE);
  EXPECT_EQ(clsuniv_vector_quantizer_design_gla(&train.m, &book.m, 0.1, 1, 1, 0, nullptr, nullptr,
                                                &train.m, nullptr, nullptr, nullptr), MUTIL_ERR_ILLEGAL_ADDRESS);
  // An empty cell needs a perturbation, which needs a generator.
  Matrix far(2, 2, MUTIL_DOUBLE, std::vector<double>{0.5, 0.5, 100, 100});
  Matrix spread(3, 2, MUTIL_DOUBLE, std::vector<double>{0, 1, 2, 3, 1, 1});
  EXPECT_EQ(clsuniv_vector_quantizer_design_gla(&spread.m, &far.m, 0.1, 1, 1, 0, nullptr, nullptr,
                                                &out.m, nullptr, nullptr, nullptr), MUTIL_ERR_NULL_POINTER);
  StopContext stop;
  EXPECT_EQ(clsuniv_vector_quantize(&train.m, &book.m, 0, &stop.ctx, &labels.m, nullptr, nullptr, nullptr),
            MUTIL_ERR_INTERRUPT);
}

}  // namespace
