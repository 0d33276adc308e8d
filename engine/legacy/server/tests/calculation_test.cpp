// Requests in, answers out: numbers, names, definitions, functions and built-ins.
#include "legacy_fixture.h"

namespace legacy_test {
namespace {

using Calculation = LegacyEngineTest;

TEST_F(Calculation, NumbersNamesAndBuiltins) {
  define("a", "3");
  define("b", "(-div 1 4)");
  EXPECT_EQ(calc("(-plus a b)"), "3.25");
  EXPECT_EQ(calc("(-mult a (-POWER 2 10))"), "3072");
  EXPECT_EQ(calc("(-sqrt -4)"), "0+2i");
  EXPECT_EQ(calc("(sin 0)"), "0");
}

TEST_F(Calculation, UserFunctionsAndRecursion) {
  define("fib", "(-lambda (n) (if (-lthan n 2) n (-plus (fib (-sub n 1)) (fib (-sub n 2)))))");
  EXPECT_EQ(calc("(fib 20)"), "6765");
  define("fact", "(-lambda (n) (if (-lthan n 2) 1 (-mult n (fact (-sub n 1)))))");
  EXPECT_EQ(calc("(fact 10)"), "3628800");
  define("add", "(-lambda (x y) (-plus x y))");
  EXPECT_EQ(calc("(add 2 5)"), "7");
}

}  // namespace
}  // namespace legacy_test
