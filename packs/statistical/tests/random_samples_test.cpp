// Goodness of fit of every random-sample built-in: a large sample drawn after a fixed Seed
// against the family's distribution function (checked against reference values elsewhere).
// Continuous families: the Kolmogorov-Smirnov statistic below its 0.1% critical value;
// discrete families: Pearson's chi-square over cells of expected count at least 20 below the
// 99.9% quantile of its distribution. The branches of the samplers (gamma by sums, by a normal,
// by Best's and Johnk's methods; Poisson by multiplication and rejection; binomial by waiting
// times, rejection and reflection) each get a case.
#include <algorithm>
#include <cmath>
#include <functional>

#include "statistical/distributions.h"
#include "statistical/random.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

constexpr int SAMPLE = 100000;
// sqrt(-ln(0.001 / 2) / 2): the asymptotic 0.1% point of sqrt(n) D_n.
constexpr double KS_CRITICAL = 1.9494746453688;
constexpr double MIN_EXPECTED = 20;

double cdf3(void (*k)(scalar_val&, const scalar_val&, const scalar_val&, const scalar_val&),
            double x, double a, double b) {
  scalar_val out{};
  k(out, {x, 0}, {a, 0}, {b, 0});
  return out.rp;
}
double cdf2(void (*k)(scalar_val&, const scalar_val&, const scalar_val&), double x, double a) {
  scalar_val out{};
  k(out, {x, 0}, {a, 0});
  return out.rp;
}

struct Case {
  const char* name;
  std::vector<double> params;
  std::function<double(double)> F;
  bool discrete;
};

class GoodnessOfFit : public StatTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    StatTest::SetUp();
    statistical::reset_sampler_caches();
  }

  std::vector<double> draw(const Case& c) {
    call("Seed", {num(20240531)});
    ts::gc_vector<Anyval*> args{num(SAMPLE)};
    for (double p : c.params) args.push_back(num(p));
    Anyval* v = call_n(c.name, args);
    EXPECT_EQ(error_of(v).key, "(not an error)") << c.name;
    return elements(v);
  }

  static double ks_statistic(std::vector<double> x, const std::function<double(double)>& F) {
    std::sort(x.begin(), x.end());
    const double n = static_cast<double>(x.size());
    double d = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      const double f = F(x[i]);
      d = std::max({d, f - i / n, (i + 1) / n - f});
    }
    return d;
  }

  // Pearson's statistic over cells of consecutive counts, merged from the left until each
  // expects MIN_EXPECTED (the rest joins the last cell), and its critical value.
  static std::pair<double, double> chi_square(const std::vector<double>& x,
                                              const std::function<double(double)>& F) {
    const double n = static_cast<double>(x.size());
    const double top = *std::max_element(x.begin(), x.end());
    std::vector<double> observed(static_cast<size_t>(top) + 1, 0.0);
    for (double v : x) observed[static_cast<size_t>(v)] += 1;
    std::vector<std::pair<double, double>> cells;  // (observed, expected)
    double o = 0, e = 0, previous_cdf = 0;
    for (size_t k = 0; k < observed.size(); ++k) {
      const double cdf = k + 1 == observed.size() ? 1.0 : F(static_cast<double>(k));
      o += observed[k];
      e += (cdf - previous_cdf) * n;
      previous_cdf = cdf;
      if (e >= MIN_EXPECTED) {
        cells.push_back({o, e});
        o = e = 0;
      }
    }
    if (e > 0 || o > 0) {
      cells.back().first += o;
      cells.back().second += e;
    }
    double stat = 0;
    for (const auto& [ob, ex] : cells) stat += (ob - ex) * (ob - ex) / ex;
    scalar_val q{};
    qchisq_kernel(q, {0.999, 0}, {static_cast<double>(cells.size() - 1), 0});
    return {stat, q.rp};
  }
};

TEST_P(GoodnessOfFit, SampleFollowsItsDistribution) {
  const Case& c = GetParam();
  const std::vector<double> x = draw(c);
  ASSERT_EQ(x.size(), static_cast<size_t>(SAMPLE)) << c.name;
  if (c.discrete) {
    const auto [stat, critical] = chi_square(x, c.F);
    EXPECT_LT(stat, critical) << c.name << " " << c.params[0];
  } else {
    const double d = ks_statistic(x, c.F);
    EXPECT_LT(d * std::sqrt(static_cast<double>(SAMPLE)), KS_CRITICAL) << c.name << " "
                                                                        << c.params[0];
  }
}

