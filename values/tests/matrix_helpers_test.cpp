// Products, transposes, linear combinations, copies, stacking and triangle packing.
#include "values/matrix_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "matrix_helpers_test_support.h"

namespace {

using helpers_test::ArrayTest;
using helpers_test::imags;
using helpers_test::key;
using helpers_test::reals;
using V = std::vector<double>;

class MatrixHelpersTest : public ArrayTest {};

TEST_F(MatrixHelpersTest, MMprodMultipliesRealPlanes) {
  // [[1, 2, 3], [4, 5, 6]] (stride 4) times [[1, 0], [0, 1], [1, -1]].
  aMatrix* a = mat(2, 3, {1, 2, 3, 4, 5, 6}, {}, 4);
  aMatrix* b = mat(3, 2, {1, 0, 0, 1, 1, -1}, {});
  aMatrix* out = nullptr;
  EXPECT_EQ(MMprod(&ctx, a, b, out), nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->rows(), 2);
  EXPECT_EQ(out->cols(), 2);
  EXPECT_EQ(out->_anr, 2);
  EXPECT_EQ(reals(out), (V{4, -1, 10, -1}));
  EXPECT_EQ(out->data.ivp, nullptr);
}

TEST_F(MatrixHelpersTest, MMprodMismatchReturnsTheUnfilledResult) {
  aMatrix* out = nullptr;
  EXPECT_EQ(key(MMprod(&ctx, mat(2, 3, {1, 2, 3, 4, 5, 6}, {}), mat(2, 2, {1, 2, 3, 4}, {}), out)),
            "array size mismatch");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->rows(), 2);
  EXPECT_EQ(out->cols(), 2);
  EXPECT_EQ(reals(out), (V{0, 0, 0, 0}));
}

TEST_F(MatrixHelpersTest, MMprodAddsAZeroImaginaryPlaneForComplexOperands) {
  aMatrix* out = nullptr;
  ASSERT_EQ(MMprod(&ctx, mat(1, 2, {1, 2}, {5, 5}), mat(2, 1, {3, 4}, {}), out), nullptr);
  EXPECT_EQ(reals(out), (V{11}));
  ASSERT_NE(out->data.ivp, nullptr);
  EXPECT_EQ(imags(out), (V{0}));
  // An operand without a real plane reads as zero.
  ASSERT_EQ(MMprod(&ctx, mat(1, 2, {}, {1, 1}), mat(2, 1, {3, 4}, {}), out), nullptr);
  EXPECT_EQ(reals(out), (V{0}));
}

TEST_F(MatrixHelpersTest, VectorProductsAndNorms) {
  aVector* out = nullptr;
  EXPECT_EQ(MVprod(&ctx, mat(2, 2, {1, 2, 3, 4}, {}), vec({1, -1}), out), nullptr);
  EXPECT_EQ(reals(out), (V{-1, -1}));
  EXPECT_EQ(key(MVprod(&ctx, mat(2, 2, {1, 2, 3, 4}, {}), vec({1, 2, 3}), out)),
            "array size mismatch");
  EXPECT_EQ(key(MVprod(&ctx, mat(0, 2, {}, {}), vec({1, 2}), out)), "invalid dimension");
  EXPECT_EQ(key(MVprod(&ctx, mat(2, 2, {1, 2, 3, 4}, {}), vec({}), out)), "invalid dimension");

  double dot = -1;
  EXPECT_EQ(Vscalpr(vec({1, 2, 3}), vec({4, 5, 6}), dot), nullptr);
  EXPECT_EQ(dot, 32.0);
  EXPECT_EQ(key(Vscalpr(vec({1, 2}), vec({4, 5, 6}), dot)), "array size mismatch");
  EXPECT_EQ(key(Vscalpr(vec({}), vec({}), dot)), "invalid dimension");

  EXPECT_EQ(Vnorm2(vec({3, 4}, {9, 9})), 5.0);  // real elements only
  EXPECT_EQ(Vnorm2(vec({}, {1, 2})), 0.0);

  EXPECT_EQ(Vcopy(&ctx, vec({1, 2}, {3, 4}), out), nullptr);
  EXPECT_EQ(reals(out), (V{1, 2}));
  EXPECT_EQ(out->data.ivp, nullptr);
  EXPECT_EQ(key(Vcopy(&ctx, nullptr, out)), "Unknown error");
}

