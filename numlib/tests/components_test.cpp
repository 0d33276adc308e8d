// Non-negative least squares against scipy and principal components against numpy's SVD.
#include <cmath>
#include <fstream>
#include <sstream>

#include "numlib/components.h"
#include "numlib/linear.h"
#include "numlib_fixture.h"

namespace {

using Groups = std::vector<std::vector<double>>;

std::vector<std::pair<std::vector<int>, Groups>> table(const std::string& kind, int heads) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/references.txt");
  std::vector<std::pair<std::vector<int>, Groups>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string w;
    words >> w;
    if (w != kind) continue;
    std::vector<int> head(heads);
    for (int& h : head) words >> h;
    Groups g(1);
    while (words >> w) {
      if (w == ";") g.emplace_back();
      else g.back().push_back(std::strtod(w.c_str(), nullptr));
    }
    rows.emplace_back(head, g);
  }
  EXPECT_FALSE(rows.empty()) << kind;
  return rows;
}

_dbl_mat* dbl(Matrix& m) { return reinterpret_cast<_dbl_mat*>(&m.m); }

TEST(Nnls, MatchesScipy) {
  for (const auto& [head, g] : table("nnls", 2)) {
    const int m = head[0], n = head[1];
    SCOPED_TRACE(std::to_string(m) + "x" + std::to_string(n));
    Matrix a(m, n, MUTIL_DOUBLE, g[0]), b(m, 1, MUTIL_DOUBLE, g[1]), x(1, n, MUTIL_DOUBLE);
    ASSERT_EQ(matdbl_non_negative_least_squares(dbl(a), dbl(b), nullptr, dbl(x)), 0);
    for (int k = 0; k < n; ++k) EXPECT_NEAR(x.values<double>()[k], g[2][k], 1e-9) << k;
    EXPECT_EQ(a.values<double>(), g[0]);  // the caller's A and b are unchanged
    EXPECT_EQ(b.values<double>(), g[1]);
  }
}

TEST(Nnls, EdgeCases) {
  Matrix id(2, 2, MUTIL_DOUBLE, std::vector<double>{1, 0, 0, 1});
  Matrix b(2, 1, MUTIL_DOUBLE, std::vector<double>{1, -1}), x(2, 1, MUTIL_DOUBLE);
  ASSERT_EQ(matdbl_non_negative_least_squares(dbl(id), dbl(b), nullptr, dbl(x)), 0);
  EXPECT_EQ(x.values<double>(), (std::vector<double>{1, 0}));

  Matrix twin(3, 2, MUTIL_DOUBLE, std::vector<double>{1, 1, 1, 1, 1, 1});
  Matrix twos(3, 1, MUTIL_DOUBLE, std::vector<double>{2, 2, 2});
  ASSERT_EQ(matdbl_non_negative_least_squares(dbl(twin), dbl(twos), nullptr, dbl(x)), 0);
  EXPECT_NEAR(x.values<double>()[0] + x.values<double>()[1], 2, 1e-12);
  EXPECT_EQ(x.values<double>()[1], 0);

  Matrix zero(2, 1, MUTIL_DOUBLE, std::vector<double>{0, 0});
  x.data<double>()[0] = 5;
  ASSERT_EQ(matdbl_non_negative_least_squares(dbl(id), dbl(zero), nullptr, dbl(x)), 0);
  EXPECT_EQ(x.values<double>(), (std::vector<double>{0, 0}));

  Matrix b3(3, 1, MUTIL_DOUBLE), x3(3, 1, MUTIL_DOUBLE);
  EXPECT_EQ(matdbl_non_negative_least_squares(dbl(id), dbl(b3), nullptr, dbl(x)), 4);
  EXPECT_EQ(matdbl_non_negative_least_squares(dbl(id), dbl(b), nullptr, dbl(x3)), 4);
  StopContext stop;
  EXPECT_EQ(matdbl_non_negative_least_squares(dbl(id), dbl(b), &stop.ctx, dbl(x)), 11);
}

// A set of k matrices of the given type, each rows x cols, filled plane by plane.
struct Set {
  Set(int k, int rows, int cols, int32_t type) {
    EXPECT_EQ(matset_malloc(&s, 1, &k), 0);
    EXPECT_EQ(matset_malloc_matrices(&s, rows, cols, type), 0);
  }
  ~Set() {
    matset_free_matrices(&s);
    matset_free(&s);
  }
  _mat_set s{};
};

TEST(Components, MatchNumpysSvdUpToSign) {
  for (const auto& [head, g] : table("pca", 2)) {
    const int k = head[0], p = head[1];
    SCOPED_TRACE(std::to_string(k) + " planes of " + std::to_string(p));
    Set in(k, 1, p, MUTIL_UINT8), out(k, p, 1, MUTIL_DOUBLE);
    for (int j = 0; j < k; ++j)
      for (int r = 0; r < p; ++r) static_cast<uint8_t*>(in.s.mats[j].data)[r] = uint8_t(g[0][j * p + r]);
    ASSERT_EQ(matset_principal_components_analysis(&in.s, nullptr, &out.s), 0);
    for (int c = 0; c < k; ++c) {
      const double* y = static_cast<double*>(out.s.mats[c].data);
      const double* want = &g[1][c * p];
      double dot = 0, scale = 0;
      for (int r = 0; r < p; ++r) dot += y[r] * want[r], scale += want[r] * want[r];
      const double sign = dot < 0 ? -1 : 1;
      for (int r = 0; r < p; ++r)
        EXPECT_NEAR(sign * y[r], want[r], 1e-7 * std::sqrt(scale) + 1e-9) << c << "," << r;
    }
  }
}

TEST(Components, RefusalsAndIdenticalPlanes) {
  Set one(1, 2, 2, MUTIL_UINT8), out1(1, 2, 2, MUTIL_DOUBLE);
  EXPECT_EQ(matset_principal_components_analysis(&one.s, nullptr, &out1.s), 4);
  Set flt(3, 2, 2, MUTIL_FLOAT), out3(3, 2, 2, MUTIL_DOUBLE);
  EXPECT_EQ(matset_principal_components_analysis(&flt.s, nullptr, &out3.s), 5);
  Set wide(3, 2, 3, MUTIL_UINT8);
  EXPECT_EQ(matset_principal_components_analysis(&wide.s, nullptr, &out3.s), 5);
  Set u32(2, 2, 2, MUTIL_UINT32), out2(2, 4, 1, MUTIL_DOUBLE);
  EXPECT_EQ(matu8_principal_components_analysis(&u32.s, nullptr, &out2.s), 5);

  Set twin(2, 2, 2, MUTIL_UINT32);
  const uint32_t values[] = {3000000000u, 1, 2, 7};
  for (int j = 0; j < 2; ++j) std::memcpy(twin.s.mats[j].data, values, sizeof values);
  ASSERT_EQ(matset_principal_components_analysis(&twin.s, nullptr, &out2.s), 0);
  const double* first = static_cast<double*>(out2.s.mats[0].data);
  const double* second = static_cast<double*>(out2.s.mats[1].data);
  for (int r = 0; r < 4; ++r) {
    EXPECT_NEAR(std::fabs(first[r]), values[r] * std::sqrt(2.0), 1e-6 * 3e9);
    EXPECT_NEAR(second[r], 0, 1e-6 * 3e9);
  }
  StopContext stop;
  EXPECT_EQ(matset_principal_components_analysis(&twin.s, &stop.ctx, &out2.s), 11);
}

}  // namespace
