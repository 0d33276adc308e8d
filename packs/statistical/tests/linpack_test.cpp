// The LINPACK and BLAS kernels of loess: invariants of the decompositions (reconstruction,
// orthogonality, ordering) and the reference routines' special answers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "linpack.h"

namespace stat_test {
namespace {

using namespace statistical;

constexpr double EPS = 2.220446049250313e-16;

std::vector<double> random_matrix(int n, int p, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<double> a(static_cast<size_t>(n) * p);
  for (double& v : a) v = u(g);
  return a;
}

TEST(Linpack, BlasSpecialAnswers) {
  const double big[] = {3e300, 4e300};
  const int two = 2, one = 1, three = 3, zero = 0;
  EXPECT_EQ(dnrm2(&two, big, &one), 5e300);
  const double v[] = {1, -3, 3};
  EXPECT_EQ(idamax(&three, v, &one), 2);
  EXPECT_EQ(idamax(&zero, v, &one), 0);
  EXPECT_EQ(ddot(&zero, v, &one, v, &one), 0);
  double a = 0, b = 0, c = 7, s = 7;
  drotg(&a, &b, &c, &s);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(copy_sign(2, -0.0), 2);
  EXPECT_EQ(copy_sign(2, -1.0), -2);
}

TEST(Linpack, SvdReconstructsAndOrdersItsValues) {
  for (int job : {21, 11}) {
    for (auto [n, p] : {std::pair{5, 3}, std::pair{6, 6}, std::pair{4, 7}}) {
      std::vector<double> x = random_matrix(n, p, 11 * n + p), a = x;
      const int ncu = job / 10 > 1 ? std::min(n, p) : n;
      std::vector<double> s(std::min(n + 1, p) + 1), e(p + 1), u(static_cast<size_t>(n) * n),
          v(static_cast<size_t>(p) * p), work(n + 1);
      int info = -1;
      dsvdc(x.data(), &n, &n, &p, s.data(), e.data(), u.data(), &n, v.data(), &p, work.data(), &job,
            &info);
      ASSERT_EQ(info, 0);
      const int k = std::min(n, p);
      for (int i = 1; i < k; ++i) EXPECT_GE(s[i - 1], s[i]);
      EXPECT_GE(s[k - 1], 0);
      // A = U diag(s) V' over the first min(n, p) vectors.
      double worst = 0;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < p; ++j) {
          double r = 0;
          for (int l = 0; l < k; ++l) r += u[i + l * n] * s[l] * v[j + l * p];
          worst = std::max(worst, std::fabs(r - a[i + j * n]));
        }
      EXPECT_LT(worst, 64 * EPS * s[0]) << n << "x" << p << " job " << job;
      // The left vectors that were asked for are orthonormal.
      for (int l = 0; l < ncu; ++l)
        for (int m = 0; m < ncu; ++m) {
          double dot = 0;
          for (int i = 0; i < n; ++i) dot += u[i + l * n] * u[i + m * n];
          EXPECT_NEAR(dot, l == m ? 1 : 0, 64 * EPS);
        }
    }
  }
}

TEST(Linpack, QrFactorsApplyAsOrthogonalTransformations) {
  const int n = 7, p = 3;
  std::vector<double> x = random_matrix(n, p, 5), a = x, qraux(p);
  const int job0 = 0;
  dqrdc(x.data(), &n, &n, &p, qraux.data(), nullptr, nullptr, &job0);
  // Q' A = R: apply Q' to each column of A.
  for (int j = 0; j < p; ++j) {
    std::vector<double> col(a.begin() + j * n, a.begin() + (j + 1) * n);
    int info = -1;
    const int job = 1000;
    dqrsl(x.data(), &n, &n, &p, qraux.data(), col.data(), nullptr, col.data(), nullptr, nullptr,
          nullptr, &job, &info);
    EXPECT_EQ(info, 0);
    for (int i = 0; i < n; ++i) {
      const double r = i <= j ? x[i + j * n] : 0.0;
      EXPECT_NEAR(col[i], r, 64 * EPS) << i << "," << j;
    }
  }
  // Q (Q' y) = y.
  std::vector<double> y = random_matrix(n, 1, 9), qty(n), back(n);
  int info = 0;
  const int to_qty = 1000, to_qy = 10000;
  dqrsl(x.data(), &n, &n, &p, qraux.data(), y.data(), nullptr, qty.data(), nullptr, nullptr,
        nullptr, &to_qty, &info);
  dqrsl(x.data(), &n, &n, &p, qraux.data(), qty.data(), back.data(), nullptr, nullptr, nullptr,
        nullptr, &to_qy, &info);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(back[i], y[i], 64 * EPS);
}

}  // namespace
}  // namespace stat_test
