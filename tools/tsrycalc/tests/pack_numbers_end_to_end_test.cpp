// Numbers of the packs met through whole request scripts, on both engines: line fits of data far
// from zero, absolute file names, Bessel functions of subnormal orders and their scaled names,
// a few special values (references computed with mpmath) and Minimize across a pole.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

struct Expected {
  int request;
  double value;
  double relative;  // tolerance
};

void expect_numbers(const std::string& script, std::initializer_list<Expected> wanted) {
  for (int engine : {9, 10}) {
    const Calculation run = calculate_on(engine, script);
    for (const Expected& e : wanted)
      EXPECT_NEAR(number(printed(run, e.request)), e.value, e.relative * std::fabs(e.value))
          << "engine " << engine << ", request " << e.request << ": " << printed(run, e.request)
          << "\n" << run.output;
  }
}

// slope, intercept and line of data whose abscissas differ only in their last digits: the
// sums used to cancel the spread away (slope 9.9999976 for 10, the intercept 1e4 off near 1e6).
TEST(PackNumbers, LineFitsOfDataFarFromZero) {
  expect_numbers(
      "(-DEFINE x (-mkMatrix 4 1 10000.1 10000.2 10000.3 10000.4))\n"
      "(-DEFINE y (-mkMatrix 4 1 1 2 3 4))\n"
      "(-EVAL (slope x y))\n"
      "(-EVAL (intercept x y))\n"
      "(-DEFINE u (-mkMatrix 4 1 1000000.1 1000000.2 1000000.3 1000000.4))\n"
      "(-EVAL (slope u y))\n"
      "(-EVAL (intercept u y))\n"
      "(-EVAL (-SUBSCRIPT (line u y) (1)))\n",
      {{3, 10.00000000003638, 1e-14},
       {4, -100000.00000036381, 1e-14},
       {6, 9.999999997671694, 1e-14},
       {7, -9999999.997671694, 1e-14},
       {8, 9.999999997671694, 1e-14}});
}

// Bessel functions of orders that are subnormal doubles equal those of order 0 (Yn answered
// -0.0612 and Kn 0.8095); the scaled functions are written with their own names.
TEST(PackNumbers, BesselFunctionsOfSubnormalOrdersAndScaledNames) {
  expect_numbers(
      "(-EVAL (Yn 5e-324 1))\n"
      "(-EVAL (Kn 5e-324 1))\n"
      "(-EVAL (Yn 1e-315 1))\n"
      "(-EVAL (Kn 1e-310 1))\n"
      "(-EVAL (Im (H1 5e-324 1)))\n"
      "(-EVAL (Jn.sc 0.5 1))\n"
      "(-EVAL (Kn.sc 1 1))\n"
      "(-EVAL (I0.sc 2))\n",
      {{1, 0.08825696421567696, 1e-13},
       {2, 0.42102443824070834, 1e-13},
       {3, 0.08825696421567696, 1e-13},
       {4, 0.42102443824070834, 1e-13},
       {5, 0.08825696421567696, 1e-13},
       {6, 0.6713967071418031, 1e-14},
       {7, 1.6361534862632583, 1e-14},
       {8, 0.30850832255367105, 1e-14}});
}

// Special values: pchisq of the smallest subnormal, mhyper far above its parameters (it
// answered "overflow"), the gamma quantile of a large shape to every digit.
TEST(PackNumbers, SpecialValuesAtTheEdges) {
  expect_numbers(
      "(-EVAL (pchisq 5e-324 1))\n"
      "(-EVAL (mhyper 1 2 300))\n"
      "(-EVAL (qgamma 0.3 50))\n"
      "(-EVAL (qchisq 0.95 500))\n",
      {{1, 1.7735048886036274e-162, 1e-14},
       {2, 6.474754650804187e+127, 1e-14},
       {3, 46.06447216944835, 1e-14},
       {4, 553.1268089342569, 1e-14}});
}

// Minimize of a can's area 2 pi r^2 + 2 V / r from r = 0.1 m: for a small volume the method
// stepped across the pole at r = 0, stopped where the area still fell and answered that
// negative radius. Such a run is now unbounded, and the block answers that error; a volume
// whose minimum the method reaches still answers (V / 2 pi)^(1/3).
TEST(PackNumbers, MinimizeReportsAnObjectiveUnboundedOnTheWay) {
  const auto script = [](const char* volume) {
    return std::string("(-DEFINE V (-mult ") + volume + " (-POWER m 3)))\n"
           "(-DEFINE area (-lambda (r) (-plus (-mult (-mult 2 \\p) (-POWER r 2)) (-div (-mult 2 V) r))))\n"
           "(-DEFINE r (-mult 0.1 m))\n"
           "(-DEFINE rmin (Minimize 0 TOL CTOL area r))\n"
           "(-EVAL rmin)\n";
  };
  for (int engine : {9, 10}) {
    const Calculation found = calculate_on(engine, script("0.01"));
    EXPECT_NEAR(number(printed(found, 5)), std::cbrt(0.01 / (2 * 3.141592653589793)), 1e-6)
        << "engine " << engine << "\n" << found.output;
    EXPECT_NE(printed(found, 5).find(" m"), std::string::npos) << found.output;
    const Calculation unbounded = calculate_on(engine, script("1e-5"));
    EXPECT_EQ(printed(unbounded, 4), "error: slvObjUnbounded")
        << "engine " << engine << "\n" << unbounded.output;
  }
}

// File built-ins take absolute POSIX names as they stand (a name that begins with "/"); they
// used to put the working folder before it.
TEST(PackNumbers, FileBuiltinsTakeAbsoluteNames) {
  const std::string base = ::testing::TempDir() + "tsrycalc_abs_" + std::to_string(::getpid());
  ASSERT_EQ(base.front(), '/');
  const std::string prn = base + ".prn", copy = base + "_copy.prn", bin = base + ".bin";
  std::ofstream(prn) << "1 2\n3 4\n";
  const std::string script =
      "(-EVAL (READPRN \"" + prn + "\"))\n"
      "(-DEFINE WRITEPRN (-lambda (\"" + copy + "\") (-mkMatrix 1 2 5 6)))\n"
      "(-EVAL (READPRN \"" + copy + "\"))\n"
      "(-DEFINE WRITEBIN (-lambda (\"" + bin + "\" \"double\" 0) (-mkMatrix 2 1 7 8)))\n"
      "(-EVAL (READBIN \"" + bin + "\" \"double\" 0 1 0 0))\n";
  for (int engine : {9, 10}) {
    const Calculation run = calculate_on(engine, script);
    EXPECT_EQ(printed(run, 1).rfind("error", 0), std::string::npos) << run.output;
    EXPECT_NE(printed(run, 1).find('4'), std::string::npos) << run.output;
    EXPECT_NE(printed(run, 3).find('6'), std::string::npos) << run.output;
    EXPECT_NE(printed(run, 5).find('8'), std::string::npos) << run.output;
    std::remove(copy.c_str());
    std::remove(bin.c_str());
  }
  std::remove(prn.c_str());
}

}  // namespace
}  // namespace tsrycalc_test
