// The list of the front end for engine version 9 over the recording core: global definitions
// read back by handle, the solve call in place of the close with ERR after it, the block test
// by walking the list, and differential-equation closes with two leading values.
#include "front_end_fixture.h"
#include "request_tree.h"

namespace frontend_test {
namespace {

class LegacyListTest : public FrontEndTest {
 public:
  void SetUp() override {
    FrontEndTest::SetUp();
    front->list().setLegacy(true);
  }
  void TearDown() override {
    if (front) front->list().setLegacy(kLegacyFrontEnd);
    FrontEndTest::TearDown();
  }
};

TEST_F(LegacyListTest, AGlobalDefinitionIsReadBackByHandleAtItsPlace) {
  const int32_t first = add("(-EVAL g)");
  const int32_t g = add("(-GLOBEQ g 5)");
  add("(-EVAL h)");
  ASSERT_EQ(core->order.size(), 4u);
  const std::string definition = std::to_string(core->order[0]);
  EXPECT_EQ(core->texts(),
            (std::vector<std::string>{"(-DEFINE g 5)", "g", "(-DEFINE g (-redef " + definition + "))",
                                      "h"}));
  // A second global definition goes after the first one's definition, above everything else.
  add("(-GLOBEQ k 1)");
  EXPECT_EQ(core->texts()[1], "(-DEFINE k 1)");
  add_before("(-EVAL top)", first);
  EXPECT_EQ(core->texts()[2], "top");

  // A changed definition keeps its handle; the read-back follows it.
  update(g, "(-GLOBEQ g 6)");
  EXPECT_EQ(core->texts()[0], "(-DEFINE g 6)");
  EXPECT_EQ(core->text_of(core->order[0]), "(-DEFINE g 6)");
  remove(g);
  // Both of its requests leave; the other global's stay.
  for (const std::string& text : core->texts())
    EXPECT_EQ(text.find("(-DEFINE g "), std::string::npos) << text;
  EXPECT_EQ(core->texts().size(), 5u);
}

TEST_F(LegacyListTest, AGlobalValueIsItsDefinitionsEvenNamedPending) {
  const int32_t g = add("(-GLOBEQ g 5)");
  ASSERT_EQ(core->order.size(), 2u);  // the definition and its read-back
  core->values[core->order[0]] = "pending";  // a symbolic value, never a state
  core->values[core->order[1]] = "5";
  EXPECT_EQ(value(g), "pending");
  EXPECT_EQ(state(g), AnswerState::done);
  core->values[core->order[0]] = "7";
  EXPECT_EQ(value(g), "7");
}

TEST_F(LegacyListTest, TheCloseIsTheSolveCallAndERRFollowsIt) {
  add("Given");
  add("(-EQUALS x 2)");
  const int32_t find = add("(-DEFINE r (Find 0 TOL CTOL x))");
  const int32_t below = add("(-EVAL r)");
  const std::vector<std::string> texts = core->texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].rfind("(-DEFINE r (-Solve 0 TOL CTOL 0 \"no objective\" (-symbolic_switch "
                           "(-NUMERIC_EVAL (-mkListWithUnits (-SYMBOLIC_EVAL (-lambda (x) (-sub x 2)))))"
                           " (-NUMERIC_EVAL (-mkListWithUnits (-lambda (x) (-sub x 2))))) "
                           "(-NUMERIC_EVAL (-mkList \"E\")) 1 (-lambda () (-NUMERIC_EVAL (-mkListWithUnits x))) "
                           "(-mkListWithUnits (-lambda (x) (-NUMERIC_EVAL (-mkListOfUV x)))) -STATIC_ENV 0 ",
                           0),
            0u)
      << texts[0];
  EXPECT_NE(texts[0].find("(-lambda () (-mkListWithUnits 0))"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], "(-DEFINE ERR (-get_ERR -STATIC_ENV))");
  EXPECT_EQ(texts[2], "r");  // the next request follows ERR

