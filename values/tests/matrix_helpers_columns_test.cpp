// Column work, symmetry tests and the release of an all-zero imaginary plane.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "matrix_helpers_test_support.h"
#include "values/matrix_helpers.h"

namespace {

using helpers_test::ArrayTest;
using helpers_test::imags;
using helpers_test::key;
using helpers_test::reals;
using V = std::vector<double>;

class ColumnsTest : public ArrayTest {};

TEST_F(ColumnsTest, MtoVcolCopiesOneColumn) {
  aMatrix* a = mat(2, 3, {1, 2, 3, 4, 5, 6}, {}, 5);
  aVector* v = vec({9, 9, 9}, {7, 7, 7});
  ASSERT_EQ(MtoVcol(a, 1, v), nullptr);
  EXPECT_EQ(reals(v), (V{2, 5, 9}));
  EXPECT_EQ(imags(v), (V{0, 0, 7}));

  EXPECT_EQ(key(MtoVcol(a, 3, v)), "index out of bounds");
  EXPECT_EQ(key(MtoVcol(a, -1, v)), "index out of bounds");
  EXPECT_EQ(key(MtoVcol(a, 0, vec({1}))), "invalid dimension");  // too short for a column
  EXPECT_EQ(key(MtoVcol(mat(0, 2, {}, {}), 0, v)), "invalid dimension");
  EXPECT_EQ(key(MtoVcol(nullptr, 0, v)), "Unknown error");
  EXPECT_EQ(key(MtoVcol(a, 0, nullptr)), "Unknown error");
}

TEST_F(ColumnsTest, MtoVcolMakesTheRealPlaneOnlyForANonZeroValue) {
  aVector* v = vec({}, {1, 1});
  ASSERT_EQ(v->data.rvp, nullptr);
  ASSERT_EQ(MtoVcol(mat(2, 2, {0, 1, 0, 2}, {}), 0, v), nullptr);
  EXPECT_EQ(v->data.rvp, nullptr);  // zeros into an absent plane make nothing
  EXPECT_EQ(imags(v), (V{0, 0}));
  ASSERT_EQ(MtoVcol(mat(2, 2, {0, 1, 0, 2}, {}), 1, v), nullptr);
  ASSERT_NE(v->data.rvp, nullptr);
  EXPECT_EQ(reals(v), (V{1, 2}));
}

TEST_F(ColumnsTest, ZeroColClearsFromARowDown) {
  aMatrix* a = mat(3, 2, {1, 2, 3, 4, 5, 6}, {}, 4);
  zero_col(1, 1, a);
  EXPECT_EQ(reals(a), (V{1, 2, 3, 0, 5, 0}));
  zero_col(0, -5, a);
  EXPECT_EQ(reals(a), (V{0, 2, 0, 0, 0, 0}));
  zero_col(2, 0, a);  // no such column: nothing
  aMatrix* no_plane = mat(2, 1, {}, {1, 1});
  zero_col(0, 0, no_plane);
  EXPECT_EQ(no_plane->data.rvp, nullptr);
}

TEST_F(ColumnsTest, RealToComplexCopies) {
  aVector* dst = vec({9, 9, 9}, {8, 8, 8});
  real_to_complex_v(static_cast<aRealVec*>(vec({1, 2})), dst);
  EXPECT_EQ(reals(dst), (V{1, 2, 9}));
  EXPECT_EQ(imags(dst), (V{0, 0, 8}));

  aVector* lazy = vec({}, {3, 3});
  real_to_complex_v(static_cast<aRealVec*>(vec({0, 5})), lazy);
  EXPECT_EQ(reals(lazy), (V{0, 5}));
  EXPECT_EQ(imags(lazy), (V{0, 0}));

  aMatrix* m = mat(2, 2, {9, 9, 9, 9}, {8, 8, 8, 8}, 3);
  real_to_complex_m(static_cast<aRealMatrix*>(mat(2, 1, {1, 2}, {})), m);
  EXPECT_EQ(reals(m), (V{1, 9, 2, 9}));
  EXPECT_EQ(imags(m), (V{0, 8, 0, 8}));
  // A larger source writes only what the target has.
  real_to_complex_m(static_cast<aRealMatrix*>(mat(3, 3, V(9, 4.0), {})), m);
  EXPECT_EQ(reals(m), (V{4, 4, 4, 4}));
}

TEST_F(ColumnsTest, RenormalizeStopsAtTheFirstZeroColumn) {
  // Columns (3, 4), (0, 0), (1, 0).
  aMatrix* a = mat(2, 3, {3, 0, 1, 4, 0, 0}, {});
  renormalize_matrix_cols(a);
  EXPECT_EQ(reals(a), (V{0.6, 0, 1, 0.8, 0, 0}));

  aMatrix* c = mat(2, 1, {3, 0}, {0, 4}, 3);
  renormalize_matrix_cols(c);
  EXPECT_EQ(reals(c), (V{0.6, 0}));
  EXPECT_EQ(imags(c), (V{0, 0.8}));
}

TEST_F(ColumnsTest, Hermtest) {
  struct Case {
    const char* name;
    aMatrix* m;
    const char* message;
    bool hermitian;
  };
  const Case cases[] = {
      {"real symmetric", mat(2, 2, {1, 2, 2, 3}, {}), nullptr, true},
      {"hermitian", mat(2, 2, {1, 2, 2, 3}, {0, 5, -5, 0}, 4), nullptr, true},
      {"complex symmetric", mat(2, 2, {1, 2, 2, 3}, {0, 5, 5, 0}), nullptr, false},
      {"imaginary diagonal", mat(1, 1, {1}, {1}), nullptr, false},
      {"real unsymmetric", mat(2, 2, {1, 2, 3, 4}, {}), nullptr, false},
      {"wide", mat(2, 3, {1, 0, 0, 0, 1, 0}, {}), nullptr, false},
      {"tall", mat(3, 2, {1, 0, 0, 1, 0, 0}, {}), nullptr, false},
      {"empty", mat(0, 2, {}, {}), "invalid dimension", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool out = !c.hermitian;
    EXPECT_EQ(key(hermtest(c.m, out)), key(c.message));
    EXPECT_EQ(out, c.hermitian);
  }
}

TEST_F(ColumnsTest, Symmetry) {
  EXPECT_TRUE(symmetry(mat(2, 2, {1, 2, 2, 3}, {0, 5, 5, 0}, 3)));
  EXPECT_FALSE(symmetry(mat(2, 2, {1, 2, 2, 3}, {0, 5, -5, 0})));
  EXPECT_FALSE(symmetry(mat(2, 2, {1, 2, 3, 3}, {})));
  EXPECT_FALSE(symmetry(mat(2, 3, {1, 0, 0, 0, 1, 0}, {})));
  EXPECT_TRUE(symmetry(mat(1, 1, {}, {})));
}

TEST_F(ColumnsTest, PureRealDropsOnlyAnAllZeroPlane) {
  aMatrix* zero_imag = mat(2, 2, {1, 2, 3, 4}, {0, -0.0, 0, 0}, 3);
  zero_imag->data.ivp[2] = 7;  // outside the shape (stride 3): not an element
  EXPECT_TRUE(pure_real(zero_imag));
  EXPECT_EQ(zero_imag->data.ivp, nullptr);
  EXPECT_EQ(reals(zero_imag), (V{1, 2, 3, 4}));

  EXPECT_TRUE(pure_real(mat(1, 2, {1, 2}, {})));

  aMatrix* complex = mat(1, 2, {1, 2}, {0, 1e-300});
  EXPECT_FALSE(pure_real(complex));
  EXPECT_NE(complex->data.ivp, nullptr);

  aMatrix* nan_imag = mat(1, 2, {1, 2}, {0, std::numeric_limits<double>::quiet_NaN()});
  EXPECT_FALSE(pure_real(nan_imag));  // a NaN is not zero: the plane stays
  EXPECT_NE(nan_imag->data.ivp, nullptr);
}

TEST_F(ColumnsTest, ImaginaryAllZeroReadsOnlyTheElementsAndKeepsThePlane) {
  aMatrix* zero_imag = mat(2, 2, {1, 2, 3, 4}, {0, -0.0, 0, 0}, 3);
  zero_imag->data.ivp[2] = 7;  // outside the shape (stride 3): not an element
  EXPECT_TRUE(imaginary_all_zero(zero_imag));
  EXPECT_NE(zero_imag->data.ivp, nullptr);
  EXPECT_TRUE(imaginary_all_zero(mat(1, 2, {1, 2}, {})));
  EXPECT_FALSE(imaginary_all_zero(mat(1, 2, {1, 2}, {0, 1e-300})));
  EXPECT_FALSE(imaginary_all_zero(mat(1, 2, {1, 2}, {0, std::numeric_limits<double>::quiet_NaN()})));
}

}  // namespace