TEST_F(MatrixHelpersTest, MtransTransposesTheRealPlaneOnly) {
  aMatrix* out = nullptr;
  const double text = str_elem("x");
  ASSERT_EQ(Mtrans(&ctx, mat(2, 3, {1, 2, 3, 4, 5, text}, {1, 1, 1, 1, 1, 1}, 3), out), nullptr);
  EXPECT_EQ(out->rows(), 3);
  EXPECT_EQ(out->cols(), 2);
  const V r = reals(out);
  EXPECT_EQ((V{r[0], r[1], r[2], r[3], r[4]}), (V{1, 4, 2, 5, 3}));
  EXPECT_EQ(embedded_value(r[5]), embedded_value(text));
  EXPECT_TRUE(out->_flags & MATRIX_HAS_EMBEDDED);
  EXPECT_EQ(out->data.ivp, nullptr);
  EXPECT_EQ(key(Mtrans(&ctx, mat(0, 3, {}, {}), out)), "invalid dimension");
}

TEST_F(MatrixHelpersTest, MvectorCombinesRealPlanes) {
  aMatrix* a = mat(2, 2, {1, 2, 3, 4}, {});
  aMatrix* b = mat(2, 2, {10, 20, 30, 40}, {});
  aMatrix* out = nullptr;
  ASSERT_EQ(Mvector(&ctx, 1, a, 1, b, out), nullptr);
  EXPECT_EQ(reals(out), (V{11, 22, 33, 44}));
  ASSERT_EQ(Mvector(&ctx, 1, a, -1, b, out), nullptr);
  EXPECT_EQ(reals(out), (V{-9, -18, -27, -36}));
  // b = 0: B's shape is not compared, and even an infinite B leaves no trace.
  ASSERT_EQ(Mvector(&ctx, 2, a, 0, mat(3, 1, {INFINITY, 1, 1}, {}), out), nullptr);
  EXPECT_EQ(reals(out), (V{2, 4, 6, 8}));
  EXPECT_EQ(key(Mvector(&ctx, 1, a, 1, mat(2, 1, {1, 1}, {}), out)), "array size mismatch");
  EXPECT_EQ(key(Mvector(&ctx, 1, mat(0, 1, {}, {}), 1, a, out)), "invalid dimension");
}

TEST_F(MatrixHelpersTest, CopiesThatAddAPlane) {
  aMatrix* src = mat(2, 2, {1, 2, 3, 4}, {5, 6, 7, 8}, 3);
  aMatrix* out = nullptr;
  ASSERT_EQ(matrix_copy(&ctx, src, out), nullptr);
  EXPECT_NE(out, src);
  EXPECT_EQ(reals(out), reals(src));
  EXPECT_EQ(imags(out), imags(src));

  ASSERT_EQ(matrix_copy_add_real(&ctx, mat(2, 2, {}, {5, 6, 7, 8}), out), nullptr);
  ASSERT_NE(out->data.rvp, nullptr);
  EXPECT_EQ(reals(out), (V{0, 0, 0, 0}));
  EXPECT_EQ(imags(out), (V{5, 6, 7, 8}));

  ASSERT_EQ(matrix_copy_add_imag(&ctx, src, out), nullptr);
  ASSERT_NE(out->data.ivp, nullptr);
  EXPECT_EQ(reals(out), (V{1, 2, 3, 4}));
  EXPECT_EQ(imags(out), (V{0, 0, 0, 0}));
  EXPECT_EQ(out->_anr, 2);
}

