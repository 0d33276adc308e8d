// The compile-time unit analysis: forms of the core language and the exact unit expressions
// they get, compared as texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/core_units.h"
#include "scope_stack.h"
#include "units_analyzer.h"
#include "worksheet_fixture.h"

namespace {

using legacy::UnitAnalyzer;
using legacy::UnitContext;
using legacy_test::functions;
using legacy_test::gc;
using legacy_test::read;
using legacy_test::text;
using legacy_test::units;

// The unit expression of a form compiled after the worksheet's definitions.
class UnitAnalysis : public legacy_test::Worksheet {
 protected:
  // The unit expression of `form`, compiled as an evaluation (or as the definition `defines`).
  std::string units_of(const char* form, const char* defines = nullptr, bool function = false) {
    GlobalList* entry = defines != nullptr
                            ? add(("(-DEFINE " + std::string(defines) + " 0)").c_str(), GLOBAL_DEFINE)
                            : add("0", GLOBAL_EVAL);
    UnitAnalyzer analyzer(gc(), functions(), units(), SI_SYSTEM);
    analyzer.ResetComponentTemps();
    analyzer.defining_function = function;
    legacy::ScopeEntered scope(nullptr);
    const std::string t = text(analyzer.AnalyzeUnits(UnitContext{entry, functions(), nullptr}, read(form)).unit);
    checks_needed_ = analyzer.checks_needed();
    return t;
  }

