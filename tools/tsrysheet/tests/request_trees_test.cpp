// Script requests as region trees: the forms a user types, numbers with every digit.
#include <gtest/gtest.h>

#include <string>

#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/collector_test.h"
#include "tree_print.h"
#include "tsrysheet/request_trees.h"
#include "valueops/parse_anyval.h"

namespace tsrysheet {
namespace {

class RequestTrees : public ts::testing::CollectorTest {
 protected:
  // The printed tree, or "no tree: PROBLEM".
  std::string shown(const char* request, const char* unit = nullptr) {
    Anyval* v = parseAnyval(gc_, request);
    EXPECT_NE(v, nullptr) << request;
    Anyval* u = unit != nullptr ? parseAnyval(gc_, unit) : nullptr;
    RequestTree made = request_tree(v, u, gc_);
    if (made.top == nullptr) return "no tree: " + made.problem;
    EXPECT_TRUE(made.problem.empty());
    const std::string text = print_tree(made.top);
    selltree(made.top);
    return text;
  }
};

TEST_F(RequestTrees, TheFormsAUserTypes) {
  const struct {
    const char* request;
    const char* tree;
  } rows[] = {
      {"(-EVAL (-plus a b))", "(COMPUTE (PLUS a b) _)"},
      {"(-DEFINE f (-lambda (x) (-POWER x 2)))", "(DEFINE (PAIR f (PARENS - x)) (POWER x 2))"},
      {"(-EVAL (-SYMBOLIC_EVAL (-div 6 4)))", "(SOLVE (DIVIDE 6 4) _)"},
      {"(-DEFINE r (Find 0 TOL CTOL x y))", "(DEFINE r (PAIR Find (PARENS - (SEQUENCE x y))))"},
      {"(-DEFINE y (ODESolve 0 1 0 0 t 2))", "(DEFINE y (PAIR ODESolve (PARENS - (SEQUENCE t 2))))"},
      {"(-EVAL (root (-lambda (x) (-sub (cos x) x)) x TOL))",
       "(COMPUTE (PAIR root (PARENS - (SEQUENCE (MINUS (PAIR cos (PARENS - x)) x) x))) _)"},
      {"(-EQUALS (-DERIVATIVE (-lambda (t) (y t)) t) 1)",
       "(EQUALS (DERIVATIVE t (PAIR y (PARENS - t))) 1)"},
      {"(-EVAL (SmartInteg (-lambda (t) (-POWER t 2)) 0 3 TOL 0 0 1))",
       "(COMPUTE (INTEGRAL (BIND 0 3) (BIND t (POWER t 2))) _)"},
      {"Given", "Given"},
      // Grouped as typed: an operand the editor would regroup keeps its parentheses.
      {"(-EVAL (-mult v (-mult 2 min)))", "(COMPUTE (TIMES v (PARENS - (TIMES 2 min))) _)"},
      {"(-EVAL (-mult (-mult v 2) min))", "(COMPUTE (TIMES (TIMES v 2) min) _)"},
      {"(-EVAL (-sub a (-sub b c)))", "(COMPUTE (MINUS a (PARENS - (MINUS b c))) _)"},
      // A fraction's bar groups its denominator.
      {"(-EVAL (-div a (-mult b c)))", "(COMPUTE (DIVIDE a (TIMES b c)) _)"},
      {"(-EVAL (-plus a (-mult b c)))", "(COMPUTE (PLUS a (TIMES b c)) _)"},
  };
  for (const auto& row : rows) EXPECT_EQ(shown(row.request), row.tree) << row.request;
}

TEST_F(RequestTrees, NumbersKeepEveryDigit) {
  const struct {
    const char* number;
    const char* leaf;
  } rows[] = {{"9.80665", "9.80665"}, {"0.1", "0.1"}, {"123456789012345", "123456789012345"},
              {"-2.5", "(UMINUS - 2.5)"}, {"1e-20", "1E-020"}, {"6.02214076e23", "6.02214076E+023"},
              // small and large numbers of 15 and 17 digits: every digit, in the exponent form
              {"9.80296049406921e-05", "0.0000980296049406921"},
              {"-1.8369701987210297e-16", "(UMINUS - 1.8369701987210297E-016)"},
              {"0.00012345678901234567", "0.00012345678901234567"}};
  for (const auto& row : rows) {
    const std::string request = std::string("(-EVAL ") + row.number + ")";
    EXPECT_EQ(shown(request.c_str()), std::string("(COMPUTE ") + row.leaf + " _)") << row.number;
  }
  // Numbers that the format's digits show alike keep each its own.
  EXPECT_EQ(shown("(-EVAL (-sub 0.30000000000000004 0.3))"), "(COMPUTE (MINUS 0.30000000000000004 0.3) _)");
  EXPECT_EQ(shown("(-EVAL (-mkMatrix 1 3 0.38268343236508984 -0.3826834323650899 0.38268343236508956))"),
            "(COMPUTE (PARENS - [0.38268343236508984 (UMINUS - 0.3826834323650899) 0.38268343236508956]) _)");
}

// The forms of programs, loops, integrals and roots a worksheet holds, as the editor makes them.
TEST_F(RequestTrees, ProgramsLoopsAndCallsWithSettings) {
  const struct {
    const char* request;
    const char* tree;
  } rows[] = {
      {"(-DEFINE f (-lambda (n) (-sequence ((-for i (-symbolic_switch (-NUMERIC_EVAL (-range 1 n)) (-range 1 n)) "
       "(-ifblock ((%pair -break (-gthan i 3))) -not_available)) i))))",
       "(DEFINE (PAIR f (PARENS - n)) (PROGRAM (FOR (IFTHEN (BREAK) (GTHAN i 3)) (LOCAL_ASSIGN i (RANGE 1 n))) i))"},
      {"(-DEFINE g (-lambda (x) (-sequence ((-while 1 (-ifblock ((%pair -continue 1)) -not_available)) x))))",
       "(DEFINE (PAIR g (PARENS - x)) (PROGRAM (WHILE (IFTHEN (CONTINUE) 1) 1) x))"},
      {"(-EVAL (root_bracketed (-lambda (x) (-sub x 1)) TOL 0 3 TOL))",
       "(COMPUTE (PAIR root (PARENS - (SEQUENCE (SEQUENCE (SEQUENCE (MINUS x 1) x) 0) 3))) _)"},
  };
  for (const auto& row : rows) EXPECT_EQ(shown(row.request), row.tree) << row.request;
}

// An integral keeps its method (the integrand's choice, 1, or a fixed one); a part of a request
// its tree has no place for is refused rather than left out: the worksheet would calculate it
// with TOL, CTOL or the variable's value.
TEST_F(RequestTrees, AnIntegralKeepsItsMethodAndPartsWithoutAPlaceAreRefused) {
  for (const char* method : {"1", "0", "5i"}) {
    Anyval* v = parseAnyval(gc_, (std::string("(-EVAL (SmartInteg (-lambda (x) x) 0 1 TOL 0 0 ") + method + "))").c_str());
    RequestTree made = request_tree(v, nullptr, gc_);
    ASSERT_NE(made.top, nullptr) << made.problem;
    const tree* integral = made.top->left;
    ASSERT_EQ(integral->NTYPE(), nw::INTEGRAL);
    const std::string got = std::to_string(integral->options) + "," + std::to_string(integral->option_value);
    EXPECT_EQ(got, std::string(method) == "1" ? "1,0" : std::string(method) == "0" ? "0,0" : "0,5") << method;
    selltree(made.top);
  }
  const struct {
    const char* request;
    const char* refused_for;
  } refused[] = {
      {"(-EVAL (SmartInteg (-lambda (x) x) 0 1 1e-10 0 0 1))", "an integral with its own tolerance"},
      {"(-EVAL (root (-lambda (x) (-sub x 2)) x 1e-12))", "root with its own tolerance"},
      {"(-EVAL (root_bracketed (-lambda (x) (-sub x 1)) 1e-9 0 3 TOL))", "root with its own tolerance"},
      {"(-DEFINE r (Find 0 1e-9 CTOL x))", "Find with its own tolerances"},
      {"(-EVAL (-DERIVATIVE (-lambda (x) (-POWER x 3)) 2))", "a derivative at a point apart from its variable"},
      {"(-EVAL (NthDerivative (-lambda (t) (sin t)) 2 0.5))", "a derivative at a point apart from its variable"},
  };
  for (const auto& row : refused) {
    const std::string got = shown(row.request);
    EXPECT_EQ(got.rfind(std::string("no tree: ") + row.refused_for, 0), 0u) << row.request << "\n" << got;
  }
  // At its own variable a derivative has its tree.
  EXPECT_EQ(shown("(-EVAL (-DERIVATIVE (-lambda (x) (-POWER x 3)) x))"), "(COMPUTE (DERIVATIVE x (POWER x 3)) _)");
}

TEST_F(RequestTrees, AUnitGoesIntoThePlaceholder) {
  EXPECT_EQ(shown("(-EVAL (-mult 3 ft))", "cm"), "(COMPUTE (TIMES 3 ft) cm)");
  EXPECT_EQ(shown("(-DEFINE a 1)", "cm"), "no tree: only an evaluation takes a unit");
}

TEST_F(RequestTrees, FormsWithoutATreeSayWhy) {
  EXPECT_EQ(shown("(-EVAL (-lambda (x) x))"),
            "no tree: an anonymous function outside a definition has no tree form");
  EXPECT_EQ(shown("(-EVAL ())"), "no tree: a part has no tree form");
}

}  // namespace
}  // namespace tsrysheet
