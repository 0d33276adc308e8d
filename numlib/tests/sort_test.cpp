// Index sort and selection, permutation, lookup, median, quantiles and histogram.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "numlib/cast.h"
#include "numlib/sort.h"
#include "numlib_fixture.h"

namespace {

std::vector<int32_t> index_of(const _univ_mat& data, const _univ_mat* positions = nullptr,
                              _mutil_errcode want = 0) {
  Matrix index(data.nrow, data.ncol, MUTIL_SINT32);
  EXPECT_EQ(matuniv_sort_index_partial(&data, positions, nullptr, &index.m), want);
  return index.values<int32_t>();
}

TEST(Sort, IndexSortPermutationAndSort) {
  Matrix one(1, 1, MUTIL_DOUBLE, std::vector<double>{3});
  EXPECT_EQ(index_of(one.m), std::vector<int32_t>{0});
  Matrix d(1, 4, MUTIL_SINT16, std::vector<int16_t>{5, 3, 9, 1});
  EXPECT_EQ(index_of(d.m), (std::vector<int32_t>{3, 1, 0, 2}));
  Matrix sorted(1, 4, MUTIL_SINT16);
  ASSERT_EQ(matuniv_sort(&d.m, nullptr, &sorted.m), 0);
  EXPECT_EQ(sorted.values<int16_t>(), (std::vector<int16_t>{1, 3, 5, 9}));

  Matrix pos(1, 1, MUTIL_SINT32, std::vector<int32_t>{0});
  EXPECT_EQ(index_of(d.m, &pos.m)[0], 3);
  Matrix beyond(1, 1, MUTIL_SINT32, std::vector<int32_t>{4});
  Matrix untouched(1, 4, MUTIL_SINT32, std::vector<int32_t>{7, 7, 7, 7});
  EXPECT_EQ(matuniv_sort_index_partial(&d.m, &beyond.m, nullptr, &untouched.m), 6);
  EXPECT_EQ(untouched.values<int32_t>(), std::vector<int32_t>(4, 7));
  Matrix six(2, 3, MUTIL_UINT8), flat(1, 6, MUTIL_SINT32);
  EXPECT_EQ(matuniv_sort_index_partial(&six.m, nullptr, nullptr, &flat.m), 4);
  Matrix cpx(1, 2, MUTIL_DCOMPLEX), i2(1, 2, MUTIL_SINT32);
  EXPECT_EQ(matuniv_sort_index_partial(&cpx.m, nullptr, nullptr, &i2.m), 5);
  EXPECT_EQ(matuniv_permute(&cpx.m, &i2.m, nullptr, &cpx.m), 5);

  Matrix perm(1, 4, MUTIL_SINT32, std::vector<int32_t>{3, 2, 1, -1}), out(1, 4, MUTIL_SINT16);
  EXPECT_EQ(matuniv_permute(&d.m, &perm.m, nullptr, &out.m), 6);
  EXPECT_EQ(out.values<int16_t>(), (std::vector<int16_t>{1, 9, 3, 0}));
}

// Sorted, reversed, all-equal and NaN-laden data of 10^6 elements: every range stays inside
// the data, NaNs come last, and the result is ordered.
TEST(Sort, LargeAdversarialData) {
  const int n = 1000000;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<std::vector<double>> cases(5, std::vector<double>(n));
  for (int k = 0; k < n; ++k) {
    cases[0][k] = k;
    cases[1][k] = n - k;
    cases[2][k] = 4;
    cases[3][k] = k % 3 == 0 ? nan : double((int64_t{k} * 7919) % 1000);
    cases[4][k] = k % 2 ? nan : -double(k);
  }
  for (size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(c);
    Matrix data(1000, 1000, MUTIL_DOUBLE, cases[c]), out(1000, 1000, MUTIL_DOUBLE);
    ASSERT_EQ(matuniv_sort(&data.m, nullptr, &out.m), 0);
    const std::vector<double> got = out.values<double>();
    const auto first_nan =
        std::find_if(got.begin(), got.end(), [](double x) { return std::isnan(x); });
    EXPECT_TRUE(std::all_of(first_nan, got.end(), [](double x) { return std::isnan(x); }));
    EXPECT_TRUE(std::is_sorted(got.begin(), first_nan));
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](double x) { return std::isnan(x); }),
              std::count_if(cases[c].begin(), cases[c].end(), [](double x) { return std::isnan(x); }));
    double median = 0;
    ASSERT_EQ(matuniv_median(&data.m, nullptr, &median), 0);
  }
}

TEST(Sort, TableLookup) {
  Matrix table(3, 2, MUTIL_FLOAT, std::vector<float>{1, 2, 3, 4, 5, 6});
  Matrix idx(1, 2, MUTIL_UINT8, std::vector<uint8_t>{2, 0});
  Matrix out(3, 2, MUTIL_FLOAT, std::vector<float>{9, 9, 9, 9, 9, 9});
  ASSERT_EQ(matuniv_table_lookup(&table.m, &idx.m, nullptr, &out.m), 0);
  EXPECT_EQ(out.values<float>(), (std::vector<float>{5, 6, 1, 2, 9, 9}));
  Matrix square(2, 2, MUTIL_UINT8), past(1, 1, MUTIL_UINT16, std::vector<uint16_t>{3});
  EXPECT_EQ(matuniv_table_lookup(&table.m, &square.m, nullptr, &out.m), 4);
  EXPECT_EQ(matuniv_table_lookup(&table.m, &past.m, nullptr, &out.m), 4);
  Matrix signed_index(1, 1, MUTIL_SINT32);
  EXPECT_EQ(matuniv_table_lookup(&table.m, &signed_index.m, nullptr, &out.m), 5);
}

