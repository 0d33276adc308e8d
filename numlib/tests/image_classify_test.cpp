// Scalar quantisers: nearest levels on a line and on a circle.
#include <gtest/gtest.h>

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
