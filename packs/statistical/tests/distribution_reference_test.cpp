// Every cumulative distribution and quantile against independent high-precision values
// (tests/data/distribution_reference.txt, made by distribution_reference.py beside it), called
// through the pack's table.
//
// Accuracy: |got - want| <= REL_TOL_FACTOR * eps * (1 + condition) * |want|, where condition
// is the sum of the relative condition numbers of the value with respect to its arguments
// (computed by the reference script). Quantiles of discrete families must be exact.
// The gamma inverse (qgamma, qchisq) is held to the same accuracy for large shapes, where its
// start value alone carried about 8 digits.
#include <fstream>
#include <sstream>

#include "statistical_fixture.h"

namespace stat_test {
namespace {

// Continued fractions stop at a relative change of eps and the inversions at a probability
// within a few eps: a few tens of eps on a well-conditioned value.
constexpr double REL_TOL_FACTOR = 64;

struct Row {
  std::string name;
  std::vector<double> args;
  double expected = 0;
  double condition = 0;
  std::string text;
};

std::vector<Row> read_rows(const char* file = "distribution_reference.txt") {
  std::vector<Row> rows;
  std::ifstream in(std::string(TS_TEST_DATA_DIR) + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Row r;
    r.text = line;
    fields >> r.name;
    std::vector<double> numbers;
    std::string word;
    while (fields >> word) numbers.push_back(std::strtod(word.c_str(), nullptr));
    r.condition = numbers.back();
    numbers.pop_back();
    r.expected = numbers.back();
    numbers.pop_back();
    r.args = numbers;
    rows.push_back(r);
  }
  return rows;
}

bool is_discrete_quantile(const std::string& name) {
  return name == "qbinom" || name == "qgeom" || name == "qnbinom" || name == "qpois" ||
         name == "qhypergeom";
}

class DistributionReference : public StatTest {};

TEST_F(DistributionReference, EveryFamilyMatchesHighPrecisionValues) {
  const std::vector<Row> rows = read_rows();
  ASSERT_GT(rows.size(), 150u);
  std::vector<std::string> families;
  for (const Row& r : rows) {
    ts::gc_vector<Anyval*> args;
    for (double a : r.args) args.push_back(num(a));
    const sXfnFuncInfo* record = record_of(r.name.c_str());
    ASSERT_NE(record, nullptr) << r.name;
    Anyval* v = xfn_invoke(*record, ctx(), static_cast<int32_t>(args.size()), args.data());
    const double got = real_of(v);
    ASSERT_EQ(error_of(v).key, "(not an error)") << r.text;
    if (is_discrete_quantile(r.name)) {
      EXPECT_EQ(got, r.expected) << r.text;
      continue;
    }
    const double tol = REL_TOL_FACTOR * EPS * (1 + r.condition);
    EXPECT_TRUE(rel_close(got, r.expected, tol))
        << r.text << "\n got " << got << " relative error "
        << std::fabs(got - r.expected) / std::fabs(r.expected) << " tolerance " << tol;
  }
}

// Every quantile from p = 1e-300 to 1 - 1e-16 (tests/data/distribution_tails.txt, made with
// mpmath by distribution_tails.py): the far tails keep their relative digits, quantiles below
// the normal range are those subnormal numbers or 0, and the discrete ones are exact.
TEST_F(DistributionReference, QuantilesHoldTheirDigitsIntoBothTails) {
  const std::vector<Row> rows = read_rows("distribution_tails.txt");
  ASSERT_GT(rows.size(), 300u);
  constexpr double SMALLEST_NORMAL = 2.2250738585072014e-308;
  for (const Row& r : rows) {
    ts::gc_vector<Anyval*> args;
    for (double a : r.args) args.push_back(num(a));
    const sXfnFuncInfo* record = record_of(r.name.c_str());
    ASSERT_NE(record, nullptr) << r.name;
    Anyval* v = xfn_invoke(*record, ctx(), static_cast<int32_t>(args.size()), args.data());
    EXPECT_EQ(error_of(v).key, "(not an error)") << r.text;
    if (error_of(v).key != "(not an error)") continue;
    const double got = real_of(v);
    if (is_discrete_quantile(r.name)) {
      EXPECT_EQ(got, r.expected) << r.text;
      continue;
    }
    if (std::fabs(r.expected) < SMALLEST_NORMAL) {
      // ln x carries the digits there: relative 1e-12, and the subnormal spacing.
      EXPECT_LE(std::fabs(got - r.expected), 1e-12 * std::fabs(r.expected) + 1e-322) << r.text << " got " << got;
      continue;
    }
    const double tol = REL_TOL_FACTOR * EPS * (1 + r.condition);
    EXPECT_TRUE(rel_close(got, r.expected, tol))
        << r.text << "\n got " << got << " relative error "
        << std::fabs(got - r.expected) / std::fabs(r.expected) << " tolerance " << tol;
  }
}

// Each continuous quantile inverts its distribution: p(q(p)) = p within the conditioning of
// p at that point, over the probabilities of both tails and the middle.
TEST_F(DistributionReference, QuantilesInvertTheirDistributions) {
  struct Family {
    const char* p;
    const char* q;
    std::vector<double> params;
  };
  const Family families[] = {
      {"pnorm", "qnorm", {1, 2}},      {"pbeta", "qbeta", {2.5, 0.7}},
      {"pcauchy", "qcauchy", {0, 3}},  {"pchisq", "qchisq", {7}},
      {"pexp", "qexp", {0.5}},         {"pF", "qF", {4, 9}},
      {"pgamma", "qgamma", {3.5}},     {"plnorm", "qlnorm", {0.5, 1.5}},
      {"plogis", "qlogis", {1, 2}},    {"pt", "qt", {6}},
      {"punif", "qunif", {0, 5}},     {"pweibull", "qweibull", {1.7}},
  };
  const double ps[] = {1e-15, 1e-8, 0.001, 0.1, 0.37, 0.5, 0.8, 0.999, 1 - 1e-9};
  for (const Family& f : families) {
    for (double p : ps) {
      ts::gc_vector<Anyval*> qa{num(p)};
      for (double v : f.params) qa.push_back(num(v));
      Anyval* x = call_n(f.q, qa);
      ASSERT_EQ(error_of(x).key, "(not an error)") << f.q << " " << p;
      ts::gc_vector<Anyval*> pa{x};
      for (double v : f.params) pa.push_back(num(v));
      const double back = real_of(call_n(f.p, pa));
      // p is recovered to the precision with which F can be resolved near x: relative in
      // the lower tail, absolute above one half.
      const double scale = p < 0.5 ? p : 1.0;
      EXPECT_LE(std::fabs(back - p), 1e-12 * scale) << f.q << "(" << p << ") = " << real_of(x);
    }
  }
}

// The discrete quantiles give the smallest count whose cumulative probability reaches p.
TEST_F(DistributionReference, DiscreteQuantilesAreTheSmallestCountReachingP) {
  struct Family {
    const char* p;
    const char* q;
    std::vector<double> params;
  };
  const Family families[] = {{"pbinom", "qbinom", {40, 0.3}},
                             {"pnbinom", "qnbinom", {4, 0.35}},
                             {"ppois", "qpois", {12.5}},
                             {"pgeom", "qgeom", {0.2}},
                             {"phypergeom", "qhypergeom", {30, 45, 20}}};
  const double ps[] = {1e-6, 0.01, 0.2, 0.5, 0.77, 0.99, 0.999999};
  for (const Family& f : families) {
    for (double p : ps) {
      ts::gc_vector<Anyval*> qa{num(p)};
      for (double v : f.params) qa.push_back(num(v));
      const double k = real_of(call_n(f.q, qa));
      ASSERT_EQ(k, std::floor(k)) << f.q << " " << p;
      auto cdf = [&](double at) {
        ts::gc_vector<Anyval*> pa{num(at)};
        for (double v : f.params) pa.push_back(num(v));
        return real_of(call_n(f.p, pa));
      };
      EXPECT_GE(cdf(k), p) << f.q << "(" << p << ") = " << k;
      if (k > 0) {
        EXPECT_LT(cdf(k - 1), p) << f.q << "(" << p << ") = " << k;
      }
    }
  }
}

}  // namespace
}  // namespace stat_test