  bool checks_needed_ = false;
};

struct Case {
  const char* form;
  const char* unit;
};

TEST_F(UnitAnalysis, LiteralsAndConstants) {
  const Case cases[] = {
      {"5", "d"}, {"0", "z"}, {"\"text\"", "d"}, {"TOL", "d"}, {"..", "d"}, {"-STATIC_ENV", "-STATIC_ENV"},
      {"m", "m"}, {"kg", "kg"}, {"zz", "zz"},
      {"(f)", "d"}, {"(-plot a b)", "d"}, {"(-and (-plus m s) 1)", "d"}, {"(-SYMBOLIC_EVAL x)", "d"},
  };
  for (const Case& c : cases) EXPECT_EQ(units_of(c.form), c.unit) << c.form;
}

TEST_F(UnitAnalysis, OperatorsFoldConstantUnitsAndCheckTheRest) {
  define("x", "1");
  define("y", "2");
  const Case cases[] = {
      // A product and a quotient of constant units are folded.
      {"(-mult m s)", "u(0 1 1 0 0 0 0 0 0)"},
      {"(-div m s)", "u(0 1 -1 0 0 0 0 0 0)"},
      {"(-mult 2 x)", "(-ExtractUnit (-EVAL_LITERAL x))"},
      {"(-div x 2)", "(-ExtractUnit (-EVAL_LITERAL x))"},
      {"(-div 2 x)", "(-DimsLikeDiv d (-ExtractUnit (-EVAL_LITERAL x)))"},
      // A zero operand of a sum takes any unit.
      {"(-plus 0 x)", "(-ExtractUnit (-EVAL_LITERAL x))"},
      {"(-plus x y)", "(-EqDims (-ExtractUnit (-EVAL_LITERAL x)) (-ExtractUnit (-EVAL_LITERAL y)))"},
      {"(-plus 0 0)", "d"},
      {"(-PARENS (-plus m 1))", "(-EqDims m d)"},
      {"(-POWER x 2)",
       "(-ifblock (((-VDimless d) . (-IsDimless (-ExtractUnit (-EVAL_LITERAL x))))) "
       "(-DimsLikePower (-ExtractUnit (-EVAL_LITERAL x)) 2 d))"},
      {"(-NTHROOTOP 3 m)", "(-ifblock (((-VDimless d) . (-IsDimless m))) "
                           "(-DimsLikeRoot m 3 d))"},
      {"(-abs x)", "(-AbsUnit x (-ExtractUnit (-EVAL_LITERAL x)))"},
      {"(-vectorize (-abs x))", "(-EqDims (-ExtractUnit (-EVAL_LITERAL x)))"},
      {"(-abs (-plus m s))", "(-EqDims (-EqDims m s))"},
      // Every operand of an absolute value keeps its value's unit, a branch too.
      {"(-abs (-ifblock ((m 1)) s) (-ifblock ((kg 1)) s))",
       "(-EqDims (-sequence (d (-EqDims m s))) (-sequence (d (-EqDims kg s))))"},
      {"(sin x)", "(-VDimless (-ExtractUnit (-EVAL_LITERAL x)))"},
      {"(-mkMatrix 2 1 0 m)", "(-DimsLikemkMatrix d d ze m)"},
      {"(-range 0 x)", "(-ExtractUnit (-EVAL_LITERAL x))"},
      {"(-range x 0)", "(-ExtractUnit (-EVAL_LITERAL x))"},
      {"(-range 0 0)", "d"},
      {"(-range 0 m 0)", "m"},
      {"(-range x y)", "(-EqDims (-ExtractUnit (-EVAL_LITERAL x)) (-ExtractUnit (-EVAL_LITERAL y)))"},
  };
  for (const Case& c : cases) EXPECT_EQ(units_of(c.form), c.unit) << c.form;
}

TEST_F(UnitAnalysis, ComparisonsAreDimensionlessWithEqualOperands) {
  define("x", "1");
  const Case cases[] = {
      {"(-lthan x m)", "(-EqDimsDimless (-EqDims (-EqDims (-ExtractUnit (-EVAL_LITERAL x))) m))"},
      {"(-lthan x 0)", "d"},
      {"(-lthan (-lthan 1 x) m)",
       "(-EqDimsDimless (-EqDims (-EqDims (-EqDims d) (-ExtractUnit (-EVAL_LITERAL x))) m))"},
  };
  for (const Case& c : cases) EXPECT_EQ(units_of(c.form), c.unit) << c.form;
  EXPECT_EQ(text(legacy::RewriteChainedComparison(gc(), read("(-lthan (-LTEQ a b) c)"), 0)),
            "(-EvalBoolSequence (-NUMERIC_EVAL (-mkList (-EVAL_LITERAL -lthan) (-EVAL_LITERAL -LTEQ))) a b c)");
}

TEST_F(UnitAnalysis, ProgramsAssignUnitsToTheirLocals) {
  define("g", "1");
  const Case cases[] = {
      {"(-sequence ((-localassign q m) (-mult q 2)))", "(-sequence ((-localassign q m) q))"},
      {"(-sequence ((-localassign q m) (-localassign q s) q))",
       "(-sequence ((-localassign q m) s q))"},
      {"(-sequence ((-localassign g 2) g))", "(-sequence ((-localassign g d) g))"},
      {"(-localassign (-SUBSCRIPT w (i j)) m)",
       "(-localassign w (-sequence ((-VDimless j i) m)))"},
      // Elements over range variables: the element assignment's unit, then the name's.
      {"(-RANGE_DEFINE (-SUBSCRIPT w (i j)) m)",
       "(-sequence ((-localassign w (-sequence ((-VDimless j i) m))) w))"},
      {"(-for i (-range 1 10) (-mult i m))",
       "(-sequence ((-localassign i (-EqDims d d)) (-DimsLikeMult i m)))"},
      {"(-while (-lthan 1 2) 5)", "(-sequence ((-EqDimsDimless (-EqDims (-EqDims d) d)) d))"},
      {"(-SUBSCRIPT g (1 2))", "(-sequence ((-VDimless d d) (-ExtractUnit (-EVAL_LITERAL g))))"},
      {"(if (-gthan g 0) m s)",
       "(-DimsLikeIf d m s)"},
      {"(_FONT_3_if 1 m -not_available)", "m"},
      {"(-ifblock ((m (-gthan g 1))) s)",
       "(-sequence ((-EqDimsDimless (-EqDims (-EqDims (-ExtractUnit (-EVAL_LITERAL g))) d)) (-EqDims m s)))"},
      {"(-sequence ((-localassign a 1) (-ifblock ((m 1)) s)))",
       "(-sequence ((-localassign a d) (-sequence (d (-StripUnit m s)))))"},
      {"(-onerror (-mult 2 m) 7)", "m"},
      // A range sum over an index of its own: the body's unit with the index in the bounds' unit.
      {"(-sum_op (-NUMERIC_EVAL (-range (-EQUALS k m) m)) (-mult k k))", "(-sequence ((-EqDims m m) (-DimsLikeMult m m)))"},
      {"(-lambda (x) (-mult x m))", "(-lambda (x) (-DimsLikeMult x m))"},
  };
  for (const Case& c : cases) EXPECT_EQ(units_of(c.form), c.unit) << c.form;
}

TEST_F(UnitAnalysis, MalformedFormsAreCompileErrors) {
  const Case cases[] = {
      {"(-for 3 (-range 1 2) 1)", "<not a name>"},
      {"(-SUBSCRIPT v 1)", "<invalid subscript operation>"},
      {"(-localassign (-SUBSCRIPT 3 (1)) 1)", "<IllegalLValue>"},
      {"(-lambda (x 1) x)", "<cannot be defined>"},
      {"(-lambda -Other (x) x)", "<cannot be defined>"},
  };
  for (const Case& c : cases) EXPECT_EQ(units_of(c.form), c.unit) << c.form;
  EXPECT_EQ(legacy::unit_lambda_depth(), 0);
}

TEST_F(UnitAnalysis, UnitNamesYieldToWorksheetDefinitions) {
  EXPECT_EQ(units_of("m"), "m");
  define("m", "5");
  EXPECT_EQ(units_of("m"), "(-ExtractUnit (-EVAL_LITERAL m))");
  // A font-decorated built-in resolves like the built-in; a decorated global stays unresolved.
  EXPECT_EQ(units_of("(_FONT_2_sin 1)"), "(-VDimless d)");
  EXPECT_EQ(units_of("_FONT_2_m"), "_FONT_2_m");
}

TEST_F(UnitAnalysis, RecursiveCallsBecomeChecksOfTheParameters) {
  // f(n) := if n < 1 then 1 m else f(n - 1): the call's argument must have n's unit.
  EXPECT_EQ(units_of("(-TOP_LEVEL_LAMBDA (-lambda (n) (-mult m (f (-sub n 1)))))", "f", true),
            "(-lambda (n) (-sequence ((-EqDims n (-EqDims n d)) (-VDimless m))))");
  EXPECT_EQ(units_of("(-TOP_LEVEL_LAMBDA (-lambda (n) (if (-lthan n 2) n (-plus (h (-sub n 1)) n))))", "h", true),
            "(-lambda (n) (-sequence ((-EqDims n (-EqDims n d)) (-EqDims n n))))");
  // Without the function flag the name is looked up before the entry and stays unresolved.
  EXPECT_EQ(units_of("(-lambda (n) (k n))", "k", false), "(-lambda (n) (k n))");
}

TEST_F(UnitAnalysis, ComponentEvaluationsRecordTheirTemporaries) {
  define("v", "1");
  const std::string t = units_of("(-evalComponentS v 1)");
  EXPECT_TRUE(checks_needed_);
  EXPECT_NE(t.find("(-localassign -templocal"), std::string::npos) << t;
  // The list of the operands with their units is analysed as well.
  EXPECT_NE(t.find("(-mkList (-ExtractUnit (-EVAL_LITERAL v)) d)"), std::string::npos) << t;
  EXPECT_NE(t.find("(apply -StripUnit -templocal"), std::string::npos) << t;
}

TEST(UnitPostPasses, Rewrites) {
  const sCons* names = as<sList>(read("(f)"))->_list;
  const Case propagate[] = {
      {"(-EqDims u (-VDimless v))", "(-VDimless u (-VDimless v))"},
      {"(-EqDims (-EqDims a b) (-VDimless v))", "(-VDimless (-VDimless a b) (-VDimless v))"},
      {"(-EqDims (-VDimless v) (-EqDims a b))", "(-VDimless (-VDimless v) (-EqDims a b))"},
      {"(-EqDims a (-DimsLikeMult (-VDimless v) w))", "(-EqDims a (-DimsLikeMult (-VDimless v) w))"},
  };
  for (const Case& c : propagate) {
    bool out = false;
    EXPECT_EQ(text(legacy::PropagateDimless(gc(), read(c.form), &out, false)), c.unit) << c.form;
  }
  const Case flatten[] = {
      {"(-EqDims a (-EqDims b c))", "(-EqDims a b c)"},
      {"(-EqDims a (-EqDims b (-EqDims c d)))", "(-EqDims a b c d)"},
      {"(-EqDims a (-VDimless b c))", "(-EqDims a (-VDimless b c))"},
      {"(-lambda (x) (g (-VDimless a (-VDimless b))))", "(-lambda (x) (g (-VDimless a b)))"},
  };
  for (const Case& c : flatten) EXPECT_EQ(text(legacy::FlattenUnitChecks(gc(), read(c.form))), c.unit) << c.form;
  const Case hoist[] = {
      {"(-lambda (x) (-DimsLikeMult u (f y)))", "(-lambda (x) (-sequence ((-EqDims x y) (-VDimless u))))"},
      {"(-DimsLikeMult u (f y))", "(-VDimless u)"},
      {"(-sequence ((-localassign t (f y)) t))", "(-sequence ((-localassign t (-sequence (y d))) t))"},
      {"(-EqDims a b)", "(-EqDims a b)"},
      // A call among the arguments of another: its own arguments are checked, its place not.
      {"(-lambda (x y) (-DimsLikeIf u (f a (f b y))))",
       "(-lambda (x y) (-sequence ((-EqDims x a) (-EqDims x b) (-EqDims y y) (-VDimless u))))"},
      {"(-lambda (x) (-DimsLikeIf u (f (-EqDims x (f y)))))",
       "(-lambda (x) (-sequence ((-EqDims x (-EqDims x)) (-EqDims x y) (-VDimless u))))"},
  };
  for (const Case& c : hoist)
    EXPECT_EQ(text(legacy::HoistRecursiveUnitChecks(gc(), read(c.form), names)), c.unit) << c.form;
  const Anyval* same = read("(g (f x))");
  EXPECT_EQ(legacy::HoistRecursiveUnitChecks(gc(), const_cast<Anyval*>(same), nullptr), same);
}

TEST(UnitLambdas, Inlining) {
  const Case cases[] = {
      {"((-lambda (a b f) (-sequence ((-EqDims a b) (f a)))) u v g)", "(-sequence ((-EqDims u v) (g u)))"},
      {"((-lambda (x -REST r) (k x r)) u v w)", "(k u (-mkListAllowAllUnits v w))"},
      {"((-lambda (x) (-EqDims x)) u)", "u"},
      {"((-lambda (x -REST r) x))", "<too few arguments>"},
      {"((-lambda (x y) x) u)", "<too few arguments>"},
      {"((-lambda (x) x) u v)", "<too many arguments>"},
      {"((-lambda (x -REST) x) u)", "<cannot be defined>"},
  };
  for (const Case& c : cases) {
    std::string got;
    try {
      got = text(legacy::InlineUnitLambda(gc(), read(c.form)));
    } catch (const legacy::CompileError& e) {
      got = text(e.error);
    }
    EXPECT_EQ(got, c.unit) << c.form;
  }
}

TEST_F(UnitAnalysis, SymbolicCommandsApplyTheirUnitRules) {
  const Case cases[] = {
      {"(tsry_menu_diff (-mult m m) s)", "u(0 2 -1 0 0 0 0 0 0)"},
      {"(tsry_menu_diff y s)", "(-DimsLikeDiv y s)"},
      {"(tsry_menu_int m s)", "u(0 1 1 0 0 0 0 0 0)"},
      {"(tsry_simplify (-mult 2 kg))", "kg"},
      {"(tsry_menu_solve m s)", "(-VDimless m s)"},
  };
  for (const Case& c : cases) EXPECT_EQ(units_of(c.form), c.unit) << c.form;
}

TEST(UnitPredicates, ZeroNumbers) {
  EXPECT_TRUE(legacy::IsZeroNumber(read("0")));
  EXPECT_FALSE(legacy::IsZeroNumber(read("0+1i")));
  EXPECT_FALSE(legacy::IsZeroNumber(read("\"0\"")));
  EXPECT_TRUE(legacy::IsZeroNumber(value_of(aBigComplex::mk(gc(), aString::mk(gc(), "0.000"), aString::mk(gc(), "0")))));
  EXPECT_FALSE(legacy::IsZeroNumber(value_of(aBigComplex::mk(gc(), aString::mk(gc(), "12345678901234567890"), nullptr))));
}

TEST(SymbolicCommands, UnitRules) {
  const char* rule = "unset";
  EXPECT_TRUE(legacy::SymbolicCommandUnitRule("tsry_simplify", &rule));
  EXPECT_EQ(rule, nullptr);
  EXPECT_TRUE(legacy::SymbolicCommandUnitRule("tsry_menu_diff", &rule));
  EXPECT_STREQ(rule, "-DimsLikeDiv");
  EXPECT_FALSE(legacy::SymbolicCommandUnitRule("TSRY_SIMPLIFY", &rule));
  EXPECT_FALSE(legacy::SymbolicCommandUnitRule("tsry_other", &rule));
}

}  // namespace