TEST(Statistics, MedianQuantilesAndHistogram) {
  double med = 0;
  Matrix three(1, 3, MUTIL_DOUBLE, std::vector<double>{4, 1, 3});
  ASSERT_EQ(matuniv_median(&three.m, nullptr, &med), 0);
  EXPECT_EQ(med, 3);
  Matrix four(1, 4, MUTIL_UINT8, std::vector<uint8_t>{4, 1, 3, 2});
  ASSERT_EQ(matuniv_median(&four.m, nullptr, &med), 0);
  EXPECT_EQ(med, 2.5);  // the mean of the two middle values

  Matrix data(1, 4, MUTIL_DOUBLE, std::vector<double>{1, 2, 3, 4});
  Matrix p(1, 4, MUTIL_DOUBLE, std::vector<double>{0, 0.25, 0.5, 1}), q(1, 4, MUTIL_DOUBLE);
  ASSERT_EQ(matuniv_quantiles(&data.m, &p.m, nullptr, &q.m), 0);
  EXPECT_EQ(q.values<double>(), (std::vector<double>{1, 1.75, 2.5, 4}));
  Matrix bad(1, 1, MUTIL_DOUBLE, std::vector<double>{1.5}), q1(1, 1, MUTIL_DOUBLE);
  EXPECT_EQ(matuniv_quantiles(&data.m, &bad.m, nullptr, &q1.m), 6);
  Matrix fp(1, 1, MUTIL_FLOAT);
  EXPECT_EQ(matuniv_quantiles(&data.m, &fp.m, nullptr, &q1.m), 5);
  Matrix col(3, 1, MUTIL_DOUBLE), row(1, 3, MUTIL_DOUBLE);
  EXPECT_EQ(matuniv_quantiles(&data.m, &row.m, nullptr, &col.m), 4);

  Matrix x(1, 6, MUTIL_DOUBLE, std::vector<double>{0, 2, 2.5, 10, -1, 10.5});
  Matrix bins(5, 1, MUTIL_UINT32);
  ASSERT_EQ(matuniv_histogram(&x.m, 0, 10, 0, nullptr, &bins.m), 0);
  EXPECT_EQ(bins.values<uint32_t>(), (std::vector<uint32_t>{1, 1, 0, 0, 1}));
  ASSERT_EQ(matuniv_histogram(&x.m, 0, 10, 1, nullptr, &bins.m), 0);
  EXPECT_EQ(bins.values<uint32_t>(), (std::vector<uint32_t>{2, 1, 0, 0, 1}));
  EXPECT_EQ(matuniv_histogram(&x.m, 3, 3, 1, nullptr, &bins.m), 6);
  EXPECT_EQ(matuniv_histogram(&x.m, std::nan(""), 3, 1, nullptr, &bins.m), 6);
  Matrix wide(5, 2, MUTIL_UINT32);
  EXPECT_EQ(matuniv_histogram(&x.m, 0, 10, 1, nullptr, &wide.m), 4);
  Matrix s16(1, 1, MUTIL_SINT16);
  EXPECT_EQ(matuniv_histogram(&s16.m, 0, 10, 1, nullptr, &bins.m), 5);
  StopContext stop;
  EXPECT_EQ(matuniv_histogram(&x.m, 0, 10, 1, &stop.ctx, &bins.m), 11);
  EXPECT_EQ(matuniv_median(&x.m, &stop.ctx, &med), 11);
}

// Against numpy: quantile(method="linear"), sort and median.
TEST(Statistics, QuantilesAndSortingMatchNumpy) {
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/references.txt");
  std::string line;
  int rows = 0;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    int code = 0, n = 0;
    words >> kind;
    if (kind != "quantiles" && kind != "sorted") continue;
    words >> code >> n;
    SCOPED_TRACE(line.substr(0, 40));
    std::vector<std::vector<double>> groups(1);
    std::string w;
    while (words >> w) {
      if (w == ";") groups.emplace_back();
      else groups.back().push_back(std::strtod(w.c_str(), nullptr));
    }
    Matrix dbl(1, n, MUTIL_DOUBLE, groups[0]), data(1, n, code);
    ASSERT_EQ(matuniv_cast(&dbl.m, 0, nullptr, &data.m), 0) << "exact in its type";
    if (kind == "quantiles") {
      const int k = int(groups[1].size());
      Matrix p(1, k, MUTIL_DOUBLE, groups[1]), q(1, k, MUTIL_DOUBLE);
      ASSERT_EQ(matuniv_quantiles(&data.m, &p.m, nullptr, &q.m), 0);
      for (int j = 0; j < k; ++j) EXPECT_NEAR(q.values<double>()[j], groups[2][j], 1e-9) << j;
    } else {
      Matrix out(1, n, code), back(1, n, MUTIL_DOUBLE);
      ASSERT_EQ(matuniv_sort(&data.m, nullptr, &out.m), 0);
      ASSERT_EQ(matuniv_cast(&out.m, 0, nullptr, &back.m), 0);
      EXPECT_EQ(back.values<double>(), groups[1]);
      double med = 0;
      ASSERT_EQ(matuniv_median(&data.m, nullptr, &med), 0);
      EXPECT_DOUBLE_EQ(med, groups[2][0]);
    }
    ++rows;
  }
  EXPECT_EQ(rows, 50);
}

}  // namespace
