// The uniform generator on the engine seed, Seed, rnd, and the argument checks of the
// random-sample built-ins.
#include <cmath>

#include "statistical/random.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

class Generator : public StatTest {
 protected:
  void SetUp() override {
    StatTest::SetUp();
    statistical::reset_sampler_caches();
  }
};

TEST_F(Generator, SeedOneGivesTheRuntimeSequence) {
  // Outputs of the C runtime's rand from seed 1, joined two by two (the first the high half).
  EXPECT_EQ(statistical::uniform_step(ctx()), 41);
  EXPECT_EQ(statistical::uniform_step(ctx()), 18467);
  EXPECT_EQ(statistical::uniform_step(ctx()), 6334);
  EXPECT_EQ(statistical::uniform_step(ctx()), 26500);
  engine.SetSeed(1);
  EXPECT_EQ(runif(ctx()), 0.001268419437110424);
  EXPECT_EQ(runif(ctx()), 0.1933230198919773);
  engine.SetSeed(0);
  EXPECT_EQ(runif(ctx()), 0.0011668568477034569);
  // Two steps per deviate: seed 0 leads to 38 and 7719.
  engine.SetSeed(0);
  EXPECT_EQ(statistical::uniform_step(ctx()), 38);
  EXPECT_EQ(statistical::uniform_step(ctx()), 7719);
}

TEST_F(Generator, DeviatesAreMultiplesOfTwoToTheMinus30BelowOne) {
  int32_t s = 12345;
  for (int i = 0; i < 1000; ++i) {
    const int r1 = statistical::seed_step_local(&s);
    const int r2 = statistical::seed_step_local(&s);
    const double u = statistical::deviate_of(r1, r2);
    ASSERT_GE(u, 0);
    ASSERT_LT(u, 1);
    ASSERT_EQ(std::ldexp(u, 30), std::floor(std::ldexp(u, 30)));
  }
  EXPECT_EQ(statistical::deviate_of(0, 0), 0);
  EXPECT_EQ(statistical::deviate_of(32767, 32767), 1 - std::ldexp(1.0, -30));
}

TEST_F(Generator, SeedSetsAndAnswersThePreviousSeed) {
  EXPECT_EQ(real_of(call("Seed", {num(5)})), 1);
  EXPECT_EQ(real_of(call("Seed", {num(5)})), 5);
  EXPECT_EQ(real_of(call("Seed", {num(-7)})), 5);
  EXPECT_EQ(seed(), -7);
  EXPECT_EQ(real_of(call("Seed", {num(1e10)})), -7);
  EXPECT_EQ(seed(), 0);
  // Within 1e-10 of a whole number, and a vanishing imaginary part, are whole.
  call("Seed", {num(42.00000000001, 1e-12)});
  EXPECT_EQ(seed(), 42);
}

TEST_F(Generator, SeedRefusesWhatIsNotAWholeNumber) {
  for (Anyval* bad : {num(2.5), num(3, 0.5), as_any(aString::mk(gc(), "7"))}) {
    const ErrorInfo e = error_of(call("Seed", {bad}));
    EXPECT_EQ(e.key, "must be integer");
    EXPECT_EQ(e.argno, 1);
  }
  EXPECT_EQ(seed(), 1);
}

TEST_F(Generator, SeedReadsSymbolicAndBigNumberTexts) {
  sSymbolicExpression* text = aSymbolicExpression::mk(gc(), "-12", 0);
  EXPECT_EQ(real_of(call("Seed", {as_any(text)})), 1);
  EXPECT_EQ(seed(), -12);
  aBigComplex* big = aBigComplex::mk(gc(), aString::mk(gc(), "77.0"), nullptr);
  call("Seed", {as_any(big)});
  EXPECT_EQ(seed(), 77);
  sSymbolicExpression* words = aSymbolicExpression::mk(gc(), "x+1", 0);
  EXPECT_EQ(error_of(call("Seed", {as_any(words)})).key, "must be integer");
}

TEST_F(Generator, RndAndRunifDrawTheSameValueFromOneSeed) {
  const double a = real_of(call("rnd", {num(1)}));
  const int32_t after_rnd = seed();
  engine.SetSeed(1);
  const std::vector<double> b = elements(call("runif", {num(1), num(0), num(1)}));
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a, b[0]);
  EXPECT_EQ(seed(), after_rnd);
  EXPECT_EQ(a, 0.001268419437110424);
}

