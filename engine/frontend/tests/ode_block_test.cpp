// Differential-equation blocks: the built-in path solves one equation for its highest
// derivative and builds the call of the ODE run time; its rule violations become the value.
#include "front_end_fixture.h"
#include "ode_block.h"

namespace frontend_test {
namespace {

using OdeBlockTest = FrontEndTest;

// The core's request for the block's close, after the lines of the block.
std::string close_text(FrontEndTest& t, std::initializer_list<const char*> lines,
                       const char* close) {
  t.add("Given");
  for (const char* line : lines) t.add(line);
  const int32_t h = t.add(close);
  return t.core_request(h);
}

TEST_F(OdeBlockTest, SecondOrderEquationBecomesAFirstOrderSystem) {
  EXPECT_EQ(close_text(*this,
                       {"(-EQUALS (-plus (y_prime_prime t) (y t)) 0)", "(-EQUALS (y 0) 0)",
                        "(-EQUALS (y_prime 0) 1)"},
                       "(-DEFINE y (ODESolve 0 1 C 7 t 10))"),
            "(-DEFINE y (-de_interp (-de_solve (-mkListAllowAllUnits "
            "(-mkListOfUV (-COMPILE_LITERAL 0) 0 0) (-mkListOfUV (-COMPILE_LITERAL 1) 0 1)) 10 0 "
            "(-lambda (t y) (-mkMatrix 2 1 (-SUBSCRIPT y ((-plus 1 ORIGIN))) "
            "(-sub (-plus 0 0) (-SUBSCRIPT y ((-plus 0 ORIGIN)))))) 0) 1))");
}

TEST_F(OdeBlockTest, DerivativeOperatorsAndScaledDerivatives) {
  EXPECT_EQ(close_text(*this,
                       {"(-EQUALS (-mult 2 (-DERIVATIVE (-lambda (t) (y t)) t)) (y t))",
                        "(-EQUALS (y 0) 1)"},
                       "(-DEFINE y (ODESolve 0 1 C 7 t 3 100))"),
            "(-DEFINE y (-de_interp (-de_solve (-mkListAllowAllUnits "
            "(-mkListOfUV (-COMPILE_LITERAL 0) 0 1)) 3 100 (-lambda (t y) (-mkMatrix 1 1 "
            "(-div (-plus 0 (-SUBSCRIPT y ((-plus 0 ORIGIN)))) 2))) 0) 1))");
}

TEST_F(OdeBlockTest, NthDerivativeAndTheSolveRequestDefinesNothing) {
  add("Given");
  add("(-EQUALS (NthDerivative (-lambda (t) (y t)) 2 t) (-NEG (y t)))");
  add("(-EQUALS (y 0) 0)");
  add("(-EQUALS (y_prime 0) 1)");
  const int32_t h = add("(-DEFINE y (ODESolve 0 1 C 7 t 10))");
  EXPECT_NE(core_request(h).find("(-plus 0 (-NEG (-SUBSCRIPT y ((-plus 0 ORIGIN)))))"),
            std::string::npos)
      << core_request(h);
  EXPECT_EQ(core->texts().front(), "null");  // the empty solve request, placed all the same
}

struct ErrorCase {
  std::vector<const char*> lines;
  const char* close;
  const char* key;
};

TEST_F(OdeBlockTest, BlockErrors) {
  const ErrorCase cases[] = {
      {{"(-EQUALS (-POWER (y_prime t) 2) (y t))", "(-EQUALS (y 0) 1)"},
       "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODECouldNotSolveForDeriv"},
      {{"(-EQUALS (y_prime t) (y t))", "(-EQUALS (y 0) 1)", "(-EQUALS (y 1) 2)"},
       "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODETooManyInit"},
      {{"(-EQUALS (y_prime_prime t) (y t))", "(-EQUALS (y 0) 1)"},
       "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODETooFewInit"},
      {{"(-EQUALS (y_prime t) (y t))", "(-EQUALS (z 0) 1)"},
       "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODEInconsistentInitCond"},
      {{"(-EQUALS (y_prime t) (y t))", "(-EQUALS (z_prime t) (y t))"},
       "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODETooManyEQ"},
      {{"(-EQUALS (y_prime t) (z_prime t))"}, "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODEInconsistent"},
      {{"(-EQUALS (y_prime x) (y x))"}, "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODEInconsistent"},
      {{"(-EQUALS (y 0) 1)"}, "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODENoEQ"},
      {{"(-EQUALS (y_prime t) (y t))", "(-EQUALS (-plus (y 0) (y 1)) 1)"},
       "(-DEFINE y (ODESolve 0 1 C 7 t 1))", "ODETooManyEQ"},
      {{"(-EQUALS (y_prime t) 1)"}, "(-DEFINE y (ODESolve 0 1 C 7 3 1))", "ODEBadIndepVar"},
      {{"(-EQUALS (y_prime t) 1)"}, "(-DEFINE y (ODESolve 0 1 C 7 t))", "ODETooFewArgs"},
      {{"(-EQUALS (y_prime t) 1)"}, "(-DEFINE y (ODESolve 0 1 C 7 t 1 2 3))", "ODETooManyArgs"},
  };
  for (const ErrorCase& c : cases) {
    FrontEndTest::TearDown();
    FrontEndTest::SetUp();
    add("Given");
    for (const char* line : c.lines) add(line);
    const int32_t h = add(c.close);
    EXPECT_EQ(core_request(h), std::string("(-DEFINE y (-mkError \"") + c.key + "\"))")
        << c.lines.front();
    EXPECT_EQ(kind(h), KIND_FIND);
  }
}

TEST_F(OdeBlockTest, OutsideABlock) {
  const int32_t h = add("(-DEFINE y (ODESolve 0 1 C 7 t 1))");
  EXPECT_EQ(core_request(h), "(-DEFINE y (-mkError \"ODENoGiven\"))");
  const int32_t p = add("(-DEFINE u (PDESolve 0 1 C 7 t 1))");
  EXPECT_EQ(core_request(p), "(-DEFINE u (-mkError \"PDENoGiven\"))");
}

TEST(SolveForTerm, InversionsAlongThePath) {
  ItsAllocator* gc = ts::testing::test_collector();
  Anyval* term = parseAnyval(gc, "T");
  struct Case {
    const char* body;  // with X where the term stands
    const char* solved;
  } cases[] = {
      {"(-sub X a)", "(-plus 0 a)"},
      {"(-sub a X)", "(-plus (-NEG 0) a)"},
      {"(-div a X)", "(-mult (-div 1 0) a)"},
      {"(-NEG (-mult X 3))", "(-div (-NEG 0) 3)"},
      {"(-plus (-POWER X 2) 1)", "fails"},
      {"(g X)", "fails"},
  };
  for (const Case& c : cases) {
    // The term is found by identity: put the very term value where X stands.
    Anyval* body = parseAnyval(gc, c.body);
    struct Put {
      static Anyval* in(ItsAllocator* gc, Anyval* v, Anyval* term) {
        if (is_named(v, "X")) return term;
        if (!is_kind(v, List)) return v;
        Cons* out = nullptr;
        Cons** tail = &out;
        for (const sCons* e = as<sList>(v)->_list; e != nullptr; e = e->_tl) {
          *tail = Cons::mk(gc, in(gc, static_cast<Anyval*>(e->_hd), term), nullptr);
          tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
        }
        return value_of(aList::mk(gc, out, 0));
      }
    };
    Anyval* solved = solve_for_term(gc, Put::in(gc, body, term), term);
    EXPECT_EQ(solved == nullptr ? "fails" : ts::testing::core_text(solved), c.solved) << c.body;
  }
}

}  // namespace
}  // namespace frontend_test

