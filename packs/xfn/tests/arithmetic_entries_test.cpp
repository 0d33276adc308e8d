// The value entries of addition, subtraction, division, negation and conjugation: dispatch by
// kind, errors with their argument numbers, element-wise results.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <string>

#include "arithmetic_fixture.h"
#include "valueops/arithmetic.h"

namespace {

using arith_test::cplx;
using arith_test::FEW_ROUNDINGS;
using arith_test::near;
using arith_test::Planes;

class ArithmeticEntries : public arith_test::ValuesTest {
 protected:
  // The operand kinds of the dispatch tables.
  enum Kind { NUMBER, VECTOR, MATRIX, LAMBDA, RANGE, STRING, UNIT };
  Anyval* make(Kind k) {
    switch (k) {
      case NUMBER:
        return num(2);
      case VECTOR:
        return col({1, 2, 3});
      case MATRIX:
        return mat({{1, 2}, {3, 4}});
      case LAMBDA:
        return lambda();
      case RANGE:
        return range(1, 2, 5);
      case STRING:
        return str("s");
      default:
        return unit({1});
    }
  }
};

TEST_F(ArithmeticEntries, BinaryKindErrors) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*, Anyval*);
  const struct {
    Kind a, b;
    const char* add;  // also sub
    const char* div;
  } cases[] = {
      {STRING, NUMBER, "XfnMustBeScalarOrArray@1", "XfnMustBeScalarOrArray@1"},
      {STRING, LAMBDA, "XfnMustBeScalarOrArray@1", "illegal context@2"},
      {LAMBDA, STRING, "illegal context@1", "illegal context@1"},
      {RANGE, NUMBER, "illegal context@1", "illegal context@1"},
      {NUMBER, LAMBDA, "illegal context@2", "illegal context@2"},
      {NUMBER, RANGE, "illegal context@2", "illegal context@2"},
      {NUMBER, UNIT, "XfnMustBeScalarOrArray@2", "XfnMustBeScalarOrArray@2"},
      {MATRIX, STRING, "XfnMustBeScalarOrArray@2", "XfnMustBeScalarOrArray@2"},
      {VECTOR, MATRIX, "array size mismatch@0", "array size mismatch@0"},
      {MATRIX, VECTOR, "array size mismatch@0", "non-scalar value@1"},
      {VECTOR, VECTOR, "(not an error)@-1", "non-scalar value@1"},
      {STRING, VECTOR, "XfnMustBeScalarOrArray@1", "non-scalar value@1"},
      // The product after the inverse names no argument.
      {UNIT, MATRIX, "XfnMustBeScalarOrArray@1", "XfnMustBeScalarOrArray@0"},
  };
  for (const auto& c : cases) {
    for (Entry e : {Entry{add}, Entry{sub}})
      EXPECT_EQ(failure(e(&ctx_, make(c.a), make(c.b))), c.add) << c.a << " " << c.b;
    EXPECT_EQ(failure(div(&ctx_, make(c.a), make(c.b))), c.div) << c.a << " / " << c.b;
  }
}

TEST_F(ArithmeticEntries, UnaryKindErrors) {
  using Entry = Anyval* (*)(XfnCallContext*, Anyval*);
  for (Entry e : {Entry{neg}, Entry{conjugate}}) {
    EXPECT_EQ(failure(e(&ctx_, lambda())), "illegal context@1");
    EXPECT_EQ(failure(e(&ctx_, range(1, 2, 3))), "illegal context@1");
    EXPECT_EQ(failure(e(&ctx_, str("x"))), "XfnMustBeScalarOrArray@1");
  }
}

TEST_F(ArithmeticEntries, ElementWiseSumsAndDifferences) {
  EXPECT_TRUE(matrices_near(add(&ctx_, num(1), mat({{1, 2}, {3, 4}})), {{2, 3}, {4, 5}}, 0));
  EXPECT_TRUE(matrices_near(sub(&ctx_, mat({{1, 2}, {3, 4}}), num(1)), {{0, 1}, {2, 3}}, 0));
  EXPECT_TRUE(matrices_near(sub(&ctx_, num(10), col({1, 2})), {{9}, {8}}, 0));
  EXPECT_TRUE(matrices_near(add(&ctx_, col({1, {0, 1}}), col({2, 3})), {{3}, {{3, 1}}}, 0));
  EXPECT_TRUE(matrices_near(sub(&ctx_, mat({{1, 2, 3}}), mat({{1, 1, 1}})), {{0, 1, 2}}, 0));
  // A real array with a real number stays real; with a complex number it becomes complex.
  Anyval* real = add(&ctx_, col({1, 2}), num(1));
  EXPECT_FALSE(has_imag(real));
  Anyval* complex = add(&ctx_, col({1, 2}), num(0, 1));
  EXPECT_TRUE(matrices_near(complex, {{{1, 1}}, {{2, 1}}}, 0));
  // Shapes must agree.
  EXPECT_EQ(failure(add(&ctx_, col({1, 2, 3}), col({1, 2}))), "array size mismatch@0");
  EXPECT_EQ(failure(add(&ctx_, mat({{1, 2, 3}, {4, 5, 6}}), mat({{1, 2}, {3, 4}, {5, 6}}))),
            "array size mismatch@0");
  // Nested arrays are refused element by element.
  Anyval* nested = nested_column();
  EXPECT_EQ(failure(add(&ctx_, nested, num(1))), "may not be nested@1");
  EXPECT_EQ(failure(add(&ctx_, num(1), nested)), "may not be nested@2");
}

