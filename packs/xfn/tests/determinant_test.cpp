// Determinants and csort.
#include "xfn/determinant.h"

#include <cfloat>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "value_fixture.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;
using Rows = std::vector<std::vector<double>>;

// Reference determinant by expansion along the first row, in extended precision.
std::complex<long double> laplace(const std::vector<std::vector<std::complex<long double>>>& a) {
  const size_t n = a.size();
  if (n == 1) return a[0][0];
  std::complex<long double> sum = 0;
  for (size_t j = 0; j < n; ++j) {
    std::vector<std::vector<std::complex<long double>>> minor;
    for (size_t i = 1; i < n; ++i) {
      std::vector<std::complex<long double>> row;
      for (size_t k = 0; k < n; ++k)
        if (k != j) row.push_back(a[i][k]);
      minor.push_back(row);
    }
    const long double sign = j % 2 == 0 ? 1 : -1;
    sum += sign * a[0][j] * laplace(minor);
  }
  return sum;
}

class Determinant : public xfn_test::ValueTest {
 protected:
  static scalar_val value_of(const Anyval* v) {
    if (v == nullptr || v->type != Num) return {NAN, NAN};
    return reinterpret_cast<const sComplex*>(v)->data;
  }
  // Elimination on n x n elements of size up to 1: a bound of n^3 rounding steps.
  static double tolerance(int n, double scale) { return n * n * n * DBL_EPSILON * scale; }
};

struct RealCase {
  const char* what;
  Rows m;
  double det;
};

TEST_F(Determinant, ExactValues) {
  const std::vector<RealCase> cases = {
      {"2 x 2", {{1, 2}, {3, 4}}, -2},
      {"3 x 3 identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1},
      {"4 x 4 with a zero row", {{1, 2, 3, 4}, {0, 0, 0, 0}, {5, 6, 7, 8}, {1, 0, 0, 1}}, 0},
      {"1 x 1", {{7}}, 7},
      {"1 x 1 zero", {{0}}, 0},
      {"4 x 4 reversal", {{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}}, 1},
      {"4 x 4 triangular", {{2, 1, 1, 1}, {0, 3, 1, 1}, {0, 0, 4, 1}, {0, 0, 0, 5}}, 120},
      {"4 x 4 equal rows", {{1, 2, 3, 4}, {1, 2, 3, 4}, {0, 1, 0, 1}, {2, 0, 1, 1}}, 0},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.what);
    const scalar_val d = value_of(det(ctx(), any(matrix(c.m))));
    EXPECT_EQ(d.rp, c.det);
    EXPECT_EQ(d.ip, 0.0);
  }
  // The reversal of order 6 takes an odd number of exchanges.
  Rows reversal(6, std::vector<double>(6, 0.0));
  for (int i = 0; i < 6; ++i) reversal[i][5 - i] = 1;
  EXPECT_EQ(value_of(det(ctx(), any(matrix(reversal)))).rp, -1.0);
}

TEST_F(Determinant, AgreesWithExpansionOnRandomMatrices) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> element(-1, 1);
  for (int n = 2; n <= 7; ++n) {
    for (bool complex : {false, true}) {
      SCOPED_TRACE(std::to_string(n) + (complex ? " complex" : " real"));
      Rows re(n, std::vector<double>(n)), im;
      std::vector<std::vector<std::complex<long double>>> exact(
          n, std::vector<std::complex<long double>>(n));
      if (complex) im.assign(n, std::vector<double>(n));
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
          re[i][j] = element(random);
          if (complex) im[i][j] = element(random);
          exact[i][j] = {re[i][j], complex ? im[i][j] : 0.0};
        }
      aMatrix* m = matrix(re, im);
      const std::vector<double> before = real_column(any(m), n - 1);
      const scalar_val d = value_of(det(ctx(), any(m)));
      const std::complex<long double> want = laplace(exact);
      const double tol = tolerance(n, 1.0) * std::tgamma(n + 1.0);
      EXPECT_NEAR(d.rp, static_cast<double>(want.real()), tol);
      EXPECT_NEAR(d.ip, static_cast<double>(want.imag()), tol);
      EXPECT_EQ(real_column(any(m), n - 1), before);  // the argument is not changed
    }
  }
}

TEST_F(Determinant, ComplexWithoutARealPlane) {
  // diag(i, i, i, i): i^4 = 1; diag(i, i, i): -i.
  const Rows four = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  scalar_val d = value_of(det(ctx(), any(matrix({}, four))));
  EXPECT_EQ(d.rp, 1.0);
  EXPECT_EQ(d.ip, 0.0);
  d = value_of(det(ctx(), any(matrix({}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}))));
  EXPECT_EQ(d.rp, 0.0);
  EXPECT_EQ(d.ip, -1.0);
  // [[1, i], [i, 1]]: 1 - i^2 = 2.
  d = value_of(det(ctx(), any(matrix({{1, 0}, {0, 1}}, {{0, 1}, {1, 0}}))));
  EXPECT_EQ(d.rp, 2.0);
  EXPECT_EQ(d.ip, 0.0);
}

