// Built-ins of the system's packs on arguments of 100,000 elements, through the program: the
// values read from the command line must survive every collection their reading causes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "testsupport/gc_stress.h"
#include "testsupport/scoped_home.h"

namespace {

constexpr int N = 100000;

struct Matrix {
  int rows = 0;
  int cols = 0;
  std::vector<double> at;  // row by row
  double operator()(int i, int j) const { return at[static_cast<size_t>(i) * cols + j]; }
};

std::string number_text(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

std::string matrix_text(const Matrix& m) {
  std::string text = "(-mkMatrix " + std::to_string(m.rows) + " " + std::to_string(m.cols);
  for (double x : m.at) text += " " + number_text(x);
  return text + ")";
}

// The matrix a printed result stands for; rows = 0 when it is none.
Matrix read_matrix(const std::string& printed) {
  Matrix m;
  int used = 0;
  if (std::sscanf(printed.c_str(), "(-mkMatrix %d %d%n", &m.rows, &m.cols, &used) != 2 ||
      m.rows < 1 || m.cols < 1)
    return {};
  const char* p = printed.c_str() + used;
  const size_t count = static_cast<size_t>(m.rows) * m.cols;
  for (size_t k = 0; k < count && p != nullptr; ++k) {
    char* end = nullptr;
    m.at.push_back(std::strtod(p, &end));
    p = end == p ? nullptr : end;
  }
  if (m.at.size() != count || p == nullptr || std::string(p) != ")\n") return {};
  return m;
}

Matrix column(int n, double (*f)(int)) {
  Matrix m{n, 1, {}};
  for (int k = 0; k < n; ++k) m.at.push_back(f(k));
  return m;
}

class LargeValues : public ::testing::Test {
 protected:
  // Calls `name` with the matrices as arguments, each passed in a file.
  xfncall_test::ProgramRun call(const std::string& name, const std::vector<Matrix>& arguments) {
    std::vector<std::string> args = {name};
    for (const Matrix& m : arguments) {
      const std::string path = ::testing::TempDir() + "xfncall_large_" +
                               std::to_string(::getpid()) + "_" + std::to_string(files_.size());
      std::ofstream(path) << matrix_text(m);
      files_.push_back(path);
      args.push_back("@" + path);
    }
    // A stress run of this program hands its stress to the program, as much as 100,000
    // elements allow.
    const unsigned stress = ts::testing::stress_at_most(1000);
    return xfncall_test::run_program(args, {"TESSARY_GC_STRESS=" + std::to_string(stress)});
  }

  void TearDown() override {
    for (const std::string& path : files_) std::remove(path.c_str());
  }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  std::vector<std::string> files_;
};

TEST_F(LargeValues, ReverseOfAVector) {
  const auto r = call("reverse", {column(N, [](int k) { return k + 1.0; })});
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 200);
  EXPECT_EQ(r.output, matrix_text(column(N, [](int k) { return double(N - k); })) + "\n");
}

TEST_F(LargeValues, MagnitudeOfAVector) {
  const auto r = call("-abs", {column(N, [](int k) { return k + 1.0; })});
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 200);
  const double n = N;
  const double expected = std::sqrt(n * (n + 1) * (2 * n + 1) / 6);
  EXPECT_NEAR(std::strtod(r.output.c_str(), nullptr), expected, expected * 1e-15) << r.output;
}

TEST_F(LargeValues, LargestElement) {
  const Matrix v = column(N, [](int k) { return double((k * 7919L) % 100003); });
  const auto r = call("max", {v});
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 200);
  EXPECT_EQ(r.output, number_text(*std::max_element(v.at.begin(), v.at.end())) + "\n");
}

TEST_F(LargeValues, AugmentOfTwoMatrices) {
  Matrix a{250, 200, {}}, b{250, 200, {}}, both{250, 400, {}};
  for (int i = 0; i < 250; ++i) {
    for (int j = 0; j < 200; ++j) a.at.push_back(i * 1000 + j);
    for (int j = 0; j < 200; ++j) b.at.push_back(-(i * 1000 + j) - 0.5);
    both.at.insert(both.at.end(), a.at.end() - 200, a.at.end());
    both.at.insert(both.at.end(), b.at.end() - 200, b.at.end());
  }
  const auto r = call("augment", {a, b});
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 200);
  EXPECT_EQ(r.output, matrix_text(both) + "\n");
}

// qr answers [Q | R]: Q orthogonal, R upper trapezoidal, QR = A.
TEST_F(LargeValues, QrOfAWideMatrix) {
  const int m = 250, n = 400;
  Matrix a{m, n, {}};
  for (int k = 0; k < m * n; ++k) a.at.push_back(std::sin(0.37 * k) + (k % n == k / n ? 4 : 0));
  const auto r = call("qr", {a});
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 200);
  const Matrix qr = read_matrix(r.output);
  ASSERT_EQ(qr.rows, m) << r.output.substr(0, 200);
  ASSERT_EQ(qr.cols, m + n);
  double worst_product = 0, worst_orthogonality = 0, worst_below = 0;
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) {
      double sum = 0;
      for (int k = 0; k <= std::min(j, m - 1); ++k) sum += qr(i, k) * qr(k, m + j);
      worst_product = std::max(worst_product, std::fabs(sum - a(i, j)));
      if (i > j) worst_below = std::max(worst_below, std::fabs(qr(i, m + j)));
    }
    for (int j = 0; j < m; ++j) {
      double dot = 0;
      for (int k = 0; k < m; ++k) dot += qr(k, i) * qr(k, j);
      worst_orthogonality = std::max(worst_orthogonality, std::fabs(dot - (i == j)));
    }
  }
  EXPECT_LT(worst_product, 1e-11);
  EXPECT_LT(worst_orthogonality, 1e-12);
  EXPECT_EQ(worst_below, 0);
}

}  // namespace
