// Conversion into continuation form, and the simplification rounds on small programs.
#include "closure_fixture.h"

namespace closure_test {
namespace {

class Continuation : public ClosureTest {
 protected:
  asn_variable* var(const char* name, uint32_t flags = 0) {
    return make_variable(intern_identifier(name), nullptr, flags, 0);
  }
  asn* f_ = core_operator(CORE_sin);
  asn* g_ = core_operator(CORE_cos);
};

TEST_F(Continuation, NestedArgumentsAreNamed) {
  reset_fresh_names();
  asn_variable* x = var("x");
  asn* program = make_apply2(core_operator(CORE_mkList), make_apply1(g_, x), one_literal());
  EXPECT_EQ(closure_text(to_continuation_form(program)), "(let ($T0 (cos x)) (mkList $T0 1))");
}

TEST_F(Continuation, StatementsWithoutEffectDisappear) {
  asn_variable* x = var("x");
  asn_variable* y = var("y");
  EXPECT_EQ(closure_text(to_continuation_form(make_body_of({x, y}))), "y");
  asn* impure = make_apply1(core_operator(CORE_time), x);
  EXPECT_EQ(closure_text(to_continuation_form(make_body_of({impure, y}))), "(seq (time x) y)");
}

TEST_F(Continuation, ConditionalsBecomeBranchesAndLabels) {
  reset_fresh_names();
  asn_variable* c = var("c");
  asn* conditional = arena_new<asn_if>(0, c, make_number(1), make_number(2));
  EXPECT_EQ(closure_text(to_continuation_form(make_apply1(f_, conditional))),
            "(let ($T0 0) (seq (branch_if ->%%2 c) (uv:= $T0 2) $T0 (branch ->%%1) L:%%2 "
            "(uv:= $T0 1) $T0 (branch ->%%1) L:%%1 (sin $T0)))");
}

TEST_F(Continuation, FreeIdentifiersShareOneRootVariable) {
  asn_identifier* x = intern_identifier("free-x");
  asn_variable* p = var("p");
  asn* inner = make_lambda(0, make_varlist(p, nullptr), make_apply2(core_operator(CORE_mkList), x, p));
  asn* program = make_body_of({make_apply2(core_operator(CORE_time), x, x), inner});
  asn* converted = to_continuation_form(program);
  // Every occurrence of the identifier is now one variable.
  std::vector<variable_record*> records;
  std::function<void(asn*)> walk = [&](asn* n) {
    if (asn_variable* v = n->as_variable())
      if (v->identifier() == x) records.push_back(v->record);
    EXPECT_EQ(n->as_identifier(), nullptr);
    for_each_child(n, walk);
  };
  walk(converted);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], records[1]);
  EXPECT_EQ(records[0], records[2]);
}

// The value of an assignment whose value updates its first argument in place is that argument.
TEST_F(Continuation, AnUpdateInPlaceContinuesWithItsFirstArgument) {
  asn_variable* m = var("m");
  asn_variable* t = var("t");
  asn* update = make_apply(core_operator(CORE_setAref1),
                           make_list(one_literal(), make_list(m, make_list(zero_literal(), nullptr))), 0, 0);
  asn* program = make_apply1(f_, arena_new<asn_var_setf>(0, t, update));
  EXPECT_EQ(closure_text(to_continuation_form(program)),
            "(seq (:= t (setAref1 1 m 0)) (sin 1))");
  EXPECT_TRUE(t->record->assigned());
}

using Simplification = ClosureTest;

TEST_F(Simplification, SmallPrograms) {
  struct Row {
    const char* request;
    const char* body;
  } rows[] = {
      // a known value propagates, the sum folds, the binding disappears
      {"(-let ((x 5)) (-plus x x))", "10"},
      // a statement without effect in the middle of a sequence disappears
      {"(-sequence ((-mult y 2) 2))", "2"},
      // a sum's unit check stays
      {"(-sequence ((-plus y 1) 2))", "(seq (:= $R4 (unit_of y)) (:= $R5 (Dimless1 $R4 1)) 2)"},
      // an unused binding of an impure call keeps the call
      {"(-let ((x (impure 0))) 1)", "(seq (:= $R0 (impure-f- 0)) 1)"},
  };
  for (const Row& r : rows) {
    reset_fresh_names();
    EXPECT_EQ(simplified_body(r.request), r.body) << r.request;
  }
}

TEST_F(Simplification, ListValuesSettle) {
  // A list of values in a program is data: its binding simplifies like an atomic one's.
  Anyval* list = value(aList::mk(gc(), Cons::mk(gc(), num(1), Cons::mk(gc(), num(2), nullptr)), 0));
  Anyval* program = value(aApply::mk(gc(), value(aFunction::mk(gc(), sXfnFuncInfo{}, nullptr)),
                                     Cons::mk(gc(), list, nullptr), 0));
  Anyval* out = compile_to_code(program, functions_.Get(), gc(), 0, nullptr);
  EXPECT_FALSE(is_kind(out, Err)) << text(out);
}

TEST_F(Simplification, KnownLambdasAreInlinedButNotIntoThemselves) {
  const std::string inlined = simplified_body("(-let ((f (-lambda (a b) (-mult a b)))) (f x y))");
  EXPECT_EQ(inlined.find("(lambda"), std::string::npos) << inlined;
  const std::string recursive =
      simplified_body("(-let ((f (-lambda (n) (if (-lthan n 1) 0 (f (-sub n 1)))))) (f x))");
  EXPECT_NE(recursive.find("(lambda (n)"), std::string::npos) << recursive;
  set_closure_optimizer_enabled(false);
  const std::string kept = simplified_body("(-let ((f (-lambda (a b) (-mult a b)))) (f x y))");
  EXPECT_NE(kept.find("(lambda"), std::string::npos) << "no inlining with the optimiser off";
}

TEST_F(Simplification, ArgumentCountsOfLambdas) {
  Anyval* three = compiled("(-let ((f (-lambda (a b c) a))) (f 1 2))");
  EXPECT_EQ(text(as<sLambda>(three)->_body), "<too few arguments>");
  EXPECT_EQ(text(result("((-lambda (a b -REST c) c) 1 2)")), "()")
      << "the last parameter of a variadic lambda receives an empty list";
  EXPECT_EQ(text(result("((-lambda (a -REST c) c) 1 2 3)")), "(2 3)");
}

}  // namespace
}  // namespace closure_test
