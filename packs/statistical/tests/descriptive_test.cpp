// mean, median, var and stdev over pooled numbers and arrays.
#include <cmath>

#include "statistical/descriptive.h"
#include "statistical_fixture.h"

namespace stat_test {
namespace {

class Descriptive : public StatTest {};

TEST_F(Descriptive, PoolNumbersAndArrays) {
  EXPECT_EQ(real_of(call("mean", {num(1), num(2), num(3)})), 2);
  EXPECT_EQ(real_of(call("mean", {column({1, 2}), num(3)})), 2);
  Anyval* m = call("mean", {num(1, 2), num(3)});
  EXPECT_EQ(real_of(m), 2);
  EXPECT_EQ(imag_of(m), 1);
  EXPECT_EQ(real_of(call("var", {num(1), num(2), num(3), num(4)})), 1.25);
  EXPECT_EQ(real_of(call("stdev", {num(1), num(2), num(3), num(4)})), 1.118033988749895);
  EXPECT_EQ(real_of(call("var", {num(5)})), 0);
  Anyval* v = call("var", {num(0, 1), num(0, -1)});
  EXPECT_EQ(real_of(v), 1);
  EXPECT_EQ(imag_of(v), 0);
  EXPECT_EQ(real_of(call("median", {num(3), num(1), num(2)})), 2);
  EXPECT_EQ(real_of(call("median", {num(4), num(1), num(3), num(2)})), 2.5);
  EXPECT_EQ(real_of(call("median", {ts::testing::value(mat(2, 2, {9, 1, 5, 7}))})), 6);
}

TEST_F(Descriptive, WrongArgumentsNameTheirPosition) {
  Anyval* text = as_any(aString::mk(gc(), "x"));
  for (const char* name : {"mean", "var", "stdev", "median"}) {
    const ErrorInfo e = error_of(call(name, {num(1), text}));
    EXPECT_EQ(e.key, "XfnMustBeScalarOrArray") << name;
    EXPECT_EQ(e.argno, 2) << name;
  }
  const ErrorInfo c = error_of(call("median", {num(1), column({1, 2}, {0, 0})}));
  EXPECT_EQ(c.key, "must be real");
  EXPECT_EQ(c.argno, 2);
  EXPECT_EQ(real_of(call("median", {num(2, 0), num(4)})), 3);
  EXPECT_EQ(error_of(call("median", {num(2, 1)})).key, "must be real");
  EXPECT_EQ(error_of(call("mean", {})).key, "floating point error");
  EXPECT_EQ(error_of(call("median", {})).key, "XfnMustBeScalarOrArray");
}

TEST_F(Descriptive, SumsAreFormedInExtendedPrecision) {
  // 1e16 + 1 + 1 - 1e16: the ones survive an extended-precision running sum.
  EXPECT_EQ(real_of(call("mean", {num(1e16), num(1), num(1), num(-1e16)})), 0.5);
}

TEST_F(Descriptive, MedianSortedSortsInPlace) {
  double v[] = {5, 1, 4, 2, 3};
  EXPECT_EQ(statistical::median_sorted(v, 5), 3);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[4], 5);
  double one[] = {7};
  EXPECT_EQ(statistical::median_sorted(one, 1), 7);
}

}  // namespace
}  // namespace stat_test