namespace stat_test {
namespace {

// Large shapes in the middle of the distribution: the quantile holds every digit, not only
// those of its start value (references: mpmath's Newton iteration at 40 digits).
TEST_F(DistributionReference, GammaQuantilesOfLargeShapesHoldEveryDigit) {
  struct Case {
    const char* name;
    double p, shape, want;
  };
  const Case cases[] = {
      {"qgamma", 0.3, 50, 46.06447216944835},
      {"qgamma", 0.5, 16, 15.66792954431725},
      {"qgamma", 0.7, 40, 43.05985495117296},
      {"qgamma", 0.9, 1000, 1040.73430801369},
      {"qgamma", 0.6, 1e6, 1000253.0351159297},
      {"qchisq", 0.3, 100, 92.1289443388967},
      {"qchisq", 0.5, 61, 60.33464416511231},
      {"qchisq", 0.95, 500, 553.1268089342569},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(rel_close(real_of(call(c.name, {num(c.p), num(c.shape)})), c.want, 1e-14))
        << c.name << "(" << c.p << ", " << c.shape << ") = "
        << real_of(call(c.name, {num(c.p), num(c.shape)}));
}

// pchisq below twice the smallest normal number, where x / 2 drops bits of x (references:
// mpmath's regularised lower incomplete gamma function of (d / 2, x / 2)).
TEST_F(DistributionReference, ChiSquareProbabilitiesOfSubnormalArguments) {
  struct Case {
    double x, d, want;
  };
  const Case cases[] = {
      {4.9406564584124654e-324, 1, 1.7735048886036274e-162},
      {1e-310, 2, 5e-311},
      {3e-308, 1, 1.381976597885342e-154},
      {5e-308, 1, 1.784124116152771e-154},
      {4.9406564584124654e-324, 3, 0},
  };
  for (const Case& c : cases) {
    const double got = real_of(call("pchisq", {num(c.x), num(c.d)}));
    EXPECT_LE(std::fabs(got - c.want), 1e-14 * c.want + 1e-322) << c.x << ", " << c.d << ": " << got;
  }
}

}  // namespace
}  // namespace stat_test