namespace frontend_test {
namespace {

using OdeRulesTest = FrontEndTest;

TEST_F(OdeRulesTest, AVectorOfFunctionsTakesTheRuleFile) {
  reset_ode_rules();
  add("Given");
  add("(-EQUALS (y1_prime t) (y2 t))");
  add("(-EQUALS (-DERIVATIVE (-lambda (t) (y2 t)) t) (-NEG (y1 t)))");
  add("(-EQUALS (y1 0) 0)");
  add("(-EQUALS (y2 0) 1)");
  const int32_t h =
      add("(-DEFINE (-mkMatrix 2 1 y1 y2) (ODESolve 0 1 C 7 (-mkMatrix 2 1 y1 y2) t 10))");
  EXPECT_EQ(kind(h), KIND_FIND) << value(h);
  const std::string solve =
      "(-de_solve (-mkListAllowAllUnits (-mkListOfUV 0 0 0) (-mkListOfUV 1 0 1)) 10 0 (-lambda (t "
      "-ode-state) (-mkMatrix 2 1 (-SUBSCRIPT -ode-state ((-plus 1 ORIGIN))) (-NEG (-SUBSCRIPT "
      "-ode-state ((-plus 0 ORIGIN)))))) 0)";
  auto column = [&](int k) {
    return "((-lambda (-ode-solution) (-de_interp (augment (-SUBSCRIPT -ode-solution (.. ORIGIN)) "
           "(-SUBSCRIPT -ode-solution (.. (-plus " + std::to_string(k) + " ORIGIN)))) 1)) " + solve + ")";
  };
  EXPECT_EQ(core_request(h), "(-DEFINE (-mkMatrix 2 1 y1 y2) (-mkMatrix 2 1 " + column(1) + " " +
                                 column(2) + "))");
}

TEST_F(OdeRulesTest, BlocksTheRulesDoNotAnswer) {
  add("Given");
  add("(-EQUALS (y1_prime t) (y2 t))");
  add("(-EQUALS (y1 0) 0)");
  const int32_t ode =
      add("(-DEFINE (-mkMatrix 2 1 y1 y2) (ODESolve 0 1 C 7 (-mkMatrix 2 1 y1 y2) t 10))");
  EXPECT_EQ(core_request(ode), "(-DEFINE (-mkMatrix 2 1 y1 y2) (-mkError \"ODEBadBlock\"))");
  add("Given");
  add("(-EQUALS (u_prime x) 1)");
  const int32_t pde = add("(-DEFINE u (PDESolve 0 1 C 7 (-mkMatrix 1 1 u) x 1))");
  EXPECT_EQ(core_request(pde), "(-DEFINE u (-mkError \"PDEBadBlock\"))");
}

}  // namespace
}  // namespace frontend_test
