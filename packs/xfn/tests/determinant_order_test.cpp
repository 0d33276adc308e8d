// The determinant's decomposition runs down columns; it must give exactly what the row-wise
// formulation of the same algorithm gives.
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "value_fixture.h"
#include "xfn/determinant.h"

namespace {

// Crout's decomposition with implicit pivoting, written row-wise as the algorithm reads.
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
    if (j != n - 1)
      for (int i = j + 1; i < n; ++i) at(i, j) = at(i, j) / at(j, j);
  }
  double product = 1.0;
  for (int i = 0; i < n; ++i) product = product * at(i, i);
  return parity * product;
}

class DeterminantOrder : public xfn_test::ValueTest {};

TEST_F(DeterminantOrder, ColumnOrderGivesTheRowWiseResultExactly) {
  std::mt19937 rng(20261213);
  std::uniform_real_distribution<double> value(-1.0, 1.0);
  for (int n : {4, 5, 7, 16, 33, 60}) {
    std::vector<std::vector<double>> rows(n, std::vector<double>(n));
    std::vector<double> packed(static_cast<size_t>(n) * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) packed[i + static_cast<size_t>(j) * n] = rows[i][j] = value(rng);
    aComplex* d = det(ctx(), matrix(rows));
    ASSERT_EQ(d->type, Num);
    EXPECT_EQ(d->data.rp, reference_det(packed, n)) << "n = " << n;  // bit for bit
  }
}

}  // namespace