  // Only the node's own request answers for the node; reading it also reads ERR.
  EXPECT_EQ(front->list().findNodeByCoreHandle(core->order[1]), nullptr);
  core->log.clear();
  EXPECT_EQ(value(find), "\"value " + std::to_string(core->order[0]) + "\"");
  EXPECT_EQ(core->log, (std::vector<std::string>{"get " + std::to_string(core->order[0]),
                                                 "get " + std::to_string(core->order[1])}));
  remove(find);
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"r"}));
  EXPECT_EQ(kind(below), KIND_STANDARD);
}

// The worksheet tells the older engine "no display unit" by a unit modification without a
// value: it goes to the core under the close's handle, and the close stays the solve call.
TEST_F(LegacyListTest, AUnitModificationWithoutAValueKeepsTheClose) {
  add("(-DEFINE cost (-lambda (x) (-POWER (-sub x 2) 2)))");
  const int32_t close = add("(-EVAL (Minimize 0 TOL CTOL cost x))");
  ASSERT_EQ(kind(close), KIND_FIND);
  const auto order = core->order;
  core->log.clear();
  front->update(close, ceComputeRequest::mk(gc, _unit_modify, nullptr, nullptr, nullptr, false));
  EXPECT_EQ(kind(close), KIND_FIND);
  // Nothing removed or added: the one update of the close's own request.
  EXPECT_EQ(core->log, (std::vector<std::string>{"update " + std::to_string(order[1]) + " unit null"}));
  EXPECT_EQ(core->order, order);
}

TEST_F(LegacyListTest, TheBlockTestWalksBackToTheNearestGivenOrClose) {
  add("(-DEFINE x 1)");
  const int32_t given = add("Given");
  add("(-EQUALS x 2)");
  const int32_t inside = add("(-DEFINE a 1)");
  EXPECT_EQ(value(inside), "<NotInSolve>");
  add("(-DEFINE r (Find 0 TOL CTOL x))");
  const int32_t after = add("(-DEFINE b 1)");
  EXPECT_EQ(kind(after), KIND_STANDARD);
  const int32_t outside = add("(-DEFINE s (Find 0 TOL CTOL x))");
  EXPECT_EQ(value(outside), "<OnlyInSolve>");
  remove(given);
  EXPECT_EQ(kind(inside), KIND_STANDARD);
}

TEST_F(LegacyListTest, DifferentialEquationClosesTakeTwoLeadingValues) {
  add("Given");
  add("(-EQUALS (y_prime t) (-NEG (y t)))");
  add("(-EQUALS (y 0) 1)");
  const int32_t close = add("(-DEFINE y (ODESolve 5 6 t 2))");
  EXPECT_EQ(core_request(close),
            "(-DEFINE y (-de_interp (-de_solve (-mkListAllowAllUnits (-mkListOfUV (-COMPILE_LITERAL 0) 0 1)) "
            "2 0 (-lambda (t y) (-mkMatrix 1 1 (-plus 0 (-NEG (-SUBSCRIPT y ((-plus 0 ORIGIN))))))) 5) 6))");
  update(close, "(-DEFINE y (ODESolve 5 6 0 0 t 2))");
  EXPECT_EQ(core_request(close), "(-DEFINE y (-mkError \"ODETooManyArgs\"))");
  // No rule path: a vector argument is read as the independent variable.
  update(close, "(-DEFINE y (ODESolve 5 6 (-mkMatrix 2 1 u v) t 2))");
  EXPECT_EQ(core_request(close), "(-DEFINE y (-mkError \"ODEBadIndepVar\"))");
  // "PDESolve" closes nothing: the definition stands inside the open block.
  update(close, "(-DEFINE y (PDESolve 5 6 t 2))");
  EXPECT_EQ(value(close), "<NotInSolve>");
}

TEST(LegacyLeaves, PDESolveIsAnIdentifierForEngineNine) {
  ItsAllocator* gc = ts::testing::test_collector();
  Anyval* pde = value_of(aIdentifier::mk(gc, "PDESolve"));
  Anyval* ode = value_of(aIdentifier::mk(gc, "ODESolve"));
  EXPECT_EQ(leaf_type(pde, true), TOKEN_ID);
  EXPECT_EQ(leaf_type(pde, false), TOKEN_BLOCK_CLOSE);
  EXPECT_EQ(leaf_type(ode, true), TOKEN_BLOCK_CLOSE);
}

}  // namespace
}  // namespace frontend_test
