// Values as kernel command text: numbers, names, strings, matrices, symbolic expressions,
// lambdas and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "testsupport/value_cast.h"
#include "valuehelpers/engine_values.h"
#include "values/embedded.h"
#include "writer_fixture.h"

namespace symbridge::testing {
namespace {

using ts::testing::value;

class ValueWriter : public WriterTest {
 protected:
  std::string text(const sAnyval* v) { return writer_.translate_value(v, false).text(); }
};

TEST(FormatReal, FirstRuleThatApplies) {
  struct Case {
    double x;
    const char* text;
  };
  const Case cases[] = {
      {3.141592653589793, "Pi"},
      {2.718281828459045, "E"},
      {5.0, "5"},
      {-7.0, "-7"},
      {2.5, "2.50000000000000"},
      {2147483647.0, "2147483647.00000000000000"},
      {1e307, "infinity"},
      {-1e307, "(-infinity)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CAnyvalToStr::format_real(c.x).text(), c.text) << c.x;
  const std::string big = CAnyvalToStr::format_real(1e306).text();
  EXPECT_EQ(big.substr(0, 4), "1000");
  EXPECT_GT(big.size(), 300u);
}

TEST_F(ValueWriter, NumbersAndBigNumbers) {
  EXPECT_EQ(text(value(make_number(gc(), 3, 0))), "(3)");
  EXPECT_EQ(text(value(make_number(gc(), 1, 2))), "(1+((2)*I))");
  EXPECT_EQ(text(value(make_number(gc(), 1, 1e-13))), "(1)");
  EXPECT_EQ(text(value(aBigComplex::mk(gc(), aString::mk(gc(), "1.5"), aString::mk(gc(), "2")))),
            "(1.5+((2)*I))");
  EXPECT_EQ(text(value(aBigComplex::mk(gc(), nullptr, aString::mk(gc(), "2")))), "(((2)*I))");
  // Big-number texts are copied into the statement: anything but a number is refused.
  EXPECT_EQ(refusal(value(aBigComplex::mk(gc(), aString::mk(gc(), "1);ls("), nullptr))), "MapleFail");
}

TEST_F(ValueWriter, NamesStringsAndSymbolicExpressions) {
  const TransResult e = writer_.translate_value(sx("e"), false);
  EXPECT_EQ(e.text(), "E");
  EXPECT_EQ(e.flags(), kBaseEFlag);
  EXPECT_EQ(writer_.translate_value(sx("-div"), false).flags(), kDivideNameFlag);
  EXPECT_EQ(text(sx("Evaluate")), "eval");
  EXPECT_EQ(text(sx("-plus")), "tsry_add");
  EXPECT_EQ(text(sx("x.1")), "`%-x.1`");
  EXPECT_EQ(refusal(sx("-PLACEHOLDER")), "MapleIncomplete");
  EXPECT_EQ(text(sx("@abc")), "__STRING__(`%--abc`)");
  EXPECT_EQ(text(sx("@\"a`;ls();`\"")), "__STRING__(`%--a-b%;ls();-b%`)");
  EXPECT_EQ(text(value(aSymbolicExpression::mk(gc(), "a:=b", 0))), "a:=b");
  const TransResult s = writer_.translate_value(value(aSymbolicExpression::mk(gc(), "x+1", 0x20)), false);
  EXPECT_EQ(s.text(), "(x+1)");
  EXPECT_EQ(s.flags(), 0x20);
}

TEST_F(ValueWriter, MatricesWithEmbeddedValues) {
  aMatrix* m = aMatrix::mk(gc(), 2, 2, nullptr, nullptr);
  m->data.rvp[0] = 1;
  m->data.rvp[1] = 3;
  m->data.rvp[2] = 2;
  m->data.rvp[3] = make_embedded(value(aString::mk(gc(), "s")));
  m->_flags |= MATRIX_HAS_EMBEDDED;
  EXPECT_EQ(text(value(m)), "MATRIX([[(1),(2)],[(3),__STRING__(`%--s`)]])");
  EXPECT_EQ(refusal(value(aMatrix::mk(gc(), 0, 2, nullptr, nullptr))), "InvalMatrix");
}

TEST_F(ValueWriter, UnitsAreDroppedAndErrorsRaiseTheirKeys) {
  EXPECT_EQ(text(value(aUnitedValue::mk(gc(), reinterpret_cast<Anyval*>(aUnit::mk(gc(), UnitPowers{})),
                                       reinterpret_cast<Anyval*>(make_number(gc(), 3, 0))))),
            "(3)");
  EXPECT_EQ(refusal(value(aError::mk(gc(), "must be real", 0, 0, nullptr, nullptr))), "must be real");
  EXPECT_EQ(refusal(nullptr), "MapleFail");
  EXPECT_EQ(refusal(value(aRange::mk(gc(), nullptr, nullptr, nullptr))), "MapleFail");
}

TEST_F(ValueWriter, LambdasBecomeProceduresOfTheirSymbolicBody) {
  aLambda* f = symbolic_lambda(engine_, {"x", "y.1"}, "{0}^2+{1}");
  EXPECT_EQ(text(value(f)), "proc (x,`%-y.1`) (x^2+`%-y.1`) end");
  EXPECT_EQ(engine_.calls(), 1);
  // Without an engine there is no body.
  XfnCallContext bare = context();
  writer_.set_context(&bare);
  EXPECT_EQ(refusal(value(f)), "MapleFail");
}

}  // namespace
}  // namespace symbridge::testing
