// The rejection samplers of the Poisson and binomial families against their exact
// probabilities on 300,000 draws: enough to see the few-percent distortions near the mode
// that the textbook forms of these algorithms produce (too few values just left of the mode).
#include <cmath>
#include <vector>

#include "statistical/distribution_core.h"
#include "statistical/distributions.h"
#include "statistical/random.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

constexpr int DRAWS = 300'000;
constexpr double MIN_EXPECTED = 50;

class RejectionSamplers : public StatTest {
 protected:
  void SetUp() override {
    StatTest::SetUp();
    statistical::reset_sampler_caches();
    engine.SetSeed(777);
  }

  // Pearson's statistic over the counts whose expected number is at least MIN_EXPECTED (the
  // rest pooled in one cell), against the 99.9% point of chi-square.
  template <class Draw, class Pmf>
  void expect_fit(Draw draw, Pmf pmf, int top, const char* what) {
    statistical::CallContextScope scope(ctx());
    std::vector<double> counts(top + 2, 0.0);
    for (int i = 0; i < DRAWS; ++i) {
      const double k = draw();
      ASSERT_EQ(k, std::floor(k)) << what;
      counts[k <= top ? static_cast<size_t>(k) : top + 1] += 1;
    }
    double stat = 0, rest_observed = 0, rest_expected = 0;
    int cells = 0;
    for (int k = 0; k <= top; ++k) {
      const double expected = pmf(k) * DRAWS;
      if (expected < MIN_EXPECTED) {
        rest_observed += counts[k];
        rest_expected += expected;
        continue;
      }
      stat += (counts[k] - expected) * (counts[k] - expected) / expected;
      ++cells;
    }
    rest_observed += counts[top + 1];
    double mass = 0;
    for (int k = 0; k <= top; ++k) mass += pmf(k);
    rest_expected += (1 - mass) * DRAWS;
    if (rest_expected >= MIN_EXPECTED) {
      stat += (rest_observed - rest_expected) * (rest_observed - rest_expected) / rest_expected;
      ++cells;
    }
    scalar_val q{};
    qchisq_kernel(q, {0.999, 0}, {static_cast<double>(cells - 1), 0});
    EXPECT_LT(stat, q.rp) << what << " over " << cells << " cells";
  }
};

double poisson_pmf(double mu, int k) {
  return std::exp(-mu + k * std::log(mu) - statistical::log_gamma(k + 1.0));
}

TEST_F(RejectionSamplers, PoissonAtTheStartOfTheRejectionRange) {
  expect_fit([] { return statistical::poisson_deviate(8); }, [](int k) { return poisson_pmf(8, k); },
             60, "Poisson 8");
}

TEST_F(RejectionSamplers, PoissonOfMean40) {
  expect_fit([] { return statistical::poisson_deviate(40); },
             [](int k) { return poisson_pmf(40, k); }, 150, "Poisson 40");
}

TEST_F(RejectionSamplers, BinomialWithFewSuccessesPerTrial) {
  expect_fit([] { return statistical::binomial_rejection(200, 0.04); },
             [](int k) { return statistical::binomial_pmf(k, 200, 0.04); }, 200, "binomial 200 0.04");
}

TEST_F(RejectionSamplers, BinomialWithSevenExpectedSuccesses) {
  expect_fit([] { return statistical::binomial_rejection(100, 0.07); },
             [](int k) { return statistical::binomial_pmf(k, 100, 0.07); }, 100, "binomial 100 0.07");
}

}  // namespace
}  // namespace stat_test
