#include "valuehelpers/range_values.h"

#include <gtest/gtest.h>

namespace {

sString text(const char* t) { return {Str, {const_cast<char*>(t), 0}}; }

// The texts that stand for a real number: strings, symbolic expressions and the real text of
// a big number; a big number with an imaginary text stands for none.
TEST(RangeValues, RealNumberTexts) {
  sString s = text(" 2.5e1x"), re = text("-7"), im = text("3");
  sSymbolicExpression symbolic{SymExpr, {const_cast<char*>("12"), 0}, 0};
  sPair real_parts{APair, reinterpret_cast<sAnyval*>(&re), nullptr};
  sPair both_parts{APair, reinterpret_cast<sAnyval*>(&re), reinterpret_cast<sAnyval*>(&im)};
  sPair big{BigComplex, reinterpret_cast<sAnyval*>(&real_parts), nullptr};
  sPair big_complex{BigComplex, reinterpret_cast<sAnyval*>(&both_parts), nullptr};
  sComplex number{Num, {4.0, 0.0}};
  EXPECT_STREQ(real_number_text(reinterpret_cast<sAnyval*>(&s)), " 2.5e1x");
  EXPECT_STREQ(real_number_text(reinterpret_cast<sAnyval*>(&symbolic)), "12");
  EXPECT_STREQ(real_number_text(reinterpret_cast<sAnyval*>(&big)), "-7");
  EXPECT_EQ(real_number_text(reinterpret_cast<sAnyval*>(&big_complex)), nullptr);
  EXPECT_EQ(real_number_text(reinterpret_cast<sAnyval*>(&number)), nullptr);
  EXPECT_EQ(real_number_text(nullptr), nullptr);

  // Range bounds read those texts as "%lf" does; what does not read is 0.
  EXPECT_EQ(range_bound_value(reinterpret_cast<sAnyval*>(&s)), 25.0);
  EXPECT_EQ(range_bound_value(reinterpret_cast<sAnyval*>(&big)), -7.0);
  EXPECT_EQ(range_bound_value(reinterpret_cast<sAnyval*>(&number)), 4.0);
  sString word = text("abc");
  EXPECT_EQ(range_bound_value(reinterpret_cast<sAnyval*>(&word)), 0.0);
  EXPECT_EQ(range_bound_value(reinterpret_cast<sAnyval*>(&big_complex)), 0.0);
}

}  // namespace