const Case kCases[] = {
    {"rnorm", {1, 2}, [](double x) { return cdf3(pnorm_kernel, x, 1, 2); }, false},
    {"rbeta", {2.5, 0.7}, [](double x) { return cdf3(pbeta_kernel, x, 2.5, 0.7); }, false},
    {"rbeta", {0.5, 0.5}, [](double x) { return cdf3(pbeta_kernel, x, 0.5, 0.5); }, false},
    {"rcauchy", {-1, 3}, [](double x) { return cdf3(pcauchy_kernel, x, -1, 3); }, false},
    {"rchisq", {1}, [](double x) { return cdf2(pchisq_kernel, x, 1); }, false},
    {"rchisq", {13}, [](double x) { return cdf2(pchisq_kernel, x, 13); }, false},
    {"rexp", {0.25}, [](double x) { return cdf2(pexp_kernel, x, 0.25); }, false},
    {"rF", {5, 12}, [](double x) { return cdf3(pF_kernel, x, 5, 12); }, false},
    {"rgamma", {3}, [](double x) { return cdf2(pgamma_kernel, x, 3); }, false},
    {"rgamma", {2.5}, [](double x) { return cdf2(pgamma_kernel, x, 2.5); }, false},
    {"rgamma", {11}, [](double x) { return cdf2(pgamma_kernel, x, 11); }, false},
    {"rgamma", {6.5}, [](double x) { return cdf2(pgamma_kernel, x, 6.5); }, false},
    {"rgamma", {0.3}, [](double x) { return cdf2(pgamma_kernel, x, 0.3); }, false},
    {"rlnorm", {0.5, 0.8}, [](double x) { return cdf3(plnorm_kernel, x, 0.5, 0.8); }, false},
    {"rlogis", {2, 0.5}, [](double x) { return cdf3(plogis_kernel, x, 2, 0.5); }, false},
    {"rt", {3}, [](double x) { return cdf2(pt_kernel, x, 3); }, false},
    {"rt", {25}, [](double x) { return cdf2(pt_kernel, x, 25); }, false},
    {"runif", {-2, 5}, [](double x) { return cdf3(punif_kernel, x, -2, 5); }, false},
    {"rweibull", {1.7}, [](double x) { return cdf2(pweibull_kernel, x, 1.7); }, false},
    {"rpois", {3.5}, [](double x) { return cdf2(ppois_kernel, x, 3.5); }, true},
    {"rpois", {7.99}, [](double x) { return cdf2(ppois_kernel, x, 7.99); }, true},
    {"rpois", {8}, [](double x) { return cdf2(ppois_kernel, x, 8); }, true},
    {"rpois", {57.3}, [](double x) { return cdf2(ppois_kernel, x, 57.3); }, true},
    {"rbinom", {20, 0.3}, [](double x) { return cdf3(pbinom_kernel, x, 20, 0.3); }, true},
    {"rbinom", {10, 0.75}, [](double x) { return cdf3(pbinom_kernel, x, 10, 0.75); }, true},
    {"rbinom", {100, 0.075}, [](double x) { return cdf3(pbinom_kernel, x, 100, 0.075); }, true},
    {"rbinom", {500, 0.6}, [](double x) { return cdf3(pbinom_kernel, x, 500, 0.6); }, true},
    {"rgeom", {0.15}, [](double x) { return cdf2(pgeom_kernel, x, 0.15); }, true},
    {"rnbinom", {4, 0.35}, [](double x) { return cdf3(pnbinom_kernel, x, 4, 0.35); }, true},
    {"rhypergeom", {30, 45, 20},
     [](double x) {
         scalar_val out{};
         phypergeom_kernel(out, {x, 0}, {30, 0}, {45, 0}, {20, 0});
         return out.rp;
       },
       true},
  };
INSTANTIATE_TEST_SUITE_P(EveryFamily, GoodnessOfFit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace stat_test
