// A NaN operand of an elementary function gives one answer everywhere: the error value
// "floating point error", for a number and for a vector element, in either part.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "value_fixture.h"
#include "xfn/absolute.h"
#include "xfn/determinant.h"
#include "valueops/exp_log.h"
#include "xfn/inverse_trig.h"
#include "valueops/powers.h"
#include "xfn/trig.h"
#include "xfn/statistics.h"
#include "xfn/summation.h"
#include "valueops/arithmetic.h"

namespace {

constexpr const char* INVALID = "floating point error";

using Entry = Anyval* (*)(XfnCallContext*, Anyval*);
using Entry2 = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);

struct Named {
  const char* name;
  Entry entry;
};

#define XFN_NAMED(name) {#name, static_cast<Entry>(&name)}
const Named ONE_ARGUMENT[] = {
    XFN_NAMED(sin),   XFN_NAMED(cos),   XFN_NAMED(tan),   XFN_NAMED(cot),   XFN_NAMED(sec),
    XFN_NAMED(csc),   XFN_NAMED(sinh),  XFN_NAMED(cosh),  XFN_NAMED(tanh),  XFN_NAMED(coth),
    XFN_NAMED(sech),  XFN_NAMED(csch),  XFN_NAMED(asin),  XFN_NAMED(acos),  XFN_NAMED(atan),
    XFN_NAMED(acot),  XFN_NAMED(asec),  XFN_NAMED(acsc),  XFN_NAMED(asinh), XFN_NAMED(acosh),
    XFN_NAMED(atanh), XFN_NAMED(acoth), XFN_NAMED(asech), XFN_NAMED(acsch), XFN_NAMED(arg),
    XFN_NAMED(exp),   XFN_NAMED(log),   XFN_NAMED(ln0),   XFN_NAMED(log2),  XFN_NAMED(sqrt),
    XFN_NAMED(abs),
};
const struct {
  const char* name;
  Entry2 entry;
} TWO_ARGUMENTS[] = {
    {"NTHROOTOP", static_cast<Entry2>(&NTHROOTOP)},
    {"log to a base", static_cast<Entry2>(&log)},
    {"atan2", static_cast<Entry2>(&atan2)},
    {"angle", static_cast<Entry2>(&angle)},
};
#undef XFN_NAMED

class NanOperands : public xfn_test::ValueTest {};

TEST_F(NanOperands, OneArgumentFunctions) {
  for (const Named& f : ONE_ARGUMENT) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), number(NAN))), INVALID);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), number(0.5, NAN))), INVALID);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), xfn_test::any(column({0.5, NAN})))), INVALID);
  }
}

TEST_F(NanOperands, TwoArgumentFunctionsEitherArgument) {
  for (const auto& f : TWO_ARGUMENTS) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), number(3), number(NAN))), INVALID);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), number(NAN), number(3))), INVALID);
  }
}

TEST_F(NanOperands, DeterminantAndAbsoluteValueOfAMatrix) {
  // The determinant is a matrix routine: it answers a NaN element as they all do.
  for (Entry entry : {static_cast<Entry>(&det), static_cast<Entry>(&abs)}) {
    EXPECT_EQ(xfn_test::key_of(entry(ctx(), xfn_test::any(matrix({{1, 2}, {NAN, 4}})))), INVALID);
    EXPECT_EQ(
        xfn_test::key_of(entry(ctx(), xfn_test::any(matrix({{1, 2}, {3, 4}}, {{0, 0}, {0, NAN}})))),
        INVALID);
  }
}

// The arithmetic operators and the statistics that compute with every element answer a NaN
// operand as the elementary functions do (they printed nan).
TEST_F(NanOperands, ArithmeticOperatorsAndStatistics) {
  const struct {
    const char* name;
    Entry2 entry;
  } operators[] = {{"+", static_cast<Entry2>(&add)},
                   {"-", static_cast<Entry2>(&sub)},
                   {"*", static_cast<Entry2>(&mult)},
                   {"/", static_cast<Entry2>(&div)}};
  for (const auto& f : operators) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), number(3), number(NAN))), INVALID);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), number(0, NAN), number(3))), INVALID);
    EXPECT_EQ(xfn_test::key_of(f.entry(ctx(), number(2), xfn_test::any(column({1, NAN})))), INVALID);
  }
  EXPECT_EQ(xfn_test::key_of(static_cast<Entry>(&neg)(ctx(), number(NAN))), INVALID);
  EXPECT_EQ(xfn_test::key_of(static_cast<Entry2>(&add)(ctx(), number(1), number(2))),
            "(not an error)");
  Anyval* sample = xfn_test::any(column({1, 2, NAN, 4, 5}));
  EXPECT_EQ(xfn_test::key_of(kurt(ctx(), 1, &sample)), INVALID);
  EXPECT_EQ(xfn_test::key_of(mode(ctx(), 1, &sample)), INVALID);
  EXPECT_EQ(xfn_test::key_of(sigmasum(ctx(), sample)), INVALID);
}

}  // namespace