TEST_F(ArithmeticEntries, NegationAndConjugation) {
  Anyval* n = neg(&ctx_, num(0));
  EXPECT_TRUE(std::signbit(number(n).real())) << "0 becomes -0";
  EXPECT_EQ(number(neg(&ctx_, num(1, -2))), cplx(-1, 2));
  EXPECT_EQ(number(conjugate(&ctx_, num(1, -2))), cplx(1, 2));
  EXPECT_TRUE(matrices_near(neg(&ctx_, col({1, {0, 2}})), {{-1}, {{0, -2}}}, 0));
  EXPECT_TRUE(matrices_near(conjugate(&ctx_, mat({{{1, 1}, 2}})), {{{1, -1}, 2}}, 0));
  EXPECT_FALSE(has_imag(conjugate(&ctx_, mat({{1, 2}}))));
}

TEST_F(ArithmeticEntries, DivisionEdgeCases) {
  EXPECT_TRUE(near(number(div(&ctx_, num(1, 2), num(3, 4))), {0.44, 0.08}, FEW_ROUNDINGS));
  EXPECT_EQ(failure(div(&ctx_, num(1, 2), num(0))), "singularity@0");
  EXPECT_EQ(number(div(&ctx_, num(0), num(0))), cplx(0, 0));
  EXPECT_TRUE(matrices_near(div(&ctx_, num(2), col({1, 2, 4})), {{2}, {1}, {0.5}}, 0));
  EXPECT_EQ(failure(div(&ctx_, col({1, 2}), col({1, 2}))), "non-scalar value@1");
  EXPECT_TRUE(matrices_near(div(&ctx_, mat({{2, 4}, {6, 8}}), num(2)), {{1, 2}, {3, 4}}, 0));
  // One zero element among others: the whole division fails.
  EXPECT_EQ(failure(div(&ctx_, num(1), col({1, 0}))), "singularity@0");
}

// A matrix divisor: a times the inverse of b.
TEST_F(ArithmeticEntries, DivisionByMatrixMultipliesByInverse) {
  Anyval* q = div(&ctx_, mat({{1, 2}, {3, 4}}), mat({{2, 0}, {0, 4}}));
  EXPECT_TRUE(matrices_near(q, {{0.5, 0.5}, {1.5, 1}}, FEW_ROUNDINGS));
  Anyval* c = div(&ctx_, num(1), mat({{0, 1}, {{0, 1}, 0}}));
  // inv([[0, 1], [i, 0]]) = [[0, -i], [1, 0]]
  EXPECT_TRUE(matrices_near(c, {{0, {0, -1}}, {1, 0}}, FEW_ROUNDINGS));
  EXPECT_EQ(key(div(&ctx_, num(1), mat({{1, 2}, {2, 4}}))), "singular matrix");
  EXPECT_EQ(failure(div(&ctx_, num(1), mat({{1, 2, 3}, {4, 5, 6}}))), "must be square@0");
  // The product rules then apply: a 3-vector by a 2 x 2 matrix does not fit.
  EXPECT_EQ(failure(div(&ctx_, col({1, 2, 3}), mat({{2, 0}, {0, 4}}))), "array size mismatch@0");
}

TEST_F(ArithmeticEntries, AllocatorFormsOfDivision) {
  auto* a = reinterpret_cast<aComplex*>(num(1, 2));
  auto* b = reinterpret_cast<aComplex*>(num(3, 4));
  EXPECT_TRUE(near(number(any(div(gc_, a, b))), {0.44, 0.08}, FEW_ROUNDINGS));
  auto* zero = reinterpret_cast<aComplex*>(num(0));
  EXPECT_EQ(key(any(div(gc_, a, zero))), "singularity");
  auto* m = reinterpret_cast<aMatrix*>(mat({{2, 4}}));
  EXPECT_TRUE(matrices_near(any(div(gc_, m, reinterpret_cast<aComplex*>(num(2)))), {{1, 2}}, 0));
  EXPECT_TRUE(matrices_near(any(divRecursive(gc_, m, reinterpret_cast<aComplex*>(num(0, 2)))),
                            {{{0, -1}, {0, -2}}}, 0));
}

// A fault inside an entry leaves the caller's floating-point state as it was.
TEST_F(ArithmeticEntries, FaultsDoNotLeakToTheCaller) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(key(div(&ctx_, num(1), num(0))), "singularity");
  EXPECT_EQ(key(mult(&ctx_, num(1e300), num(1e300))), "overflow");
  EXPECT_EQ(key(sub(&ctx_, num(INFINITY), num(INFINITY))), "floating point error");
  EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID), 0);
}

}  // namespace
