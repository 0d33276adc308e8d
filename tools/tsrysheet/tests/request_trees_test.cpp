// Script requests as region trees: the forms a user types, numbers with every digit.
#include <gtest/gtest.h>

#include <string>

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
              {"-2.5", "(UMINUS - 2.5)"}, {"1e-20", "1E-020"}, {"6.02214076e23", "6.02214076E+023"}};
  for (const auto& row : rows) {
    const std::string request = std::string("(-EVAL ") + row.number + ")";
    EXPECT_EQ(shown(request.c_str()), std::string("(COMPUTE ") + row.leaf + " _)") << row.number;
  }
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
