// The compile-time unit analysis: forms of the core language and the exact unit expressions
// they get, compared as texts. Units print as "d" (dimensionless), "z" (the zero unit), "ze"
// (a zero element of a matrix literal), "kg", "m", "s" or their nine exponents "u(...)".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/core_units.h"
#include "gcext/gc_containers.h"
#include "legacy/compiler.h"
#include "legacy/global_flags.h"
#include "platform/class_table.h"
#include "scope_stack.h"
#include "testsupport/function_manager.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"
#include "units_analyzer.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"
#include "values/constants.h"

namespace {

using legacy::UnitAnalyzer;
using legacy::UnitContext;

ItsAllocator* gc() { return ts::testing::test_collector(); }
Anyval* read(const char* text) { return parseAnyval(gc(), text); }

std::string text(const sAnyval* v) {
  if (v == nullptr) return "null";
  if (is_kind(v, Unit)) {
    if (v == legacy::zero_element_unit()) return "ze";
    const sUnit* u = as<sUnit>(v);
    bool zero = true;
    std::string e;
    for (double d : u->_powers.dims) {
      zero = zero && d == 0.0;
      e += (e.empty() ? "" : " ") + ts::testing::number_text(d);
    }
    if (zero) return u->_delayed != nullptr ? "z" : "d";
    const char* const BASE[] = {"kg", "m", "s"};
    for (int i = 0; i < 3; ++i) {
      UnitPowers base{};
      base.dims[i] = 1;
      if (std::equal(base.dims, base.dims + 9, u->_powers.dims)) return BASE[i];
    }
    return "u(" + e + ")";
  }
  if (is_kind(v, APair))
    return "(" + text(as<sPair>(v)->_first) + " . " + text(as<sPair>(v)->_second) + ")";
  if (is_kind(v, List)) {
    std::string t = "(";
    for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) t += text(c->_hd) + (c->_tl ? " " : "");
    return t + ")";
  }
  return ts::testing::show(v);
}

IFunctionManager* functions() {
  static IFunctionManager* manager = [] {
    IFunctionManager* made = nullptr;
    ts::testing::load_function_manager(&made);
    return made;
  }();
  return manager;
}

ICoreUnits* units() {
  static ICoreUnits* object = [] {
    void* made = nullptr;
    return SUCCEEDED(ts::create_object(PROGID_CoreUnits9, ICoreUnits::iid, &made)) ? static_cast<ICoreUnits*>(made)
                                                                                   : nullptr;
  }();
  return object;
}

// A worksheet of definitions (name, value text) and one entry being compiled after them.
class UnitAnalysis : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(functions(), nullptr);
    ASSERT_NE(units(), nullptr);
    legacy::reset_scope_stack();
    legacy::reset_unit_lambda_depth();
  }
  void TearDown() override { legacy::reset_scope_stack(); }

  GlobalList* add(const char* source, int32_t type) {
    Global* g = Global::mk(gc());
    g->_type = type;
    g->_source_value = read(source);
    GlobalList* e = GlobalList::mk(gc(), nullptr, g, nullptr);
    e->_prev = last_;
    e->_next = nullptr;
    if (last_ != nullptr) last_->_next = e;
    last_ = e;
    entries_.push_back(e);
    return e;
  }
  void define(const char* name, const char* value) {
    add(("(-DEFINE " + std::string(name) + " " + value + ")").c_str(), GLOBAL_DEFINE);
  }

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

  sGlobalList* last_ = nullptr;
  ts::gc_vector<sGlobalList*> entries_;  // keeps the worksheet where the collector looks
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
