// States of preprocessor nodes: which requests each places in the core, and how states switch
// when a request or a block above it changes.
#include <optional>

#include "front_end_fixture.h"

namespace frontend_test {
namespace {

using NodeStateTest = FrontEndTest;

TEST_F(NodeStateTest, AGivenAboveADefinitionMakesItAnErrorUntilItGoes) {
  const int32_t def = add("(-DEFINE a 1)");
  EXPECT_EQ(kind(def), KIND_STANDARD);
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"(-DEFINE a 1)"}));

  client->events.clear();
  const int32_t given = add_before("Given", def);
  EXPECT_EQ(kind(def), KIND_ERROR);
  EXPECT_EQ(value(def), "<NotInSolve>");
  EXPECT_TRUE(core->texts().empty());  // neither the Given nor the error is in the core
  EXPECT_NE(std::find(client->events.begin(), client->events.end(),
                      "changed " + std::to_string(def) + " 0"),
            client->events.end());

  remove(given);
  EXPECT_EQ(kind(def), KIND_STANDARD);
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"(-DEFINE a 1)"}));
  EXPECT_EQ(front->list().findNode(def)->clientHandle(), def);
}

// An ordinary request's state lets the request go once the core has it; its value is read,
// and a change or a block above walks the node's own request again.
TEST_F(NodeStateTest, AnOrdinaryStateKeepsNoRequestOnceTheCoreHasIt) {
  const int32_t def = add("(-DEFINE a 1)");
  const int32_t eval = add("(-EVAL a)");
  for (int32_t h : {def, eval}) {
    EXPECT_EQ(front->list().findNode(h)->state()->request(), nullptr);
    EXPECT_EQ(value(h), "\"value " + std::to_string(front->list().findNode(h)->state()->coreHandle()) + "\"");
  }
  update(def, "(-DEFINE a 2)");
  EXPECT_EQ(core_request(def), "(-DEFINE a 2)");
  EXPECT_EQ(front->list().findNode(def)->state()->request(), nullptr);
  add_before("Given", def);
  EXPECT_EQ(kind(def), KIND_ERROR);
  EXPECT_EQ(value(def), "<NotInSolve>");
  EXPECT_EQ(request_text(front->list().findNode(def)->request(), gc), "(-DEFINE a 2)");
}

TEST_F(NodeStateTest, GlobalDefinitionsGoToTheTopWithTheirSaveAndRestore) {
  reset_global_temporaries();
  const int32_t first = add("(-EVAL g)");
  add("(-GLOBEQ g 5)");
  add("(-EVAL h)");
  EXPECT_EQ(core->texts(),
            (std::vector<std::string>{"(-DEFINE g 5)",
                                      "(-DEFINE -pp-glob-temp-0 (-RANGE_LOOP_PROTECT g))",
                                      "g",
                                      "(-DEFINE g (-RANGE_LOOP_PROTECT -pp-glob-temp-0))",
                                      "h"}));
  // A request added at the very top still follows the global definitions.
  add_before("(-EVAL top)", first);
  EXPECT_EQ(core->texts()[2], "top");
}

TEST_F(NodeStateTest, AGlobalMatrixDefinitionSavesItsNamesOnce) {
  reset_global_temporaries();
  add("(-GLOBEQ (-mkMatrix 3 1 a b a) (-mkMatrix 3 1 1 2 3))");
  const std::vector<std::string> texts = core->texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1],
            "(-DEFINE (-mkMatrix 2 1 -pp-glob-temp-0 -pp-glob-temp-1) (-mkMatrix 2 1 "
            "(-RANGE_LOOP_PROTECT a) (-RANGE_LOOP_PROTECT b)))");
  EXPECT_EQ(texts[2],
            "(-DEFINE (-mkMatrix 2 1 a b) (-mkMatrix 2 1 (-RANGE_LOOP_PROTECT -pp-glob-temp-0) "
            "(-RANGE_LOOP_PROTECT -pp-glob-temp-1)))");
}

// A global definition's answer is its definition's, state and all: a value named or reading
// "pending" is a value, and a queued answer is passed on as queued.
TEST_F(NodeStateTest, AGlobalValueIsItsDefinitionsAnswer) {
  const int32_t g = add("(-GLOBEQ g 5)");
  ASSERT_EQ(core->order.size(), 3u);  // the definition, its save and its restore
  core->values[core->order[2]] = "5";
  const struct {
    const char* value;
    std::optional<AnswerState> core_state;
    AnswerState state;
  } cases[] = {
      {"pending", std::nullopt, AnswerState::done},
      {"\"pending\"", std::nullopt, AnswerState::done},
      {"\"pending\"", AnswerState::queued, AnswerState::queued},
  };
  for (const auto& c : cases) {
    core->values[core->order[0]] = c.value;
    core->states.erase(core->order[0]);
    if (c.core_state) core->states[core->order[0]] = *c.core_state;
    EXPECT_EQ(value(g), c.value);
    EXPECT_EQ(state(g), c.state) << c.value;
  }
}