TEST_F(Determinant, Failures) {
  struct Case {
    const char* what;
    Anyval* m;
    const char* key;
  };
  aMatrix* nested = matrix({{1, 0}, {0, 1}});
  embed(nested, 0, 1, text("x"));
  aMatrix* empty = matrix({{0}});
  empty->data.dims[0] = empty->data.dims[1] = 0;  // 0 x 0
  const ts::gc_vector<Case> cases = {
      {"2 x 3", any(matrix({{1, 2, 3}, {4, 5, 6}})), "must be square"},
      {"number", number(5), "must be array"},
      {"string", text("m"), "must be array"},
      {"lambda", lambda(), "illegal context"},
      {"range", range(1, 2, 3), "illegal context"},
      {"nested", any(nested), "may not be nested"},
      {"0 x 0", any(empty), "invalid dimension"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* r = det(ctx(), c.m);
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), 1);
  }
  // The product of the pivots overflows.
  const double big = 1e200;
  Anyval* r =
      det(ctx(), any(matrix({{big, 0, 0, 0}, {0, big, 0, 0}, {0, 0, big, 0}, {0, 0, 0, big}})));
  EXPECT_EQ(key_of(r), "overflow");
}

class CSort : public xfn_test::ValueTest {
 protected:
  void SetUp() override { m_ = matrix({{1, 30}, {2, 10}, {3, 20}}); }
  aMatrix* m_ = nullptr;
};

TEST_F(CSort, SortsRowsByAColumnCountedFromOrigin) {
  Anyval* r = csort(ctx(), any(m_), number(1), number(0));
  EXPECT_EQ(real_column(r, 0), (std::vector<double>{2, 3, 1}));
  EXPECT_EQ(real_column(r, 1), (std::vector<double>{10, 20, 30}));
  r = csort(ctx(), any(m_), number(2), number(1));
  EXPECT_EQ(real_column(r, 1), (std::vector<double>{10, 20, 30}));
  r = csort(ctx(), any(m_), number(0.99999999999 + 1), number(1));  // whole within 1e-10
  EXPECT_EQ(real_column(r, 1), (std::vector<double>{10, 20, 30}));
  EXPECT_EQ(real_column(any(m_), 1), (std::vector<double>{30, 10, 20}));
}

TEST_F(CSort, Failures) {
  aMatrix* labels = matrix({{0, 1}, {0, 2}});
  embed(labels, 0, 0, text("b"));
  aMatrix* nested = matrix({{0, 1}, {0, 2}});
  embed(nested, 0, 0, text("b"));
  embed(nested, 1, 0, any(column({1})));
  struct Case {
    const char* what;
    Anyval* m;
    Anyval* j;
    Anyval* origin;
    const char* key;
    int argno;
  };
  const ts::gc_vector<Case> cases = {
      {"column past the end", any(m_), number(2), number(0), "index out of bounds", 1},
      {"column before ORIGIN", any(m_), number(0), number(1), "index out of bounds", 1},
      {"fractional column", any(m_), number(0.5), number(0), "must be integer", 2},
      {"complex column", any(m_), number(1, 1), number(0), "must be integer", 2},
      {"column not a number", any(m_), text("1"), number(0), "non-scalar value", 2},
      {"complex ORIGIN", any(m_), number(1), number(0, 1), "illegal ORIGIN", 0},
      {"ORIGIN not a number", any(m_), number(1), lambda(), "illegal ORIGIN", 0},
      {"not a matrix", number(1), number(0), number(0), "must be array", 1},
      {"strings and numbers", any(labels), number(0), number(0),
       "cannot mix scalar with string when sorting", 1},
      {"nested column", any(nested), number(0), number(0), "may not be nested", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Anyval* r = csort(ctx(), c.m, c.j, c.origin);
    EXPECT_EQ(key_of(r), c.key);
    EXPECT_EQ(argno_of(r), c.argno);
  }
}

TEST_F(CSort, StringColumn) {
  aMatrix* m = matrix({{0, 1}, {0, 2}, {0, 3}});
  embed(m, 0, 0, text("pear"));
  embed(m, 1, 0, text("apple"));
  embed(m, 2, 0, text("fig"));
  Anyval* r = csort(ctx(), any(m), number(0), number(0));
  EXPECT_EQ(real_column(r, 1), (std::vector<double>{2, 3, 1}));
}

}  // namespace
