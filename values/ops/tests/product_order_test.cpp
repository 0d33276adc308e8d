// The matrix product in register tiles gives exactly what the column-by-column product gives:
// each element's inner sum in extended precision, added to the result once per 20 terms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "arithmetic_product.h"

namespace {

using xfn_detail::PlanePair;

// The column-by-column product of one pair of real planes.
void reference_product(double* c, int64_t ldc, const double* a, int64_t lda, const double* b,
                       int64_t ldb, int m, int k, int n, bool subtract) {
  std::vector<long double> acc(static_cast<size_t>(m));
  for (int j = 0; j < n; ++j) {
    for (int p0 = 0; p0 < k; p0 += 20) {
      const int p1 = std::min(k, p0 + 20);
      std::fill(acc.begin(), acc.end(), 0.0L);
      for (int p = p0; p < p1; ++p) {
        const long double bpj = b[p + j * ldb];
        for (int i = 0; i < m; ++i) acc[i] += a[i + p * lda] * bpj;
      }
      for (int i = 0; i < m; ++i) {
        double& x = c[i + j * ldc];
        x = static_cast<double>(subtract ? x - acc[i] : x + acc[i]);
      }
    }
  }
}

TEST(ProductOrder, TilesGiveTheColumnByColumnProductBitForBit) {
  std::mt19937 engine(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto plane = [&](int64_t count) {
    std::vector<double> v(static_cast<size_t>(count));
    for (double& x : v) x = u(engine) * (1 << (engine() % 20));
    return v;
  };
  for (int m : {1, 2, 3, 7, 20}) {
    for (int k : {1, 5, 20, 21, 41}) {
      for (int n : {1, 2, 5, 8}) {
        const std::vector<double> ar = plane(m * k), ai = plane(m * k), br = plane(k * n),
                                  bi = plane(k * n);
        std::vector<double> cr(static_cast<size_t>(m * n), 0.0), ci = cr;
        xfn_detail::complex_product(cr.data(), ci.data(), m, PlanePair{ar.data(), ai.data(), m},
                                    PlanePair{br.data(), bi.data(), k}, m, k, n);
        std::vector<double> er(static_cast<size_t>(m * n), 0.0), ei = er;
        reference_product(er.data(), m, ar.data(), m, br.data(), k, m, k, n, false);
        reference_product(er.data(), m, ai.data(), m, bi.data(), k, m, k, n, true);
        reference_product(ei.data(), m, ar.data(), m, bi.data(), k, m, k, n, false);
        reference_product(ei.data(), m, ai.data(), m, br.data(), k, m, k, n, false);
        EXPECT_EQ(std::memcmp(cr.data(), er.data(), cr.size() * sizeof(double)), 0)
            << m << " x " << k << " x " << n;
        EXPECT_EQ(std::memcmp(ci.data(), ei.data(), ci.size() * sizeof(double)), 0)
            << m << " x " << k << " x " << n;
      }
    }
  }
}

}  // namespace