TEST_F(MatrixHelpersTest, Stacking) {
  aMatrix* a = mat(1, 2, {1, 2}, {9, 9});
  aMatrix* b = mat(2, 2, {3, 4, 5, 6}, {}, 3);
  aMatrix* out = nullptr;
  ASSERT_TRUE(pack_two_rr(&ctx, a, b, out));
  EXPECT_EQ(out->rows(), 3);
  EXPECT_EQ(out->cols(), 2);
  EXPECT_EQ(reals(out), (V{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(out->data.ivp, nullptr);

  aMatrix* c = mat(2, 1, {7, 8}, {-1, -2});
  ASSERT_TRUE(pack_two_r(&ctx, b, c, out));
  EXPECT_EQ(reals(out), (V{3, 4, 7, 5, 6, 8}));
  ASSERT_TRUE(pack_three_r(&ctx, c, b, c, out));
  EXPECT_EQ(reals(out), (V{7, 3, 4, 7, 8, 5, 6, 8}));
  EXPECT_EQ(out->data.ivp, nullptr);
  ASSERT_TRUE(pack_three_c(&ctx, c, b, c, out));
  EXPECT_EQ(reals(out), (V{7, 3, 4, 7, 8, 5, 6, 8}));
  EXPECT_EQ(imags(out), (V{-1, 0, 0, -1, -2, 0, 0, -2}));
  ASSERT_TRUE(pack_three_c(&ctx, b, b, b, out));
  ASSERT_NE(out->data.ivp, nullptr);  // present, all zero, for real parts
  EXPECT_EQ(imags(out), V(12, 0.0));

  // Parts that do not fit together are refused rather than read past their ends.
  EXPECT_FALSE(pack_two_rr(&ctx, a, c, out));
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(pack_two_r(&ctx, a, b, out));
  EXPECT_FALSE(pack_three_c(&ctx, b, c, a, out));
}

TEST_F(MatrixHelpersTest, TrianglePackingRoundTrips) {
  // [[1, 9, 9], [2, 4, 9], [3, 5, 6]] with stride 4.
  aMatrix* a = mat(3, 3, {1, 9, 9, 2, 4, 9, 3, 5, 6}, {}, 4);
  aVector* packed = nullptr;
  ASSERT_EQ(lower_matrix_2_vector(&ctx, a, packed), nullptr);
  EXPECT_EQ(reals(packed), (V{1, 2, 3, 4, 5, 6}));
  aMatrix* lower = nullptr;
  ASSERT_EQ(vector_2_lower_matrix(&ctx, packed, lower), nullptr);
  EXPECT_EQ(lower->rows(), 3);
  EXPECT_EQ(lower->cols(), 3);
  EXPECT_EQ(reals(lower), (V{1, 0, 0, 2, 4, 0, 3, 5, 6}));

  ASSERT_EQ(vector_2_lower_matrix(&ctx, vec({7}), lower), nullptr);
  EXPECT_EQ(reals(lower), (V{7}));
}

TEST_F(MatrixHelpersTest, TrianglePackingErrors) {
  aVector* packed = reinterpret_cast<aVector*>(1);
  EXPECT_EQ(lower_matrix_2_vector(&ctx, mat(2, 2, {}, {1, 1, 1, 1}), packed), nullptr);
  EXPECT_EQ(packed, nullptr);
  EXPECT_EQ(key(lower_matrix_2_vector(&ctx, mat(2, 3, {1, 2, 3, 4, 5, 6}, {}), packed)),
            "must be square");
  EXPECT_EQ(key(lower_matrix_2_vector(&ctx, mat(0, 1, {}, {}), packed)), "invalid dimension");

  aMatrix* lower = nullptr;
  for (int n : {0, 2, 4, 5, 7}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(key(vector_2_lower_matrix(&ctx, vec(V(n, 1.0)), lower)), "invalid dimension");
    EXPECT_EQ(lower, nullptr);
  }
  ASSERT_EQ(vector_2_lower_matrix(&ctx, vec(V(10, 1.0)), lower), nullptr);
  EXPECT_EQ(lower->rows(), 4);
}

}  // namespace
