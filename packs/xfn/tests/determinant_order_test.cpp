// The determinant's decomposition runs down columns; it must give exactly what the row-wise
// formulation of the same algorithm gives.
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "value_fixture.h"
#include "xfn/determinant.h"

namespace {

// Crout's decomposition with implicit pivoting, written row-wise as the algorithm reads; 0 for
// a zero pivot before the last column.
double reference_det(std::vector<double> a, int n) {
  auto at = [&](int i, int j) -> double& { return a[i + static_cast<size_t>(j) * n]; };
  std::vector<double> scale(n);
  for (int i = 0; i < n; ++i) {
    double big = 0.0;
    for (int j = 0; j < n; ++j) big = std::max(big, std::fabs(at(i, j)));
    scale[i] = 1.0 / big;
  }
  double parity = 1.0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      double sum = at(i, j);
      for (int k = 0; k < i; ++k) sum = sum - at(i, k) * at(k, j);
      at(i, j) = sum;
    }
    double best = 0.0;
    int pivot = j;
    for (int i = j; i < n; ++i) {
      double sum = at(i, j);
      for (int k = 0; k < j; ++k) sum = sum - at(i, k) * at(k, j);
      at(i, j) = sum;
      if (scale[i] * std::fabs(sum) >= best) {
        best = scale[i] * std::fabs(sum);
        pivot = i;
      }
    }
    if (pivot != j) {
      for (int k = 0; k < n; ++k) std::swap(at(pivot, k), at(j, k));
      parity = -parity;
      scale[pivot] = scale[j];
    }
    if (j != n - 1 && at(j, j) == 0.0) return 0.0;
    if (j != n - 1)
      for (int i = j + 1; i < n; ++i) at(i, j) = at(i, j) / at(j, j);
  }
  double product = 1.0;
  for (int i = 0; i < n; ++i) product = product * at(i, i);
  return parity * product;
}

class DeterminantOrder : public xfn_test::ValueTest {};

// Uniform elements, and whole numbers in [-2, 2] (equal pivot candidates, zero pivots), on
// orders around the panel width of the factorisation.
TEST_F(DeterminantOrder, ColumnOrderGivesTheRowWiseResultExactly) {
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  std::uniform_int_distribution<int> whole(-2, 2);
  for (bool integers : {false, true}) {
    for (int n : {4, 5, 7, 16, 33, 60, 64, 65, 100, 131}) {
      std::vector<std::vector<double>> rows(n, std::vector<double>(n));
      std::vector<double> packed(static_cast<size_t>(n) * n);
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
          packed[i + static_cast<size_t>(j) * n] = rows[i][j] =
              integers ? whole(rng) : value(rng);
      aComplex* d = det(ctx(), matrix(rows));
      ASSERT_EQ(d->type, Num);
      const double expected = reference_det(packed, n);
      EXPECT_EQ(std::signbit(d->data.rp), std::signbit(expected)) << "n = " << n;
      EXPECT_EQ(d->data.rp, expected) << "n = " << n;  // bit for bit
    }
  }
}

// A zero last pivot leaves the product of the pivots, with its sign.
TEST_F(DeterminantOrder, ZeroLastPivotGivesTheSignedProduct) {
  std::vector<std::vector<double>> rows = {
      {2, 1, 1, 4}, {1, 3, 2, 6}, {1, 0, 0, 1}, {4, 1, 5, 10}};  // column 4 = 1 + 2 + 3
  std::vector<double> packed(16);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) packed[i + 4 * j] = rows[i][j];
  const double expected = reference_det(packed, 4);
  aComplex* d = det(ctx(), matrix(rows));
  ASSERT_EQ(d->type, Num);
  EXPECT_EQ(d->data.rp, 0.0);
  EXPECT_EQ(std::signbit(d->data.rp), std::signbit(expected));
}

}  // namespace
