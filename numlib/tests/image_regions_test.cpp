// Connected components (against ndimage's labels) and region growing.
#include <functional>

#include "image_analysis_table.h"
#include "numlib/image_regions.h"
#include "numlib/matrix_set.h"

namespace {

using namespace image_tests;

TEST(ImageRegions, LabelsMatchNdimageInOrderAndCount) {
  for_each_case("label", [](Line& l) {
    const int eight = l.integer(), R = l.integer(), C = l.integer();
    const auto img = l.as<uint8_t>();
    const auto want = l.as<uint32_t>();
    const uint32_t want_count = uint32_t(l.integer());
    // The same picture in every element type of the family, object value 1.
    for (int32_t type : {MUTIL_UINT8, MUTIL_UINT16, MUTIL_UINT32, MUTIL_SINT32, MUTIL_DOUBLE}) {
      Matrix image(R, C, type), labels(R, C, MUTIL_UINT32);
      for (size_t k = 0; k < img.size(); ++k) {
        const _univ_scalar v = of_type(type, img[k]);
        std::memcpy(static_cast<char*>(image.m.data) + k * image.elem_size(), &v.value,
                    image.elem_size());
      }
      uint32_t count = 0;
      ASSERT_EQ(imguniv_connected_components(&image.m, eight, of_type(type, 1), 1, nullptr,
                                             &labels.m, &count),
                0);
      EXPECT_EQ(labels.values<uint32_t>(), want) << (eight ? 8 : 4) << "-connected " << R << "x"
                                                 << C << " type " << type;
      EXPECT_EQ(count, want_count);
    }
  });
}

struct Stack {
  Stack(int S, int R, int C, int32_t type) {
    EXPECT_EQ(matset_malloc(&set, 1, &S), 0);
    EXPECT_EQ(matset_malloc_matrices(&set, R, C, type), 0);
    for (int s = 0; s < S; ++s)
      std::memset(set.mats[s].data, 0, size_t(R * C) * size_t(type == MUTIL_DOUBLE ? 8 : 1));
  }
  ~Stack() {
    matset_free_matrices(&set);
    matset_free(&set);
  }
  _mat_set set{};
};

TEST(ImageRegions, StackLabelsMatchNdimageSixConnectivity) {
  for_each_case("label3d", [](Line& l) {
    const int S = l.integer(), R = l.integer(), C = l.integer();
    const auto img = l.as<uint8_t>();
    const auto want = l.as<uint32_t>();
    const uint32_t want_count = uint32_t(l.integer());
    Stack image(S, R, C, MUTIL_UINT8), labels(S, R, C, MUTIL_UINT32);
    for (int s = 0; s < S; ++s)
      std::memcpy(image.set.mats[s].data, img.data() + size_t(s * R * C), size_t(R * C));
    for (int eight : {0, 1}) {
      uint32_t count = 0;
      ASSERT_EQ(imgset_connected_components_3d(&image.set, eight, u8(1), 1, nullptr, &labels.set,
                                               &count),
                0);
      std::vector<uint32_t> got;
      for (int s = 0; s < S; ++s) {
        const auto* p = static_cast<const uint32_t*>(labels.set.mats[s].data);
        got.insert(got.end(), p, p + R * C);
      }
      EXPECT_EQ(got, want) << S << "x" << R << "x" << C;
      EXPECT_EQ(count, want_count);
    }
  });
}

uint32_t label(const std::vector<std::string>& rows, bool eight, uint32_t min_size,
               std::vector<uint32_t>* out = nullptr) {
  const auto px = picture(rows);
  const int R = int(rows.size()), C = int(rows[0].size());
  Matrix image(R, C, MUTIL_UINT8, px), labels(R, C, MUTIL_UINT32);
  uint32_t count = 0;
  EXPECT_EQ(imguniv_connected_components(&image.m, eight, u8(1), min_size, nullptr, &labels.m,
                                         &count),
            0);
  if (out) *out = labels.values<uint32_t>();
  return count;
}

TEST(ImageRegions, LabellingOrderSizeFilterAndShapes) {
  std::vector<uint32_t> l;
  // Diagonal neighbours join only with 8-connectivity.
  EXPECT_EQ(label({"#.", ".#"}, false, 1, &l), 3u);
  EXPECT_EQ(l, (std::vector<uint32_t>{1, 0, 0, 2}));
  EXPECT_EQ(label({"#.", ".#"}, true, 1, &l), 2u);
  EXPECT_EQ(l, (std::vector<uint32_t>{1, 0, 0, 1}));
  // A U whose arms meet only in the bottom row is one component.
  EXPECT_EQ(label({"#...#", "#...#", "#####"}, false, 1, &l), 2u);
  // First pixels met in scan order number the components, even when a later one reaches
  // further left.
  EXPECT_EQ(label({".#..#", ".#..#", ".....", "###.."}, false, 1, &l), 4u);
  EXPECT_EQ(l[1], 1u);
  EXPECT_EQ(l[4], 2u);
  EXPECT_EQ(l[15], 3u);
  // Size filter: the 2-pixel component goes, the 5-pixel one becomes 1.
  EXPECT_EQ(label({"##...", ".....", "#####"}, false, 3, &l), 2u);
  EXPECT_EQ(l, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
  // Nothing, or everything.
  EXPECT_EQ(label({"...", "..."}, true, 1, &l), 1u);
  EXPECT_EQ(label({"###", "###"}, true, 1, &l), 2u);
  // A checkerboard of more than 5000 single pixels outgrows the first table.
  std::vector<std::string> board(120, std::string(120, '.'));
  for (int r = 0; r < 120; ++r)
    for (int c = 0; c < 120; ++c)
      if ((r + c) % 2 == 0) board[size_t(r)][size_t(c)] = '#';
  EXPECT_EQ(label(board, false, 1, &l), 7201u);
  EXPECT_EQ(l[119 * 120 + 119], 7200u);
  EXPECT_EQ(label(board, true, 1), 2u);
}

TEST(ImageRegions, LabellingRefusals) {
  Matrix image(3, 3, MUTIL_UINT8), labels(3, 3, MUTIL_UINT32), s32(3, 3, MUTIL_SINT32);
  Matrix wrong(3, 4, MUTIL_UINT32), flt(3, 3, MUTIL_FLOAT);
  uint32_t count = 0;
  EXPECT_EQ(imguniv_connected_components(&image.m, 0, u8(1), 1, nullptr, &s32.m, &count),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_connected_components(&image.m, 0, u16(1), 1, nullptr, &labels.m, &count),
            MUTIL_ERR_ILLEGAL_TYPE);
  _univ_scalar f{};
  f.type = MUTIL_FLOAT;
  EXPECT_EQ(imguniv_connected_components(&flt.m, 0, f, 1, nullptr, &labels.m, &count),
            MUTIL_ERR_ILLEGAL_TYPE);
  EXPECT_EQ(imguniv_connected_components(&image.m, 0, u8(1), 1, nullptr, &wrong.m, &count),
            MUTIL_ERR_ILLEGAL_SIZE);
  EXPECT_EQ(imguniv_connected_components(&image.m, 0, u8(1), 1, nullptr, &labels.m, nullptr),
            MUTIL_ERR_NULL_POINTER);
  EXPECT_EQ(imguniv_connected_components(nullptr, 0, u8(1), 1, nullptr, &labels.m, &count),
            MUTIL_ERR_NULL_POINTER);
  // A double image labels only the pixels exactly equal to the object value.
  Matrix d(1, 4, MUTIL_DOUBLE, std::vector<double>{0.5, 0.5000001, 0.5, 0.5});
  Matrix dl(1, 4, MUTIL_UINT32);
  ASSERT_EQ(imguniv_connected_components(&d.m, 0, dbl(0.5), 1, nullptr, &dl.m, &count), 0);
  EXPECT_EQ(dl.values<uint32_t>(), (std::vector<uint32_t>{1, 0, 2, 2}));
  // The stack form refuses s16 slices and unequal slice counts.
  Stack s16(2, 3, 3, MUTIL_SINT16), l2(2, 3, 3, MUTIL_UINT32), l3(3, 3, 3, MUTIL_UINT32);
  _univ_scalar v{};
  v.type = MUTIL_SINT16;
  EXPECT_EQ(imgset_connected_components_3d(&s16.set, 0, v, 1, nullptr, &l2.set, &count),
            MUTIL_ERR_ILLEGAL_TYPE);
  Stack u(2, 3, 3, MUTIL_UINT8);
  EXPECT_EQ(imgset_connected_components_3d(&u.set, 0, u8(1), 1, nullptr, &l3.set, &count),
            MUTIL_ERR_ILLEGAL_SIZE);
}

TEST(ImageRegions, StackSizeFilterCountsAcrossSlices) {
  // A column through three slices (3 voxels) and a lone voxel: min size 2 keeps the column.
  Stack image(3, 2, 2, MUTIL_UINT8), labels(3, 2, 2, MUTIL_UINT32);
  for (int s = 0; s < 3; ++s) static_cast<uint8_t*>(image.set.mats[s].data)[0] = 1;
  static_cast<uint8_t*>(image.set.mats[1].data)[3] = 1;
  uint32_t count = 0;
  ASSERT_EQ(imgset_connected_components_3d(&image.set, 0, u8(1), 2, nullptr, &labels.set, &count),
            0);
  EXPECT_EQ(count, 2u);
  for (int s = 0; s < 3; ++s) {
    const auto* p = static_cast<const uint32_t*>(labels.set.mats[s].data);
    EXPECT_EQ(p[0], 1u) << s;
    EXPECT_EQ(p[3], 0u) << s;
  }
}

TEST(ImageRegions, LabellingStopsWhenAsked) {
  StopContext stop;
  Matrix image(8, 8, MUTIL_UINT8), labels(8, 8, MUTIL_UINT32);
  uint32_t count = 0;
  EXPECT_EQ(imguniv_connected_components(&image.m, 1, u8(0), 1, &stop.ctx, &labels.m, &count),
            MUTIL_ERR_INTERRUPT);
  Stack stack(2, 4, 4, MUTIL_UINT8), out(2, 4, 4, MUTIL_UINT32);
  EXPECT_EQ(imgset_connected_components_3d(&stack.set, 0, u8(0), 1, &stop.ctx, &out.set, &count),
            MUTIL_ERR_INTERRUPT);
}

}  // namespace