TEST_F(Generator, RndScalesEachElementByItsOwnDraw) {
  const std::vector<double> v = elements(call("rnd", {column({2, -3, 0})}));
  ASSERT_EQ(v.size(), 3u);
  engine.SetSeed(1);
  const double u1 = runif(ctx()), u2 = runif(ctx()), u3 = runif(ctx());
  EXPECT_EQ(v[0], u1 * 2);
  EXPECT_EQ(v[1], u2 * -3);
  EXPECT_EQ(v[2], 0 * u3);
  const double neg = real_of(call("rnd", {num(-2)}));
  EXPECT_LE(neg, 0);
  EXPECT_GT(neg, -2);
}

TEST_F(Generator, RndRefusesWhatIsNeitherANumberNorARealColumn) {
  EXPECT_EQ(error_of(call("rnd", {ts::testing::value(mat(2, 2, {1, 2, 3, 4}))})).key,
            "XfnMustBeScalarOrRealVector");
  EXPECT_EQ(error_of(call("rnd", {column({1, 2}, {0, 1})})).key, "XfnMustBeScalarOrRealVector");
  EXPECT_EQ(error_of(call("rnd", {num(1, 1)})).key, "must be real");
  EXPECT_EQ(error_of(call("rnd", {as_any(engine.lambda(1, [](ItsAllocator*, std::span<Anyval* const>) -> Anyval* { return nullptr; }))}))
                .key,
            "illegal context");
}

struct ArgCase {
  const char* name;
  std::vector<double> args;  // an argument given as NaN below is replaced by a vector
  const char* key;
  int argno;
};

TEST_F(Generator, RandomSamplesCheckTheirArgumentsInOrder) {
  const ArgCase cases[] = {
      {"rnorm", {2.5, 0, 1}, "must be integer", 1},
      {"rnorm", {0, 0, 1}, "must be positive", 1},
      {"rnorm", {3, 0, 0}, "must be positive", 3},
      {"rbeta", {-2, -1, 1}, "must be positive", 2},
      {"runif", {3, 2, 2}, "illegal interval", 2},
      {"rt", {5, 1.5}, "floating point error", 0},
      {"rgeom", {3, 1}, "invalid probability value", 2},
      {"rgeom", {3, 1e-30}, "floating point error", 0},
      {"rbinom", {5, 10.000000000001, 0.5}, "must be integer", 0},
      {"rnbinom", {4, 2e9, 0.5}, "integer too large", 2},
      {"rnbinom", {4, 1.5, 0.5}, "must be integer", 2},
      {"rnbinom", {3e9, 2, 0.5}, "integer too large", 1},
      {"rhypergeom", {3, 2, 2, 5}, "domain error", 0},
      {"rhypergeom", {3, 2.5, 2, 1}, "must be nonnegative", 2},
      {"rhypergeom", {0, 1, 1, 1}, "must be positive", 1},
      {"rhypergeom", {0.95, 1, 1, 1}, "must be integer", 1},
      {"rchisq", {2, 5e9}, "floating point error", 0},
      {"rbinom", {2, 10, 1.5}, "invalid probability value", 3},
  };
  for (const ArgCase& c : cases) {
    ts::gc_vector<Anyval*> args;
    for (double a : c.args) args.push_back(num(a));
    const ErrorInfo e = error_of(call_n(c.name, args));
    EXPECT_EQ(e.key, c.key) << c.name;
    EXPECT_EQ(e.argno, c.argno) << c.name;
  }
  EXPECT_EQ(error_of(call("rnorm", {num(3), num(0, 1), num(1)})).key, "must be real");
  const ErrorInfo v = error_of(call("rnorm", {num(3), num(0), column({1, 2})}));
  EXPECT_EQ(v.key, "non-scalar value");
  EXPECT_EQ(v.argno, 3);
  const ErrorInfo h = error_of(call("rhypergeom", {num(3), num(1), num(1), column({1})}));
  EXPECT_EQ(h.key, "non-scalar value");
  EXPECT_EQ(h.argno, 4);
}

