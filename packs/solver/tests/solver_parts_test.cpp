// The solver pack's parts: evaluator layout and failures, report text, the nonlinear
// solver's second start, the linearity test's points, ERR read-back and conversions, tables.
#include <algorithm>
#include <cstring>

#include "levmar_solver.h"
#include "report_writer.h"
#include "solver_fixture.h"
#include "testsupport/pack_table.h"
#include "testsupport/value_makers.h"
#include "value_conversions.h"
#include "values/constants.h"
#include "values/pack_protocol.h"

namespace solver_test {
namespace {

Anyval* matrix2x2(ItsAllocator* gc) {
  return reinterpret_cast<Anyval*>(ts::testing::real_matrix(gc, {{1, 2}, {3, 4}}));
}

// Guesses x := 1 and M := [[1, 2], [3, 4]]; one constraint that gives `value`.
class EvaluatorTest : public SolverTest {
 protected:
  CEvaluator make(Body constraint, Anyval* extra_guess = nullptr, sLambda* objective = nullptr) {
    Cons* guesses = Cons::mk(gc, num(gc, 1), Cons::mk(gc, extra_guess ? extra_guess : matrix2x2(gc), nullptr));
    keep.push_back(guesses);
    Cons* constraints = Cons::mk(gc, reinterpret_cast<Anyval*>(engine.lambda(2, constraint)), nullptr);
    keep.push_back(constraints);
    return CEvaluator(&ctx, guesses, nullptr, objective, constraints, false);
  }
};

TEST_F(EvaluatorTest, FlatLayoutIsGuessOrderThenRowByRow) {
  CEvaluator e = make([](ItsAllocator* gc, Args) { return num(gc, 0); });
  EXPECT_EQ(e.n(), 5);
  EXPECT_EQ(e.m(), 1);
  std::vector<double> x(5);
  e.Flatten(x.data());
  EXPECT_EQ(x, (std::vector<double>{1, 1, 2, 3, 4}));
}

TEST_F(EvaluatorTest, ComplexGuessDoublesEverySlot) {
  CEvaluator e = make([](ItsAllocator* gc, Args) { return num(gc, 0); }, num(gc, 2, 0.5));
  EXPECT_TRUE(e.is_complex());
  EXPECT_EQ(e.n(), 4);
  EXPECT_EQ(e.m(), 2);
  std::vector<double> x(4);
  e.Flatten(x.data());
  EXPECT_EQ(x, (std::vector<double>{1, 0, 2, 0.5}));
}

TEST_F(EvaluatorTest, ComplexConstraintInARealBlockGivesItsModulus) {
  CEvaluator e = make([](ItsAllocator* gc, Args) { return num(gc, 1, 2); });
  const char kinds[] = "E";
  e.SetKinds(kinds);
  std::vector<double> x(5), c(1);
  e.Flatten(x.data());
  double sum = 0;
  e.Evaluate(x.data(), c.data(), &sum);
  EXPECT_DOUBLE_EQ(c[0], std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(sum, 5);
}

TEST_F(EvaluatorTest, ConstraintGrowingLaterIsIllegal) {
  int calls = 0;
  CEvaluator e = make([&calls](ItsAllocator* gc, Args) -> Anyval* {
    if (calls++ == 0) return num(gc, 0);
    return reinterpret_cast<Anyval*>(ts::testing::real_matrix(gc, {{1}, {2}}));
  });
  const char kinds[] = "E";
  e.SetKinds(kinds);
  std::vector<double> x(5), c(1);
  try {
    e.Evaluate(x.data(), c.data(), nullptr);
    FAIL() << "no throw";
  } catch (const char* key) {
    EXPECT_STREQ(key, "illegal constraint result");
  }
}

TEST_F(EvaluatorTest, GuessOfTheWrongKindAndConstraintOfTheWrongKind) {
  try {
    make([](ItsAllocator* gc, Args) { return num(gc, 0); }, str(gc, "s"));
    FAIL();
  } catch (const char* key) {
    EXPECT_STREQ(key, "slvBadIguess");
  }
  try {
    make([](ItsAllocator* gc, Args) { return str(gc, "s"); });
    FAIL();
  } catch (const char* key) {
    EXPECT_STREQ(key, "num_elements: expecting number or matrix");
  }
}

TEST_F(EvaluatorTest, ObjectiveValues) {
  const char kinds[] = "E";
  std::vector<double> x(5), c(1);
  CEvaluator complex_objective = make([](ItsAllocator* gc, Args) { return num(gc, 0); }, nullptr,
                                      engine.lambda(2, [](ItsAllocator* gc, Args) { return num(gc, 3, 0.5); }));
  complex_objective.SetKinds(kinds);
  EXPECT_EQ(complex_objective.Evaluate(x.data(), c.data(), nullptr), 1e101);
  CEvaluator string_objective = make([](ItsAllocator* gc, Args) { return num(gc, 0); }, nullptr,
                                     engine.lambda(2, [](ItsAllocator* gc, Args) { return str(gc, "s"); }));
  string_objective.SetKinds(kinds);
  try {
    string_objective.Evaluate(x.data(), c.data(), nullptr);
    FAIL();
  } catch (const char* key) {
    EXPECT_STREQ(key, "slvBadObjValue");
  }
}

TEST_F(EvaluatorTest, SatisfiedInequalitiesCountNothing) {
  CEvaluator e = make([](ItsAllocator* gc, Args) { return num(gc, -0.1); });
  const char less[] = "L", equal[] = "E";
  std::vector<double> x(5), c(1);
  double sum = -1;
  e.SetKinds(less);
  e.Evaluate(x.data(), c.data(), &sum);
  EXPECT_EQ(sum, 0);
  e.SetKinds(equal);
  e.Evaluate(x.data(), c.data(), &sum);
  EXPECT_NEAR(sum, 0.01, 1e-17);
}

TEST_F(SolverTest, QuadraticTestAcceptsAQuadraticObjectivePlusAConstant) {
  for (double constant : {0.0, 1.0}) {
    Cons* guesses = Cons::mk(gc, num(gc, 0), nullptr);
    keep.push_back(guesses);
    Cons* constraints = Cons::mk(gc, reinterpret_cast<Anyval*>(engine.lambda(1, [](ItsAllocator* gc, Args a) {
                                   return num(gc, arg(a, 0) - 1);
                                 })),
                                 nullptr);
    keep.push_back(constraints);
    sLambda* objective = engine.lambda(1, [constant](ItsAllocator* gc, Args a) {
      return num(gc, 2 * arg(a, 0) * arg(a, 0) + arg(a, 0) + constant);
    });
    CEvaluator e(&ctx, guesses, nullptr, objective, constraints, false);
    char kinds[] = "L";
    e.SetKinds(kinds);
    std::vector<double> A(1), b(1), g(1), Q(1);
    EXPECT_TRUE(e.QuadraticTest(A.data(), b.data(), g.data(), Q.data())) << constant;
    EXPECT_DOUBLE_EQ(Q[0], 2);
    EXPECT_DOUBLE_EQ(g[0], 1);
  }
}

TEST(LevMar, FillerMakesMoreResidualsThanUnknowns) {
  EXPECT_EQ(2 + CLevMarSolver::Filler(2, 2), 3);
  EXPECT_EQ(1 + CLevMarSolver::Filler(3, 1), 4);
}

TEST(Report, TermsAndWrapping) {
  std::string text;
  ReportWriter w(text);
  w.Label("Objective: ");
  w.Term(-1, 1, "x");
  w.Term(1, 2, "x");
  w.Term(0.5, 3, "x");
  w.Term(1e-11, 4, "x");
  w.ProductTerm(3, 2, 1, "x");
  w.ProductTerm(-2, 1, 1, "x");
  w.EndLine();
  EXPECT_EQ(text, "Objective: - x1 + x2 + 0.5*x3 + 3*x2*x1 - 2*x1^2\r\n");
  text.clear();
  w.Label("C1: ");
  for (int j = 1; j <= 12; ++j) w.Term(12.5, j, "x");
  w.Relation('L', 5);
  EXPECT_NE(text.find("\r\n     + 12.5*x"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 7), " <= 5\r\n");
}

TEST_F(SolverTest, BaseReportCountsIterations) {
  Cons* guesses = Cons::mk(gc, num(gc, 0), nullptr);
  keep.push_back(guesses);
  CEvaluator e(&ctx, guesses, nullptr, nullptr, nullptr, false);
  SolverSettings s = settings_from_options(0, 1e-3, 1e-3);
  char kinds[] = "E";
  CLevMarSolver solver(kinds, nullptr, &e, &s);
  char* text = nullptr;
  solver.WriteReport(&text);
  EXPECT_STREQ(text, "Nonlinear problem\r\nIterations: 0\r\n");
  std::free(text);
}

TEST_F(SolverTest, RecordMessageKnowsTwoTextsExactly) {
  Cons* guesses = Cons::mk(gc, num(gc, 0), nullptr);
  keep.push_back(guesses);
  CEvaluator e(&ctx, guesses, nullptr, nullptr, nullptr, false);
  SolverSettings s = settings_from_options(0, 1e-3, 1e-3);
  char kinds[] = "E";
  CLevMarSolver solver(kinds, nullptr, &e, &s);
  ActiveSolver active(&solver);
  EXPECT_FALSE(CSolver::RecordMessage("Interrupted"));
  EXPECT_EQ(solver.Message(), nullptr);
  EXPECT_TRUE(CSolver::RecordMessage("slvBadObjValue"));
  EXPECT_STREQ(solver.Message(), "slvBadObjValue");
}

TEST(Options, FieldsReadAndWritten) {
  const uint32_t word = (1u << 14) | (1u << 13) | (1u << 12) | (5u << 8) | (3u << 5) | 4u;
  const SolverSettings s = settings_from_options(word, 0.1, 0.2);
  EXPECT_EQ(s.choiceA, 3);
  EXPECT_EQ(s.choiceB, 5);
  EXPECT_EQ(s.flag13, 1);
  EXPECT_EQ(s.flag14, 1);
  EXPECT_EQ(option_field(word, 0, 5), 4u);
  EXPECT_EQ(option_field(with_option_field(word, 0, 5, 2), 0, 5), 2u);
  EXPECT_EQ(with_option_field(word, 0, 5, 2) & ~31u, word & ~31u);
}

// ---- ERR and conversions --------------------------------------------------------------

TEST_F(SolverTest, GetErrReadsTheSolveBlocksSquareAndRecordsOneDependant) {
  GlobalList* reader_cell = keep_cell(GlobalList::mk(gc, definition, Global::mk(gc), nullptr));
  global->m_stupid_err_value = 0.25;
  EXPECT_EQ(re(get_ERR(&ctx, reinterpret_cast<Anyval*>(reader_cell))), 0.5);
  get_ERR(&ctx, reinterpret_cast<Anyval*>(reader_cell));
  EXPECT_EQ(list_length(global->_dependants), 1);
  global->m_stupid_err_value = -1e-20;
  EXPECT_EQ(re(get_ERR(&ctx, reinterpret_cast<Anyval*>(reader_cell))), 0);
}

TEST_F(SolverTest, GetErrAnswersAnErrorForAnythingButAReadingCell) {
  GlobalList* first_cell = keep_cell(GlobalList::mk(gc, nullptr, Global::mk(gc), nullptr));
  Anyval* not_cells[] = {reinterpret_cast<Anyval*>(sComplexOne), reinterpret_cast<Anyval*>(first_cell), nullptr};
  for (Anyval* arg : not_cells) {
    EXPECT_EQ(ts::testing::error_of(get_ERR(&ctx, arg)).key, "illegal context");
  }
}

struct IntegerCase {
  const char* name;
  Anyval* (*make)(ItsAllocator*);
  int expected;
};

class IntegerConversion : public SolverTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerConversion, WholeNumbersOnly) {
  EXPECT_EQ(solver_integer(GetParam().make(gc)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerConversion,
    ::testing::Values(
        IntegerCase{"nearly_three", [](ItsAllocator* gc) { return num(gc, 3.0000000000001); }, 3},
        IntegerCase{"half", [](ItsAllocator* gc) { return num(gc, 2.5); }, 0},
        IntegerCase{"negative", [](ItsAllocator* gc) { return num(gc, -4); }, -4},
        IntegerCase{"too_large", [](ItsAllocator* gc) { return num(gc, 2147483648.0); }, 0},
        IntegerCase{"complex", [](ItsAllocator* gc) { return num(gc, 3, 1e-9); }, 0},
        IntegerCase{"symbolic_12",
                    [](ItsAllocator* gc) { return reinterpret_cast<Anyval*>(aSymbolicExpression::mk(gc, "12", 0)); }, 12},
        IntegerCase{"symbolic_exponent",
                    [](ItsAllocator* gc) { return reinterpret_cast<Anyval*>(aSymbolicExpression::mk(gc, "1e3", 0)); }, 0},
        IntegerCase{"string", [](ItsAllocator* gc) { return str(gc, "3"); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SolverTest, MatrixColumnsAndColumnElements) {
  aMatrix* m = ts::testing::real_matrix(gc, {{1, 2, 3}, {4, 5, 6}});
  aList* columns = MatrixColumns(gc, m);
  ASSERT_EQ(list_length(columns->_list), 3);
  int j = 0;
  for (const sCons* c = columns->_list; c; c = c->_tl, ++j) {
    const auto* col = as<sMatrix>(c->_hd);
    ASSERT_EQ(col->data.dims[0], 2);
    ASSERT_EQ(col->data.dims[1], 1);
    EXPECT_EQ(col->data.rvp[0], 1 + j);
    EXPECT_EQ(col->data.rvp[1], 4 + j);
  }
  EXPECT_EQ(list_length(ColumnElements(gc, m)->_list), 0);
  aList* elements = ColumnElements(gc, ts::testing::real_matrix(gc, {{7}, {8}}));
  ASSERT_EQ(list_length(elements->_list), 2);
  EXPECT_EQ(re(elements->_list->_hd), 7);
}

// The search of a value's parts goes through lists, pairs and let forms to a depth limit and
// hands every other part to the test.
TEST(ValueParts, SearchThroughListsPairsAndLets) {
  sAnyval text{Str}, number{Num};
  sCons second{&text, nullptr}, first{&number, &second};
  sList list{List, 0, &first};
  sLet let{Let, nullptr, 0, reinterpret_cast<sAnyval*>(&list)};
  sPair pair{APair, &number, reinterpret_cast<sAnyval*>(&let)};
  auto is_string = [](const sAnyval* v, int) { return v->type == Str; };
  EXPECT_TRUE(any_part(reinterpret_cast<sAnyval*>(&pair), 0, is_string));
  EXPECT_FALSE(any_part(&number, 0, is_string));
  EXPECT_FALSE(any_part(nullptr, 0, is_string));
  // The string stands at depth 3 (pair, let, list): a search that starts deeper misses it.
  EXPECT_TRUE(any_part(reinterpret_cast<sAnyval*>(&pair), kMaxWalkDepth - 3, is_string));
  EXPECT_FALSE(any_part(reinterpret_cast<sAnyval*>(&pair), kMaxWalkDepth - 2, is_string));
  int deepest = -1;
  any_part(reinterpret_cast<sAnyval*>(&pair), 0, [&](const sAnyval*, int depth) {
    deepest = std::max(deepest, depth);
    return false;
  });
  EXPECT_EQ(deepest, 3);
}

// ---- Tables -----------------------------------------------------------------------------

TEST(SolverPackTable, FourClassicAndTwoNewerRecords) {
  const ts::testing::PackTables t = ts::testing::pack_tables("solver");
  ASSERT_EQ(t.classic.size(), 4u);
  ASSERT_EQ(t.newer.size(), 2u);
  const char* names[] = {"-DimsLikeSolve", "-Solve", "-DimsLikeSolveHack", "-get_ERR"};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_STREQ(t.classic[k].english_name->data.val, names[k]);
    EXPECT_EQ(t.classic[k].english_name->data.len, static_cast<int>(std::strlen(names[k]) + 1));
    EXPECT_EQ(xfn_is_variable_arity(t.classic[k]), k != 3) << names[k];
  }
  EXPECT_EQ(t.classic[1]._Unit, t.classic[2].english_name) << "the rule is the name object itself";
  EXPECT_EQ(t.classic[1].fun_info->ResultType.myType, Any);
  EXPECT_EQ(t.newer[1].fun_info->ResultType.myType, Unit);
  EXPECT_STREQ(t.newer[1]._Unit->data.val, "uvcall");
  EXPECT_EQ(t.newer[1]._Unit->data.len, 0);
  EXPECT_STREQ(t.classic[3]._Unit->data.val, "-StripUnit");
  for (const auto& r : t.classic) EXPECT_STRNE(r.english_name->data.val, "Solve");
}

}  // namespace
}  // namespace solver_test
