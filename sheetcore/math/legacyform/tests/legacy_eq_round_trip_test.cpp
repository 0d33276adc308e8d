#include "legacy_eq_fixture.h"

namespace {

struct TypedCase {
  const char* keys;
};

class LegacyEqTyped : public LegacyEqTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(LegacyEqTyped, ReadsBackTheTreeItWrote) {
  type(GetParam().keys);
  const std::string before = tree();
  EXPECT_EQ(round_trip(), before) << "body: " << written();
}

INSTANTIATE_TEST_SUITE_P(Typed, LegacyEqTyped,
                         ::testing::Values(TypedCase{"a+b"}, TypedCase{"x:2"}, TypedCase{"x+1="}, TypedCase{"a-b*c"},
                                           TypedCase{"(a+b)*c"}, TypedCase{"a/(b+c"}, TypedCase{"-a/b"},
                                           TypedCase{"f(x):x^2"}, TypedCase{"\\-4="}, TypedCase{"i:1;5"},
                                           TypedCase{"M:{Matrix 2 2}4{Tab}2{Tab}1{Tab}3"}, TypedCase{"M[1,0="},
                                           TypedCase{"3.5*x"}, TypedCase{"n!"}));

}  // namespace
