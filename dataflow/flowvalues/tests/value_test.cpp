// The value library's own rules: shapes, sharing, ranges, index lists and failures.
#include <gtest/gtest.h>

#include <cmath>

#include "flowvalues/value.h"
#include "flowvalues/value_codes.h"

namespace {

CValue* make(long r, long c, std::initializer_list<double> values) {
  CValue* v = CValue::create(r, c, false);
  long i = 0;
  for (double x : values) v->setReElement(i++, x);
  return v;
}

}  // namespace

TEST(Values, ShapesFollowTheirSize) {
  std::unique_ptr<CValue> s(CValue::create(1, 1, false)), v(CValue::create(1, 4, true)),
      m(CValue::create(4, 1, false)), e(CValue::create(1, 0, false));
  EXPECT_TRUE(s->isRealScalar());
  EXPECT_TRUE(v->isVector() && v->isComplex());
  EXPECT_TRUE(m->isMatrix());
  EXPECT_TRUE(e->isVector() && e->isZero());
  EXPECT_EQ(CValue::create(-1, 2, false), nullptr);
  EXPECT_EQ(CValue::create(1LL << 20, 1LL << 20, false), nullptr);  // too large: refused
  EXPECT_EQ(v->getImElement(99), 0.0);                               // outside: 0
}

TEST(Values, TheLastUnreferenceFrees) {
  CValue* v = new CRealScalar(2);
  v->reference();
  v->reference();
  v->unreference();
  EXPECT_EQ(v->referenceCount(), 1);
  v->unreference();  // freed (the sanitizers see a leak or a double free otherwise)
}

TEST(Values, ColonVectors) {
  CRealScalar a(1), s(0.1), b(1.3), zero(0), inf(INFINITY);
  CValue* r = nullptr;
  ASSERT_EQ(CRealVector::colonVector(&r, &a, &s, &b), 0);
  EXPECT_EQ(r->getLength(), 4);  // 1, 1.1, 1.2, 1.3 despite rounding
  delete r;
  EXPECT_EQ(CRealVector::colonVector(&r, &a, &zero, &b), flowvalues::kColonUnbounded);
  EXPECT_EQ(CRealVector::colonVector(&r, &a, &s, &inf), flowvalues::kColonUnbounded);
  EXPECT_EQ(r, nullptr);
}

TEST(Values, IndexedAssignmentWritesInPlaceOnlyWhenUnshared) {
  CValue* v = make(1, 3, {1, 2, 3});
  v->reference();
  CIndexList list;
  CRealScalar two(2), value(9);
  ASSERT_EQ(list.setIndex(0, &two), 0);
  CValue* ops[3] = {v, &list, &value};
  CValue* r = nullptr;
  ASSERT_EQ(CValue::execOP(flowvalues::kOpIndexAssign, &r, 3, ops), 0);
  EXPECT_EQ(r, v);
  EXPECT_EQ(v->getReElement(1), 9);
  v->reference();  // now shared
  ASSERT_EQ(CValue::execOP(flowvalues::kOpIndexAssign, &r, 3, ops), 0);
  EXPECT_NE(r, v);
  delete r;
  v->unreference();
  v->unreference();
}

TEST(Values, OperatorsRefuseWrongOperands) {
  CRealScalar a(1);
  CIndexList list;
  CValue* r = nullptr;
  CValue* with_list[2] = {&a, &list};
  EXPECT_EQ(CValue::execOP(flowvalues::kOpAdd, &r, 2, with_list), flowvalues::kNotSupported);
  CValue* none[2] = {&a, nullptr};
  EXPECT_EQ(CValue::execOP(flowvalues::kOpAdd, &r, 2, none), flowvalues::kNotSupported);
  CValue* one[1] = {&a};
  EXPECT_EQ(CValue::execOP(99, &r, 1, one), flowvalues::kNotSupported);
  EXPECT_EQ(r, nullptr);
  const int sin = CValue::queryFunction("sin");
  ASSERT_GE(sin, 0);
  EXPECT_EQ(CValue::queryNumFuncParams(sin), 1);
  EXPECT_EQ(CValue::queryFunction("nosuch"), -1);
  EXPECT_EQ(CValue::execMathFunc(sin, &r, 2, with_list), flowvalues::kNotSupported);
  EXPECT_EQ(CValue::execMathFunc(sin, &r, 1, with_list + 1), flowvalues::kBadParameterType);
}

TEST(Values, BuiltInFunctions) {
  struct Case {
    const char* name;
    double x;
    double re;
    double im;
  } cases[] = {
      {"sqrt", -4, 0, 2}, {"log", -1, 0, M_PI}, {"abs", -3, 3, 0}, {"floor", -1.5, -2, 0},
      {"exp", 0, 1, 0},   {"round", 2.5, 3, 0}, {"sum", 7, 7, 0},
  };
  for (const Case& c : cases) {
    CRealScalar x(c.x);
    CValue* args[1] = {&x};
    CValue* r = nullptr;
    ASSERT_EQ(CValue::execMathFunc(CValue::queryFunction(c.name), &r, 1, args), 0) << c.name;
    EXPECT_NEAR(r->getReElement(0), c.re, 1e-15) << c.name;
    EXPECT_NEAR(r->getImElement(0), c.im, 1e-15) << c.name;
    delete r;
  }
}

TEST(Values, TheElementLimitCanBeLoweredAndRestored) {
  flowvalues::set_element_limit(16);
  EXPECT_EQ(CValue::create(4, 5, false), nullptr);
  std::unique_ptr<CValue> ok(CValue::create(4, 4, false));
  EXPECT_NE(ok, nullptr);
  flowvalues::set_element_limit(0);
  EXPECT_EQ(flowvalues::element_limit(), flowvalues::kMaxElements);
  std::unique_ptr<CValue> big(CValue::create(4, 5, false));
  EXPECT_NE(big, nullptr);
}

// Matrix powers by repeated squaring: each exponent's bits pick the squares multiplied in.
TEST(Values, MatrixPowersOfEachExponent) {
  // [[1, 1], [1, 0]]^k holds the Fibonacci numbers F(k+1), F(k), F(k), F(k-1).
  const double fib[] = {0, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
  for (int k : {0, 1, 2, 3, 5, 8, 12}) {
    SCOPED_TRACE(k);
    CValue* m = make(2, 2, {1, 1, 1, 0});
    CRealScalar power(k);
    CValue* ops[2] = {m, &power};
    CValue* r = nullptr;
    ASSERT_EQ(CValue::execOP(flowvalues::kOpPow, &r, 2, ops), 0);
    const double expected[] = {fib[k + 1], fib[k], fib[k], k == 0 ? 1 : fib[k - 1]};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r->getReElement(i), expected[i]) << i;
    delete r;
    delete m;
  }
  // A negative power inverts first: [[2, 0], [0, 4]]^-2 is [[1/4, 0], [0, 1/16]].
  CValue* d = make(2, 2, {2, 0, 0, 4});
  CRealScalar minus_two(-2);
  CValue* ops[2] = {d, &minus_two};
  CValue* r = nullptr;
  ASSERT_EQ(CValue::execOP(flowvalues::kOpPow, &r, 2, ops), 0);
  EXPECT_DOUBLE_EQ(r->getReElement(0), 0.25);
  EXPECT_DOUBLE_EQ(r->getReElement(3), 1.0 / 16);
  delete r;
  delete d;
}
