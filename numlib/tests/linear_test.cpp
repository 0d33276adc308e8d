// LU decomposition, solve and inverse: pivoting, singular matrices, shapes.
#include <cmath>

#include "numlib/linear.h"
#include "numlib_fixture.h"

namespace {

struct Lu {
  explicit Lu(int n, std::vector<double> a)
      : a(n, n, MUTIL_DOUBLE, a), lu(n, n, MUTIL_DOUBLE), piv(n, 1, MUTIL_SINT32) {}
  _mutil_errcode decompose() { return matuniv_lu_decomposition(&a.m, nullptr, &piv.m, &lu.m); }
  Matrix a, lu, piv;
};

TEST(Lu, PivotingChoices) {
  Lu swap(2, {0, 1, 1, 0});
  ASSERT_EQ(swap.decompose(), 0);
  EXPECT_EQ(swap.piv.values<int32_t>(), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(swap.lu.values<double>(), (std::vector<double>{1, 0, 0, 1}));
  Matrix inv(2, 2, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_inverse(&swap.a.m, nullptr, &inv.m), 0);
  EXPECT_EQ(inv.values<double>(), (std::vector<double>{0, 1, 1, 0}));

  Lu scaled(2, {2, 4, 1, 3});
  ASSERT_EQ(scaled.decompose(), 0);
  EXPECT_EQ(scaled.piv.data<int32_t>()[0], 0);
  Lu tie(2, {1, 0, 1, 0.5});
  ASSERT_EQ(tie.decompose(), 0);
  EXPECT_EQ(tie.piv.data<int32_t>()[0], 1);  // the later of equal candidates
}

// A singular matrix answers 12 whether or not it has a zero row, and the inverse passes it on
// instead of handing out values near 1e20.
TEST(Lu, SingularMatricesAnswer12) {
  for (const auto& a : {std::vector<double>{1, 2, 0, 0}, std::vector<double>{1, 2, 2, 4},
                        std::vector<double>{0, 0, 0, 0}, std::vector<double>{1, 1, 1, 1}}) {
    Lu s(2, a);
    EXPECT_EQ(s.decompose(), MUTIL_ERR_SINGULAR_MATRIX);
    Matrix inv(2, 2, MUTIL_DOUBLE);
    EXPECT_EQ(matuniv_inverse(&s.a.m, nullptr, &inv.m), MUTIL_ERR_SINGULAR_MATRIX);
  }
  Lu three(3, {1, 2, 3, 2, 4, 6, 1, 1, 1});
  EXPECT_EQ(three.decompose(), MUTIL_ERR_SINGULAR_MATRIX);
}

TEST(Lu, SolveShapesTypesAndLeadingZeros) {
  Lu m(3, {2, 1, 1, 1, 3, 2, 1, 0, 0});
  ASSERT_EQ(m.decompose(), 0);
  Matrix b(3, 1, MUTIL_DOUBLE, std::vector<double>{0, 0, 5}), x(3, 1, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_lu_solve(&m.lu.m, &b.m, &m.piv.m, nullptr, &x.m), 0);
  const std::vector<double> want{5, 15, -25};  // A x = b solved by hand
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(x.data<double>()[k], want[k], 1e-12);
  ASSERT_EQ(matuniv_lu_solve(&m.lu.m, &b.m, &m.piv.m, nullptr, &b.m), 0);  // in place
  EXPECT_NEAR(b.data<double>()[2], -25, 1e-12);
  Matrix row(1, 3, MUTIL_DOUBLE);
  EXPECT_EQ(matuniv_lu_solve(&m.lu.m, &row.m, &m.piv.m, nullptr, &x.m), MUTIL_ERR_ILLEGAL_SIZE);
  Matrix u32(3, 1, MUTIL_UINT32);
  EXPECT_EQ(matuniv_lu_decomposition(&m.a.m, nullptr, &u32.m, &m.lu.m), MUTIL_ERR_ILLEGAL_TYPE);
  m.piv.data<int32_t>()[0] = 7;  // not a row: refused, never used as an index
  EXPECT_EQ(matuniv_lu_solve(&m.lu.m, &b.m, &m.piv.m, nullptr, &x.m), MUTIL_ERR_ILLEGAL_VALUE);
  StopContext stop;
  EXPECT_EQ(matuniv_lu_decomposition(&m.a.m, &stop.ctx, &m.piv.m, &m.lu.m), MUTIL_ERR_INTERRUPT);
}

}  // namespace
