// Printing of result values: tokens, numbers, strings, errors, arrays, units, pairs,
// functions, small integers, unknown kinds and the internal-error guard.
#include <cstring>
#include <vector>

#include "print_test_support.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/signatures.h"

namespace {

using namespace print_test;

TEST(PrintTokens, IndentationRules) {
  std::ostringstream out;
  values_print::token(out, "a", 2);
  values_print::token(out, "b", 0);
  values_print::token(out, "c", -1);
  values_print::number(out, 2.5, 1);
  values_print::number(out, int32_t{-7}, 0);
  EXPECT_EQ(out.str(), "\n    a bc\n  2.5 -7");
  EXPECT_EQ(values_print::deeper(-1), 0);
  EXPECT_EQ(values_print::deeper(0), 0);
  EXPECT_EQ(values_print::deeper(3), 4);
}

TEST_F(PrintTest, Numbers) {
  struct Case {
    double re, im;
    int k;
    const char* expected;
  };
  const Case cases[] = {
      {3, 0, 0, " 3"},
      {3, 4, 0, " 3 + 4"},
      {0, 4, 0, " 4 i"},
      {0, 0, 0, " 0"},
      {-2.5, -1, -1, "-2.5 + -1"},
      {3, 0, 2, "\n    3"},
      {1.5e-5, 0, -1, "1.5e-005"},
      {1e100, 0, -1, "1e+100"},
      {123456789, 0, -1, "1.23457e+008"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printed(num(c.re, c.im), c.k), c.expected) << c.re << " " << c.im;
  }
}

TEST_F(PrintTest, StringsAreQuotedWithoutSeparator) {
  EXPECT_EQ(printed(str("ab c"), 0), "\"ab c\"");
  EXPECT_EQ(printed(str(""), 3), "\"\"");
}

TEST_F(PrintTest, ErrorsWriteTheSeparatorTwice) {
  aError* plain = aError::mk(&gc, "must be square", 0, 0, nullptr, nullptr);
  aError* extra = aError::mk(&gc, "must be square", 0, 1, nullptr, "det");
  aError* empty_extra = aError::mk(&gc, "must be square", 0, 1, nullptr, "");
  EXPECT_EQ(printed(plain, 0), "  (-error must be square )");
  EXPECT_EQ(printed(plain, -1), "(-error must be square )");
  EXPECT_EQ(printed(plain, 1), "\n  \n  (-error must be square )");
  EXPECT_EQ(printed(extra, 0), "  (-error must be square :  det )");
  EXPECT_EQ(printed(empty_extra, 0), "  (-error must be square )");
  EXPECT_EQ(printed(sError_Interrupted, -1), "(-error interrupted )");
}

class PrintMatrixTest : public PrintTest {
 protected:
  // Planes copied to the heap (the matrix adopts them).
  static double* plane(std::vector<double> values) {
    auto* p = static_cast<double*>(std::calloc(values.size(), sizeof(double)));
    std::memcpy(p, values.data(), values.size() * sizeof(double));
    return p;
  }
};

TEST_F(PrintMatrixTest, RealTwoByTwo) {
  aMatrix* m = aMatrix::mk(&gc, 2, 2, plane({1, 3, 2, 4}), nullptr);
  EXPECT_EQ(printed(m, -1), "(-matrix 2 2 { 1 , 2 } { 3 , 4 })");
  EXPECT_EQ(printed(m, 1), "\n  (-matrix 2 2\n    { 1 , 2 }\n    { 3 , 4 }\n  )");
  EXPECT_EQ(printed(m, 0), " (-matrix 2 2 { 1 , 2 } { 3 , 4 } )");
}

TEST_F(PrintMatrixTest, StrideAndUnitedKind) {
  aMatrix* m = aMatrix::mk(&gc, 2, 2, 3, plane({1, 3, 99, 2, 4, 99}), nullptr, 0);
  EXPECT_EQ(printed(m, -1), "(-matrix 2 2 { 1 , 2 } { 3 , 4 })");
  aUnitedMatrix* u = aUnitedMatrix::mk(&gc, 1, 1, plane({5}), nullptr);
  EXPECT_EQ(printed(u, -1), "(-UMatrix 1 1 { 5 })");
}

TEST_F(PrintMatrixTest, ComplexElementsAndAbsentPlanes) {
  aMatrix* m = aMatrix::mk(&gc, 1, 4, plane({0, 3, 0, -1}), plane({5, 4, 0, 2}));
  EXPECT_EQ(printed(m, -1), "(-matrix 1 4 { 5 , 3 + 4 , 0 , -1 + 2 })");
  aMatrix* imaginary_only = aMatrix::mk(&gc, 1, 2, plane({0, 0}), plane({0, 7}));
  imaginary_only->data.rvp = nullptr;
  EXPECT_EQ(printed(imaginary_only, -1), "(-matrix 1 2 { 0 , 7 })");
  imaginary_only->data.ivp = nullptr;
  EXPECT_EQ(printed(imaginary_only, -1), "(-matrix 1 2 { 0 , 0 })");
}

TEST_F(PrintMatrixTest, EmbeddedValuesAndTaggedNull) {
  aMatrix* inner = aMatrix::mk(&gc, 1, 1, plane({8}), nullptr);
  aMatrix* m = aMatrix::mk(&gc, 3, 1,
                           plane({make_embedded(str("ab")), make_embedded(nullptr),
                                  make_embedded(reinterpret_cast<sAnyval*>(inner))}),
                           plane({0, 9, 0}));
  // The imaginary element behind an embedded value is ignored; a tagged null reads as 0.
  m->data.ivp[0] = 6;
  EXPECT_EQ(printed(m, -1), "(-matrix 3 1 {\"ab\" } { 9 } { (-matrix 1 1 { 8 } ) })");
}

TEST_F(PrintTest, Units) {
  UnitPowers powers{};
  powers.dims[0] = 1;
  powers.dims[2] = -2;
  powers.dims[3] = 0.5;
  powers.dims[8] = 7;  // only the first eight exponents are shown
  EXPECT_EQ(printed(aUnit::mk(&gc, powers), -1), "(-unit 0 1 0 -2 0.5 0 0 0 0)");
  EXPECT_EQ(printed(sUnitZero, 0), " (-unit 0 0 0 0 0 0 0 0 0)");
  EXPECT_EQ(printed(sIndeterminateUnitZero, 0), " (-unit IND 0)");
  // Indeterminate by content, not by address.
  EXPECT_EQ(printed(aUnit::mk(&gc, num(0, 0)), -1), "(-unit IND 0)");
  EXPECT_EQ(printed(aUnit::mk(&gc, num(0, 1)), 0), " (-unit 1 1 i)");
  EXPECT_EQ(printed(aUnit::mk(&gc, id("m")), 1), "\n  (-unit\n  1\n  m)");
  EXPECT_EQ(printed(aUnit::mk(&gc, small(9)), 0), " (-unit 1  L:9)");
}

TEST_F(PrintTest, PairsAndUnitedValues) {
  EXPECT_EQ(printed(aPair::mk(&gc, num(1), num(2)), 0), " (-pair  1 2 )");
  EXPECT_EQ(printed(aPair::mk(&gc, num(1), num(2)), 1), "\n  (-pair \n    1\n    2 )");
  EXPECT_EQ(printed(aSymbolicSwitch::mk(&gc, id("a"), nullptr), -1), "(-symbolic_switch  a ## )");
  EXPECT_EQ(printed(aUnitedValue::mk(&gc, any(sUnitZero), num(3)), -1),
            "(UnitedValue  (-unit 0 0 0 0 0 0 0 0 0)   3 )");
}

TEST_F(PrintTest, BigComplexTexts) {
  auto text = [&](const char* t) { return aString::mk(&gc, t); };
  EXPECT_EQ(printed(aBigComplex::mk(&gc, text("1.5"), text("2")), -1), " 1.5 + 2  i");
  EXPECT_EQ(printed(aBigComplex::mk(&gc, text("1.5"), nullptr), -1), " 1.5");
  EXPECT_EQ(printed(aBigComplex::mk(&gc, nullptr, text("2")), -1), " 2  i");
}

TEST_F(PrintTest, Functions) {
  sXfnFuncInfo record{Num_to_Num, nullptr, 0, aString::mk(&gc, "sin"), nullptr, nullptr, nullptr};
  EXPECT_EQ(printed(aFunction::mk(&gc, record, nullptr), 0), " sin\\1 ");
  sFunctionInfo unknown_arity = val_Any_Any_to_Any;
  unknown_arity.flags = 1;
  record.fun_info = &unknown_arity;
  EXPECT_EQ(printed(aFunction::mk(&gc, record, nullptr), 1), "\n  sin {?}");
}

TEST_F(PrintTest, ComponentPointerInHex) {
  auto* object = reinterpret_cast<IUnknown*>(uintptr_t{0x1234abcd});
  EXPECT_EQ(printed(aComponent::mk(&gc, object, 0, 0), 2), "[aComponent 1234abcd ]\n");
}

TEST_F(PrintTest, SmallIntegersInPlaceOfRecords) {
  EXPECT_EQ(printed_slot(nullptr, 0), " ##");
  EXPECT_EQ(printed_slot(nullptr, -1), "##");
  EXPECT_EQ(printed_slot(nullptr, 1), "\n  ##");
  EXPECT_EQ(printed_slot(small(5), 2), "  L:5");
  EXPECT_EQ(printed_slot(small(0x7FFF), -1), "  L:32767");
  // Inside records the same rule applies to every value slot.
  EXPECT_EQ(printed(aPair::mk(&gc, small(3), nullptr), -1), "(-pair   L:3 ## )");
}

TEST_F(PrintTest, KindsWithoutPrinter) {
  for (const int32_t kind : {45, 15, 34, 41, 53, 18, -1, 54, 1000}) {
    sAnyval record{static_cast<BaseType>(kind)};
    EXPECT_EQ(printed(&record, 2), " < " + std::to_string(kind) + " > type not handled");
  }
}

TEST_F(PrintTest, ExceptionEndsTheDumpWithNotice) {
  EXPECT_EQ(printed(broken(), 0), "  (-error" + INTERNAL_ERROR);
  EXPECT_EQ(printed(list({id("a"), broken()}), -1), "(a  (-error" + INTERNAL_ERROR);
  aIdentifier* nameless = aIdentifier::mk(&gc, "x");
  nameless->_name = nullptr;
  std::ostringstream out;
  nameless->printf(out, 1);
  EXPECT_EQ(out.str(), INTERNAL_ERROR);
}

}  // namespace
