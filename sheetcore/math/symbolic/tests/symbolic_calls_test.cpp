// The kernel calls and requests of the symbolic menu built from values, and the long-result
// walk: no engine needed.
#include "sheetmath/symbolic_calls.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "sheetmath/long_results.h"
#include "testsupport/collector_test.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "valuetemplates/template_reader.h"

namespace {

std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ' || out.back() == '(')) continue;
    if (c == ')' && !out.empty() && out.back() == ' ') out.pop_back();
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string printed(const sAnyval* v) {
  if (v == nullptr) return "null";
  std::ostringstream out;
  reinterpret_cast<const Anyval*>(v)->printf(out, 0);
  return squeezed(out.str());
}

class SymbolicCalls : public ts::testing::CollectorTest {
 protected:
  Anyval* value(const char* text) { return anyval_format(gc_, text); }
  std::string call(int command, const char* P, const char* Q, const char* C = nullptr, bool positive = false) {
    SymbolicCallInputs in;
    in.whole = P != nullptr ? value(P) : nullptr;
    in.selection = Q != nullptr ? value(Q) : nullptr;
    in.clipboard = C != nullptr ? value(C) : nullptr;
    in.assume_positive = positive;
    bool for_selection = true;
    Anyval* x = build_symbolic_call(gc_, command, in, for_selection);
    last_for_selection = for_selection;
    return printed(x);
  }
  bool last_for_selection = true;
};

TEST_F(SymbolicCalls, EachCommandBuildsItsCallFromTheWholeAndTheSelection) {
  struct Case {
    int command;
    const char* expected;
    bool whole;
  } cases[] = {
      {510, "(tsry_coeffs (-plus (-mult a x) b) x)", true},
      {528, "(tsry_diff_at_pt (-lambda (x) (-plus (-mult a x) b)) x x)", true},
      {534, "(tsry_menu_evalf x)", false},
      {569, "(menu_tsry_transpose x)", false},
      {572, "(tsry_menu_convert (-plus (-mult a x) b) parfrac x)", true},
      {595, "(tsry_simplify x)", false},
      {597, "(tsry_menu_solve (-plus (-mult a x) b) x)", true},
      {618, "(tsry_ztrans (-plus (-mult a x) b) x)", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call(c.command, "(-plus (-mult a x) b)", "x"), c.expected) << c.command;
    EXPECT_EQ(last_for_selection, !c.whole) << c.command;
  }
  EXPECT_EQ(symbolic_commands().size(), 23u);
}

TEST_F(SymbolicCalls, APrecisionStatementBecomesTheDigitsOfFloatingPointEvaluation) {
  const struct {
    const char* statement;
    int digits;
  } cases[] = {{"Digits:=30", 30}, {"Digits:=20;", 20}, {" Digits := 4000 ; ", 4000}, {"Digits:=0", 0},
               {"Digits:=4001", 0}, {"Digits:=30; x:=1", 0}, {"Order:=6", 0}, {nullptr, 0}};
  for (const auto& c : cases) EXPECT_EQ(precision_digits(c.statement), c.digits) << (c.statement ? c.statement : "null");
  SymbolicCallInputs in;
  in.whole = value("x");
  in.selection = value("(-div 1 3)");
  in.digits = 30;
  bool for_selection = false;
  EXPECT_EQ(printed(build_symbolic_call(gc_, 534, in, for_selection)), "(evalf (-div 1 3) 30)");
  EXPECT_TRUE(for_selection);
  EXPECT_EQ(printed(build_symbolic_call(gc_, 595, in, for_selection)), "(tsry_simplify (-div 1 3))");

  EXPECT_EQ(series_order("Order:=3;"), 3);
  EXPECT_EQ(series_order("Digits:=3"), 0);
  in.whole = value("(exp x)");
  in.selection = value("x");
  in.order = 3;
  EXPECT_EQ(printed(build_symbolic_call(gc_, 603, in, for_selection)),
            "(KEYWORD_EXPR (exp x) (-NUMERIC_EVAL (-mkListOfUV (-COMPILE_LITERAL dead_series) (-SYMBOLIC_EVAL x) "
            "(-SYMBOLIC_EVAL 3))))");
}

TEST_F(SymbolicCalls, InverseLaplaceOfASelectedNumberUsesS) {
  EXPECT_EQ(call(562, "(-div 1 (-plus s 1))", "1"), "(tsry_ilaplace (-div 1 (-plus s 1)) s)");
  EXPECT_EQ(call(562, "(-div 1 (-plus p 1))", "p"), "(tsry_ilaplace (-div 1 (-plus p 1)) p)");
}

TEST_F(SymbolicCalls, MissingValuesAndUnknownCommandsBuildNoCall) {
  EXPECT_EQ(call(595, "x", nullptr), "null");
  EXPECT_EQ(call(999, "x", "x"), "null");
  EXPECT_EQ(call(601, "(-plus x 1)", "x"), "null") << "substitution without a clipboard expression";
  EXPECT_EQ(call(601, "(-plus x 1)", "x", "2"),
            "(tsry_menu_eval (subs (-subs_assign x 2) (-SYMBOLIC_QUOTE (-plus x 1))))");
  bool for_selection = false;
  EXPECT_EQ(processSymbolicCommand(gc_, 10, false, nullptr, nullptr, nullptr, 595, for_selection), nullptr);
  EXPECT_TRUE(for_selection);
  ceComputeRequest* definition = ceComputeRequest::mk(gc_, static_cast<Defn*>(nullptr), false);
  EXPECT_EQ(processSymbolicCommand(gc_, 10, false, definition, definition, nullptr, 595, for_selection), nullptr);
}

TEST_F(SymbolicCalls, AssumePositiveQuotesEveryCallButTheSeries) {
  const std::string wrapped = call(595, "x", "(-sqrt (-POWER x 2))", nullptr, true);
  EXPECT_EQ(wrapped.rfind("(ts_assume_positive (-SYMBOLIC_EVAL (-maple_quote (-NUMERIC_EVAL (-mkListOfUV "
                          "(-COMPILE_LITERAL tsry_simplify)",
                          0),
            0u)
      << wrapped;
  EXPECT_EQ(call(603, "(exp x)", "(-EQUALS x 0)"),
            "(KEYWORD_EXPR (exp x) (-NUMERIC_EVAL (-mkListOfUV (-COMPILE_LITERAL dead_series) (-SYMBOLIC_EVAL "
            "(-EQUALS x 0)) (-SYMBOLIC_EVAL Order))))");
  EXPECT_EQ(call(603, "(exp x)", "(-EQUALS x 0)", nullptr, true),
            "(ts_assume_positive (-NUMERIC_EVAL (-mkListOfUV (-COMPILE_LITERAL KEYWORD_EXPR) (-COMPILE_LITERAL "
            "(exp x)) (-mkListOfUV (-COMPILE_LITERAL dead_series) (-SYMBOLIC_EVAL (-EQUALS x 0)) "
            "(-SYMBOLIC_EVAL Order)))))");
}

TEST_F(SymbolicCalls, RequestsTakeTheFormOfTheEngineVersion) {
  Anyval* x = value("(tsry_simplify x)");
  EXPECT_EQ(printed(symbolic_call_request(gc_, x, 10)->_anyval),
            "(-EVAL (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_simplify x)))))");
  EXPECT_EQ(printed(symbolic_call_request(gc_, x, 9)->_anyval),
            "(-EVAL (Evaluate (Compile 0 (-COMPILE_LITERAL (-SYMBOLIC_EVAL (tsry_simplify x))))))");
  EXPECT_EQ(symbolic_call_request(gc_, x, 10)->_compute_request_type, _Eval);
  EXPECT_EQ(printed(kernel_statement_request(gc_, "Digits", 10)->_anyval),
            "(-EVAL (-SYMBOLIC_EVAL (-maple_eval (SymbolicExpression Digits))))");
  EXPECT_EQ(printed(kernel_statement_request(gc_, "Digits", 9)->_anyval),
            "(-EVAL (-SYMBOLIC_EVAL (SymbolicExpression Digits)))");
}

class LongResults : public ts::testing::CollectorTest {
 protected:
  Anyval* id(size_t length) { return value_of(aIdentifier::mk(gc_, std::string(length, 'n').c_str())); }
  Anyval* big(size_t real, size_t imaginary) {
    const std::string r(real, '1'), i(imaginary, '2');
    return value_of(aBigComplex::mk(gc_, aString::mk(gc_, r.c_str()),
                                    imaginary != 0 ? aString::mk(gc_, i.c_str()) : nullptr));
  }
};

TEST_F(LongResults, NamesAndBigNumbersPastTheLimitAreFoundWhereverTheyNest) {
  const SymbolicValueConversion none;
  EXPECT_FALSE(has_too_long_part(id(256), none, false));
  EXPECT_TRUE(has_too_long_part(id(257), none, false));
  EXPECT_FALSE(has_too_long_part(big(256, 256), none, false));
  EXPECT_TRUE(has_too_long_part(big(10, 257), none, false));
  EXPECT_TRUE(has_too_long_part(big(300, 0), none, false));
  EXPECT_TRUE(has_too_long_part(anyval_format(gc_, "(-plus a (-mult b %a))", id(300)), none, false));
  EXPECT_TRUE(has_too_long_part(value_of(aPair::mk(gc_, id(3), id(300))), none, false));
  EXPECT_TRUE(has_too_long_part(value_of(aLet::mk(gc_, nullptr, id(300), 0)), none, false));
  EXPECT_FALSE(has_too_long_part(nullptr, none, false));
}

TEST_F(LongResults, MatricesAreWalkedOnlyWhenAskedAndSymbolicAnswersThroughTheConversion) {
  aMatrix* m = matrix(1, 2, {1, 0});
  m->data.rvp[1] = make_embedded(id(400));
  const SymbolicValueConversion none;
  EXPECT_FALSE(has_too_long_part(value_of(m), none, false));
  EXPECT_TRUE(has_too_long_part(value_of(m), none, true));

  Anyval* kernel_text = value_of(aSymbolicExpression::mk(gc_, "n", 0));
  int conversions = 0;
  const SymbolicValueConversion to_long_name = [&](sAnyval*) -> sAnyval* {
    ++conversions;
    return id(300);
  };
  EXPECT_FALSE(has_too_long_part(kernel_text, none, false));
  EXPECT_TRUE(has_too_long_part(anyval_format(gc_, "(-mkList %a)", kernel_text), to_long_name, false));
  EXPECT_EQ(conversions, 1);
  const SymbolicValueConversion fails = [](sAnyval*) -> sAnyval* { return nullptr; };
  EXPECT_FALSE(has_too_long_part(kernel_text, fails, false));
}

}  // namespace
