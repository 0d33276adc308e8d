// The fourier, polynomials and finance packs through the whole request path: a derivative of a
// user function, NthDerivative, fft of a vector, irr of a cash-flow vector, a polynomial.
#include <cmath>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

TEST(TransformsEndToEnd, DerivativesOfAUserFunction) {
  const Calculation run = calculate(
      "(-DEFINE f (-lambda (x) (-mult x (-mult x x))))\n"
      "(-EVAL (-DERIVATIVE f 2))\n"
      "(-EVAL (NthDerivative f 2 2))\n"
      "(-EVAL (NthDerivative (-lambda (t) (sin t)) 5 0.3))\n"
      "(-EVAL (NthDerivative f 7 2))");
  EXPECT_NEAR(number(run.values.at(2)), 12, 12e-8) << run.output;
  EXPECT_NEAR(number(run.values.at(3)), 12, 12e-5) << run.output;
  EXPECT_NEAR(number(run.values.at(4)), std::cos(0.3), 1e-3) << run.output;
  EXPECT_EQ(run.values.at(5).rfind("error: must be between 0 and 5", 0), 0u) << run.output;
}

TEST(TransformsEndToEnd, FftOfAVectorAndIrrOfCashFlows) {
  const Calculation run = calculate(
      "(-EVAL (FFT (-mkMatrix 8 1 1 0 0 0 0 0 0 0)))\n"
      "(-EVAL (irr (-mkMatrix 3 1 -100 60 60)))\n"
      "(-EVAL (Leg 3 0.5))\n"
      "(-EVAL (pmt 0 10 1000))");
  EXPECT_EQ(run.values.at(1), "(-mkMatrix 5 1 0.125 0.125 0.125 0.125 0.125)") << run.output;
  EXPECT_NEAR(number(run.values.at(2)), 0.13066238629180749, 1e-6) << run.output;
  EXPECT_EQ(run.values.at(3), "-0.4375") << run.output;
  EXPECT_EQ(run.values.at(4), "-100") << run.output;
}

}  // namespace
}  // namespace tsrycalc_test
