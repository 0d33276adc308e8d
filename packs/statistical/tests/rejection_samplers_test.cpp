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

TEST_F(RejectionSamplers, PoissonFromTheRejectionRangeOn) {
  for (double mu : {8.0, 40.0}) {
    expect_fit([mu] { return statistical::poisson_deviate(mu); },
               [mu](int k) { return poisson_pmf(mu, k); }, static_cast<int>(3 * mu + 30),
               "Poisson");
  }
}

TEST_F(RejectionSamplers, BinomialRejectionWithSmallAndLargeSuccessCounts) {
  const double cases[][2] = {{200, 0.04}, {100, 0.07}};
  for (const auto& c : cases) {
    const double n = c[0], p = c[1];
    expect_fit([n, p] { return statistical::binomial_rejection(n, p); },
               [n, p](int k) { return statistical::binomial_pmf(k, n, p); },
               static_cast<int>(n), "binomial");
  }
}

}  // namespace
}  // namespace stat_test