TEST_F(Generator, DegenerateParametersGiveConstantSamplesAndKeepTheSeed) {
  EXPECT_EQ(elements(call("rbinom", {num(5), num(10), num(1)})),
            std::vector<double>(5, 10.0));
  EXPECT_EQ(elements(call("rbinom", {num(5), num(10), num(0)})), std::vector<double>(5, 0.0));
  engine.SetSeed(99);
  EXPECT_EQ(elements(call("rnbinom", {num(4), num(3), num(1)})), std::vector<double>(4, 0.0));
  EXPECT_EQ(seed(), 99);
  // No successes to draw: no uniform is used.
  EXPECT_EQ(elements(call("rhypergeom", {num(3), num(0), num(5), num(2)})),
            std::vector<double>(3, 0.0));
  EXPECT_EQ(seed(), 99);
}

TEST_F(Generator, RweibullDrawsATrialDeviateFirst) {
  engine.SetSeed(7);
  const std::vector<double> v = elements(call("rweibull", {num(2), num(1)}));
  ASSERT_EQ(v.size(), 2u);
  engine.SetSeed(7);
  runif(ctx());  // the trial
  EXPECT_EQ(v[0], -std::log(runif(ctx())));
  EXPECT_EQ(v[1], -std::log(runif(ctx())));
}

TEST_F(Generator, AnInterruptionEndsTheSampleAfterThatValue) {
  engine.stop_after = 2;
  const ErrorInfo e = error_of(call("rexp", {num(10), num(1)}));
  EXPECT_EQ(e.key, "interrupted");
  EXPECT_EQ(engine.continuation_queries, 3);
  // Three values drew six generator steps.
  int32_t s = 1;
  for (int i = 0; i < 6; ++i) statistical::seed_step_local(&s);
  EXPECT_EQ(seed(), s);
}

TEST_F(Generator, SamplesRepeatAfterSeed) {
  const char* names[] = {"rnorm", "rgamma", "rbinom", "rpois", "rt", "rhypergeom"};
  for (const char* name : names) {
    auto draw = [&] {
      call("Seed", {num(2024)});
      if (std::string(name) == "rgamma") return elements(call(name, {num(50), num(2.5)}));
      if (std::string(name) == "rpois") return elements(call(name, {num(50), num(30)}));
      if (std::string(name) == "rt") return elements(call(name, {num(50), num(4)}));
      if (std::string(name) == "rhypergeom")
        return elements(call(name, {num(50), num(7), num(9), num(5)}));
      if (std::string(name) == "rbinom") return elements(call(name, {num(50), num(100), num(0.3)}));
      return elements(call(name, {num(50), num(1), num(2)}));
    };
    const std::vector<double> first = draw();
    ASSERT_EQ(first.size(), 50u) << name;
    EXPECT_EQ(draw(), first) << name;
  }
}

TEST_F(Generator, HypergeometricFillRefusesInconsistentCounts) {
  statistical::CallContextScope scope(ctx());
  double out[2];
  EXPECT_EQ(statistical::hypergeom_fill(out, 2, 3, 5, 6), -1);
  EXPECT_EQ(statistical::hypergeom_fill(out, 2, 6, 5, 1), -1);
  EXPECT_EQ(statistical::hypergeom_fill(out, 2, 5, 5, 3), 0);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 3);
}

TEST_F(Generator, RandomFillValidatesEveryParameterElement) {
  statistical::CallContextScope scope(ctx());
  double out[4];
  const double whole[] = {3, 2.5, -1};
  const double prob[] = {0.5};
  // The last offending element decides the key.
  EXPECT_STREQ(statistical::random_fill(ctx(), statistical::BINOMIAL, out, 3, whole, 3, prob, 1),
               "must be positive");
  const double whole2[] = {-1, 2.5};
  EXPECT_STREQ(statistical::random_fill(ctx(), statistical::BINOMIAL, out, 2, whole2, 2, prob, 1),
               "must be integer");
  const double lo[] = {0, 5};
  const double hi[] = {1};
  EXPECT_STREQ(statistical::random_fill(ctx(), statistical::UNIFORM, out, 2, lo, 2, hi, 1),
               "illegal interval");
  EXPECT_STREQ(statistical::random_fill(ctx(), 10, out, 1, hi, 1, hi, 1),
               "unknown probability distribution");
  const double bad_p[] = {1.0};
  EXPECT_STREQ(statistical::random_fill(ctx(), statistical::GEOMETRIC, out, 1, bad_p, 1, bad_p, 1),
               "out of range");
  EXPECT_EQ(statistical::random_fill(ctx(), statistical::NORMAL, out, 0, lo, 1, hi, 1), nullptr);
}

}  // namespace
}  // namespace stat_test
