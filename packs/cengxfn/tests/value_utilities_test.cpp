// The pack's value utilities and the range counting they rely on.
#include "cengxfn_fixture.h"
#include "value_utilities.h"
#include "valuehelpers/range_values.h"
#include "values/embedded.h"

namespace cengxfn_test {
namespace {

using ValueUtilities = CengxfnTest;

TEST_F(ValueUtilities, ParameterNames) {
  EXPECT_EQ(show(cengxfn::parameter_names(gc(), 3)), "(x y z)");
  EXPECT_EQ(show(cengxfn::parameter_names(gc(), 0)), "()");
  const std::string names = show(cengxfn::parameter_names(gc(), 28));
  EXPECT_EQ(names, "(x y z a b c d e f g h i j k l m n o p q r s t u v w p26 p27)");
}

TEST_F(ValueUtilities, SubstituteIdentifier) {
  Anyval* v = read("(f x (g \"x\" x) xx)");
  as<sList>(v)->_error = 5;
  Anyval* s = cengxfn::substitute_identifier(gc(), v, "x", number(1));
  EXPECT_EQ(show(s), "(f 1 (g \"x\" 1) xx)");
  EXPECT_EQ(as<sList>(s)->_error, 5);
  Anyval* n = name("x");
  EXPECT_EQ(show(cengxfn::substitute_identifier(gc(), n, "x", number(2))), "2");
  EXPECT_EQ(show(cengxfn::substitute_identifier(gc(), n, "X", number(2))), "x");
}

TEST_F(ValueUtilities, LargestSubscriptIndex) {
  auto range = [this](double a, double b, double c) {
    return value(aRange::mk(gc(), number(a), number(b), number(c)));
  };
  struct Case {
    Anyval* v;
    int index;
  };
  const Case cases[] = {
      {range(1, 3, 10), 9},   {range(5, 4, 1), 5},        {range(0, 1, 9), 9},
      {number(3.00000000001), 3}, {number(3.5), 0},        {number(4, 1), 0},
      {text("x"), 0},         {range(0, 0.1, 1), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(cengxfn::largest_subscript_index(c.v), c.index) << show(c.v);
}

TEST_F(ValueUtilities, RangeElementCount) {
  auto range = [](Anyval* a, Anyval* b, Anyval* c) { return value(aRange::mk(gc(), a, b, c)); };
  EXPECT_EQ(range_element_count(range(number(1), number(3), number(10))), 5);
  EXPECT_EQ(range_element_count(range(number(0), number(0.1), number(1))), 11);
  EXPECT_EQ(range_element_count(range(number(5), number(4), number(1))), 5);
  EXPECT_EQ(range_element_count(range(number(0), number(1), number(-3))), 0);
  EXPECT_EQ(range_element_count(range(number(2), number(2), number(9))), 1);
  EXPECT_EQ(range_element_count(range(text("1"), text("2"), text("4"))), 4);
  EXPECT_EQ(range_element_count(range(number(0), number(1e-300), number(1e300))), 2147483647);
  EXPECT_EQ(range_element_count(number(7)), 1);
  EXPECT_EQ(range_element_count(text("r")), 0);
}

TEST_F(ValueUtilities, NormaliseMatrixWritesEmbeddedNumbersBack) {
  aMatrix* m = ts::testing::make_matrix(gc(), 2, 2, {0, 0, 0, 0});
  m->data.rvp[0] = make_embedded(ts::testing::num(gc(), 1, 2));
  m->data.rvp[1] = make_embedded(ts::testing::num(gc(), 3));
  m->_flags |= MATRIX_HAS_EMBEDDED;
  cengxfn::normalise_matrix(gc(), m);
  EXPECT_EQ(m->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_EQ(ts::testing::real_at(m, 0, 0), 1.0);
  EXPECT_EQ(ts::testing::imag_at(m, 0, 0), 2.0);
  EXPECT_EQ(ts::testing::real_at(m, 1, 0), 3.0);
  EXPECT_EQ(ts::testing::imag_at(m, 1, 0), 0.0);

  m->data.rvp[3] = make_embedded(reinterpret_cast<sAnyval*>(aString::mk(gc(), "s")));
  m->_flags |= MATRIX_HAS_EMBEDDED;
  cengxfn::normalise_matrix(gc(), m);
  EXPECT_NE(m->_flags & MATRIX_HAS_EMBEDDED, 0);
  EXPECT_TRUE(is_embedded(m->data.rvp[3]));
}

}  // namespace
}  // namespace cengxfn_test