TEST_F(NodeStateTest, AGlobalDefinitionInsideABlockCloseIsAnError) {
  add("Given");
  add("(-EQUALS x 1)");
  const int32_t g = add("(-GLOBEQ x (Find 0 TOL CTOL x))");
  EXPECT_EQ(value(g), "<InvalGlobDef>");
}

TEST_F(NodeStateTest, AFindPlacesItsSolveRequestBeforeItsOwn) {
  add("Given");
  add("(-EQUALS x 2)");
  const int32_t find = add("(-DEFINE x (Find 0 TOL CTOL x))");
  const std::vector<std::string> texts = core->texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rfind("(-DEFINE (-mkMatrix 2 1 -solve-tmp ERR) (-symbolic_switch (-Solve 0 TOL CTOL 0 ", 0), 0u)
      << texts[0];
  EXPECT_EQ(texts[1], "(-DEFINE x (-RAW_ERROR -solve-tmp))");
  EXPECT_EQ(value(find), "\"value " + std::to_string(core->order[1]) + "\"");
  remove(find);
  EXPECT_TRUE(core->texts().empty());
}

TEST_F(NodeStateTest, ChangingAConstraintWalksTheCloseAgain) {
  add("Given");
  const int32_t constraint = add("(-EQUALS x 2)");
  add("(-DEFINE x (Find 0 TOL CTOL x))");
  EXPECT_NE(core->texts()[0].find("(-sub x 2)"), std::string::npos);
  update(constraint, "(-EQUALS x 7)");
  EXPECT_NE(core->texts()[0].find("(-sub x 7)"), std::string::npos);
  EXPECT_EQ(core->texts()[0].find("(-sub x 2)"), std::string::npos);
}

TEST_F(NodeStateTest, AConstraintAddedAboveTheCloseJoinsTheBlock) {
  add("Given");
  const int32_t first = add("(-EQUALS (-plus x y) 3)");
  add("(-DEFINE (-mkMatrix 2 1 x y) (Find 0 TOL CTOL x y))");
  EXPECT_EQ(core->texts()[0].find("(-sub x y)"), std::string::npos);
  add("(-EQUALS (-sub x y) 1)", first);
  EXPECT_NE(core->texts()[0].find("(-sub (-plus x y) 3))) (-SYMBOLIC_EVAL (-lambda (x y) (-sub (-sub x y) 1)))"),
            std::string::npos)
      << core->texts()[0];
}

TEST_F(NodeStateTest, UnitModificationsGoToTheCoreUnderTheSameHandle) {
  const int32_t h = add("(-EVAL (-mult 3 m))");
  core->log.clear();
  front->update(h, ceComputeRequest::mk(gc, _unit_modify, parseAnyval(gc, "cm"), nullptr, nullptr,
                                        false));
  EXPECT_EQ(core->log, (std::vector<std::string>{"update 1 unit cm"}));
  EXPECT_EQ(core_request(h), "unit cm");  // the core's request
  EXPECT_EQ(request_text(front->list().findNode(h)->request(), gc), "(-EVAL (-mult 3 m))");
}

TEST_F(NodeStateTest, ARequestKeepsItsHandleThroughAnErrorAndBack) {
  const int32_t h = add("(-EVAL 1)");
  update(h, "(-DEFINE x (Find 0 TOL CTOL x))");
  EXPECT_EQ(value(h), "<OnlyInSolve>");
  EXPECT_TRUE(core->texts().empty());
  update(h, "(-EVAL 2)");
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"2"}));
  EXPECT_EQ(front->list().findNode(h)->clientHandle(), h);
}

TEST_F(NodeStateTest, DeletingTheOnlyGivenFreesTheBlockBelow) {
  const int32_t given = add("Given");
  const int32_t c = add("(-EQUALS x 1)");
  const int32_t d = add("(-DEFINE y 2)");
  EXPECT_EQ(kind(c), KIND_CONSTRAINT);
  EXPECT_EQ(kind(d), KIND_ERROR);
  remove(given);
  EXPECT_EQ(kind(c), KIND_STANDARD);
  EXPECT_EQ(kind(d), KIND_STANDARD);
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"-PLACEHOLDER", "(-DEFINE y 2)"}));
}

TEST_F(NodeStateTest, UnloadTakesEveryRequestOutOfTheCore) {
  add("(-GLOBEQ g 1)");
  add("(-EVAL g)");
  front->Unload();
  EXPECT_TRUE(core->order.empty());
  // No request operation reaches a core after Unload.
  int32_t h = -7;
  EXPECT_EQ(front->addAfter(-1, request("(-EVAL 1)"), &h), S_OK);
  EXPECT_EQ(h, -7);
  front = nullptr;
}

}  // namespace
}  // namespace frontend_test
