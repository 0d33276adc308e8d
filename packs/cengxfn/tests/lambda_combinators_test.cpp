// Lambdas combined by an operator, composed, and differentiated or integrated through the
// symbolic kernel (a hook of the interpreting engine) and the translator (a stand-in).
#include <cmath>

#include "cengxfn/symbolic.h"
#include "cengxfn_fixture.h"
#include "entries.h"
#include "stand_in_components.h"
#include "valuehelpers/value_kinds.h"

namespace cengxfn_test {
namespace {

class Combinators : public CengxfnTest {
 protected:
  void TearDown() override {
    reset_symbolic_translator();
    CengxfnTest::TearDown();
  }
  double at(Anyval* f, double x) {
    sAnyval* out = nullptr;
    engine().EvalLambda1(as<sLambda>(f), number(x), &out);
    return real_of(out);
  }
};

TEST_F(Combinators, ApplyToLambdasRenamesTheSecondLambdasParameters) {
  Anyval* f = run("(-lambda (x) (-mult x 2))");
  Anyval* g = run("(-lambda (y) (-plus y 1))");
  Anyval* h = cengxfn::apply_to_lambdas(ctx(), f, g, name("-plus"));
  ASSERT_TRUE(ts::testing::is_kind(h, Lam)) << show(h);
  EXPECT_EQ(engine().compiled_sources.back(),
            "(-lambda (x) (-plus (-ENV null (-mult x 2)) (-ENV null (-plus x 1))))");
  EXPECT_EQ(at(h, 3), 10.0);
}

TEST_F(Combinators, ApplyToLambdasKeepsErrorWords) {
  Anyval* f = run("(-lambda (a b) (-sub a b))");
  Anyval* g = run("(-lambda (c d) (-mult c d))");
  // The error word of the renamed body's lists and identifiers survives the renaming.
  sCons* body = as<sList>(as<sLambda>(g)->_uncompiled_body)->_list;
  as<sIdentifier>(body->_tl->_hd)->_error = 9;
  Anyval* h = cengxfn::apply_to_lambdas(ctx(), f, g, name("-mult"));
  ASSERT_TRUE(ts::testing::is_kind(h, Lam)) << show(h);
  sAnyval* out = nullptr;
  engine().EvalLambda2(as<sLambda>(h), number(5), number(2), &out);
  EXPECT_EQ(real_of(out), 30.0);  // (5 - 2) * (5 * 2)
  // (-mult (-ENV . f's body) (-ENV . (-mult a b))): the renamed a keeps its error word.
  const auto parts = ts::testing::items(as<sLambda>(h)->_uncompiled_body);
  const auto renamed = ts::testing::items(ts::testing::items(parts[2])[2]);
  EXPECT_STREQ(identifier_name(renamed[1]), "a");
  EXPECT_EQ(as<sIdentifier>(renamed[1])->_error, 9);
}

TEST_F(Combinators, ApplyToLambdasOfDifferentDomains) {
  Anyval* r = cengxfn::apply_to_lambdas(ctx(), run("(-lambda (x y) x)"), run("(-lambda (z) z)"),
                                        name("-plus"));
  EXPECT_EQ(key_of(r), "incompatible domains");
  EXPECT_EQ(argno_of(r), 0);
}

TEST_F(Combinators, Compose) {
  Anyval* f = run("(-lambda (x) (-plus x 1))");
  Anyval* g = run("(-lambda (y) (-mult y 3))");
  Anyval* h = cengxfn::compose(ctx(), f, g);
  ASSERT_TRUE(ts::testing::is_kind(h, Lam)) << show(h);
  EXPECT_EQ(engine().compiled_sources.back(), "(-lambda (y) (-plus (-ENV null (-mult y 3)) 1))");
  EXPECT_EQ(at(h, 2), 7.0);
  // A built-in is wrapped first.
  Anyval* s = cengxfn::compose(ctx(), run("sin"), g);
  ASSERT_TRUE(ts::testing::is_kind(s, Lam)) << show(s);
  EXPECT_DOUBLE_EQ(at(s, 0.5), std::sin(1.5));
  // f must take one parameter; both must be functions.
  EXPECT_EQ(key_of(cengxfn::compose(ctx(), run("(-lambda (a b) a)"), g)), "composeFail");
  EXPECT_EQ(key_of(cengxfn::compose(ctx(), f, number(1))), "composeFail");
  // A string spelling the parameter is not replaced.
  Anyval* quoted = cengxfn::compose(ctx(), run("(-lambda (x) (-plus x (strlen \"x\")))"), g);
  ASSERT_TRUE(ts::testing::is_kind(quoted, Lam)) << show(quoted);
  EXPECT_EQ(at(quoted, 1), 4.0);
}

TEST_F(Combinators, DerivativeAndIntegralFromTheKernel) {
  RegisteredStandIn translator(CLSID_StandInTranslator, "Orvantis.MapleToAnyvalTranslator11");
  std::string asked;
  engine().symbolic = [&](Anyval* form) -> Anyval* {
    asked = show(form);
    const bool derivative = asked.rfind("(-DERIVATIVE", 0) == 0;
    return value(aSymbolicExpression::mk(gc(), derivative ? "(-mult 2 x)" : "(-mult x (-mult x x))", 0));
  };
  Anyval* square = run("(-lambda (x) (-mult x x))");
  Anyval* d = derivative_op(ctx(), square);
  ASSERT_TRUE(ts::testing::is_kind(d, Lam)) << show(d);
  // The kernel sees the lambda's source, to be read in symbolic mode.
  EXPECT_EQ(asked, "(-DERIVATIVE (-lambda (x) (-mult x x)) x)");
  EXPECT_EQ(at(d, 3), 6.0);
  Anyval* i = integral_op(ctx(), square);
  ASSERT_TRUE(ts::testing::is_kind(i, Lam)) << show(i);
  EXPECT_EQ(asked, "(-INDEFINTEG (-lambda (x) (-mult x x)))");
  EXPECT_EQ(at(i, 2), 8.0);

  EXPECT_EQ(key_of(derivative_op(ctx(), run("(-lambda (a b) a)"))), "derivFail");
  EXPECT_EQ(key_of(integral_op(ctx(), number(1))), "integralFail");
}

}  // namespace
}  // namespace cengxfn_test
