#include "compiler/request_node.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "compiler/action.h"
#include "gcext/gc_containers.h"
#include "deps_fixture.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "xfn/parse_anyval.h"

namespace {

using namespace deps_test;

// Records what nodes register and remove; answers values set by the test.
class FakeDepManager final : public DepManager {
 public:
  ActionChain* define(Position* position, Action* action, bool anonymous) override {
    const CompileActionSource* s = compile_action_source(action);
    EXPECT_NE(s, nullptr);
    chains_.emplace_back();
    auto* chain = reinterpret_cast<ActionChain*>(&chains_.back());
    log.push_back("define " + text(s->left_side) + " " + text(s->right_side) +
                  (anonymous ? " anonymous" : "") + (s->optimise ? " optimise" : ""));
    positions.push_back(position);
    actions.push_back(action);
    return chain;
  }
  void remove_chain(Position*, ActionChain* chain) override {
    log.push_back("remove chain " + name_of(chain));
  }
  void remove_position(Position*, ActionChain* kept) override {
    log.push_back("remove position keeping " + name_of(kept));
  }
  Anyval* get_value(const char* name, Position*, int32_t mode) override {
    log.push_back("get " + std::string(name) + " " + std::to_string(mode));
    return std::string(name) == "-unit" ? unit() : nullptr;
  }
  Anyval* own_value(Position*) override { return own(); }
  bool is_current(Position*, const char*) override { return current; }

  // "chain N" for the N-th chain defined (from 1), "none" for null.
  std::string name_of(ActionChain* chain) const {
    for (size_t k = 0; k < chains_.size(); ++k)
      if (reinterpret_cast<const ActionChain*>(&chains_[k]) == chain)
        return "chain " + std::to_string(k + 1);
    return "none";
  }

  std::vector<std::string> log;
  std::vector<Position*> positions;
  ts::gc_vector<Action*> actions;  // collected objects: kept where the collector looks
  // The node's own value and its display unit's value.
  Anyval*& own() { return values_[0]; }
  Anyval*& unit() { return values_[1]; }
  bool current = true;

 private:
  std::deque<int> chains_;  // stand-ins for chains: only their addresses matter
  ts::gc_vector<Anyval*> values_ = ts::gc_vector<Anyval*>(2, nullptr);
};

class FakeEngine final : public NodeEngine {
 public:
  ItsAllocator* allocator() override { return gc(); }
  DepManager* dep_manager() override { return &manager; }
  ITsxComponent* compiler() override { return reinterpret_cast<ITsxComponent*>(&compiler_tag); }
  ITsxComponent* evaluator() override { return reinterpret_cast<ITsxComponent*>(&evaluator_tag); }
  OrdList* node_list() override { return &nodes; }
  Environment* global_environment() override { return reinterpret_cast<Environment*>(&env_tag); }
  Environment* position_environment(Position* p) override {
    asked_environment = p;
    return nullptr;
  }
  void begin_evaluation(CENode*) override { reports += "1 "; }
  void end_evaluation(CENode*) override { reports += "3 "; }
  void Fire_NotifyChanged(CENode*, int32_t status) override {
    reports += std::to_string(status) + " ";
  }

  FakeDepManager manager;
  OrdList nodes;
  std::string reports;
  Position* asked_environment = nullptr;
  int compiler_tag = 0, evaluator_tag = 0, env_tag = 0;
};

class RequestNode : public ::testing::Test {
 protected:
  void SetUp() override {
    node_ = std::make_unique<CENode>(&engine_);
    node_->insert_after(nullptr);
  }

  static Anyval* read(const char* t) { return parseAnyval(gc(), t); }
  static ceComputeRequest* definition(const char* lhs, const char* rhs, bool optimise = false) {
    return ceComputeRequest::mk(gc(), Defn::mk(gc(), read(lhs), read(rhs)), optimise);
  }
  static ceComputeRequest* evaluation(const char* expression) {
    return ceComputeRequest::mk(gc(), _Eval, read(expression), nullptr, nullptr, false);
  }
  static ceComputeRequest* unit_change(const char* unit) {
    return ceComputeRequest::mk(gc(), _unit_modify, read(unit), nullptr, nullptr, false);
  }
  std::vector<std::string>& log() { return engine_.manager.log; }

  FakeEngine engine_;
  std::unique_ptr<CENode> node_;
};

TEST_F(RequestNode, DefinitionYieldsANumericAndASymbolicChain) {
  node_->update(definition("x", "(f 2)"));
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "remove position keeping none",
                       "define x (f 2) anonymous",
                       "define x (-SYMBOLIC_EVAL (f 2))",
                   }));
  const CompileActionSource* s = compile_action_source(engine_.manager.actions.at(0));
  EXPECT_EQ(s->compiler, engine_.compiler());
  EXPECT_EQ(s->evaluator, engine_.evaluator());
  EXPECT_EQ(s->environment, engine_.global_environment());
  EXPECT_EQ(engine_.manager.positions.at(0), static_cast<Position*>(node_.get()));

  log().clear();
  node_->update(definition("y", "(-SYMBOLIC_EVAL (g 1))", true));
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "remove position keeping none",
                       "define y (-SYMBOLIC_EVAL (g 1)) anonymous optimise",
                       "define y (g 1) optimise",
                   }));
}

TEST_F(RequestNode, OtherRequestKinds) {
  node_->update(evaluation("(-SINGLE_DEFINE v 3)"));
  node_->update(evaluation("(h 4)"));
  node_->update(ceComputeRequest::mk(gc(), nullptr));  // a placeholder
  node_->update(evaluation("-PLACEHOLDER"));
  node_->update(nullptr);
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "remove position keeping none",
                       "define v 3 anonymous",
                       "remove position keeping none",
                       "define null (h 4) anonymous",
                       "remove position keeping none",
                       "remove position keeping none",
                       "remove position keeping none",
                   }));
}

TEST_F(RequestNode, UnitChangesKeepTheValueChainsAndTheOtherWayRound) {
  node_->update(unit_change("ft"));
  node_->update(evaluation("(h 4)"));
  node_->update(unit_change("m"));
  node_->update(unit_change("-PLACEHOLDER"));
  node_->update(evaluation("(h 5)"));
  EXPECT_EQ(log(), (std::vector<std::string>{
                       "define -unit ft",
                       "remove position keeping chain 1",
                       "define null (h 4) anonymous",
                       "remove chain chain 1",
                       "define -unit m",
                       "remove chain chain 3",
                       "remove position keeping none",
                       "define null (h 5) anonymous",
                   }));
  EXPECT_EQ(node_->unit_chain(), nullptr);
}

TEST_F(RequestNode, ClientValue) {
  FakeDepManager& m = engine_.manager;
  // No value yet: the placeholder answers as itself.
  m.own() = value(placeholder_sUnIdent);
  EXPECT_EQ(node_->client_value(), value(placeholder_sUnIdent));
  EXPECT_EQ(engine_.reports, "") << "nothing to compute: no begin and end reports";

  // Not current: begin and end are reported around the computation, once.
  m.current = false;
  Anyval* s = value(aString::mk(gc(), "text"));
  m.own() = s;
  EXPECT_EQ(node_->client_value(), s);
  EXPECT_EQ(engine_.reports, "1 3 ");
  EXPECT_EQ(node_->entered, 0);

  Anyval* e = value(mkError(gc(), "oops", 0, 0));
  m.own() = e;
  EXPECT_EQ(node_->client_value(), e);

  // A number without a display unit is made a (value, unit) pair.
  m.current = true;
  m.own() = value(sComplexTwo);
  EXPECT_EQ(text(node_->client_value()), "(%pair 2 #29)");

  // With a display unit of 0.3048 (one foot), 2 (metres) shows as 2 / 0.3048.
  node_->update(unit_change("ft"));
  UnitPowers length{};
  length.dims[1] = 1;
  Anyval* metre = value(aUnit::mk(gc(), length));
  Anyval* two_metres = value(aUnitedValue::mk(gc(), metre, value(sComplexTwo)));
  sComplex* magnitude = nullptr;
  gc()->mkComplex(&magnitude);
  magnitude->type = Num;
  magnitude->data = {0.3048, 0};
  m.unit() = value(aUnitedValue::mk(gc(), metre, value(magnitude)));
  m.own() = two_metres;
  Anyval* shown = node_->client_value();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->type, APair) << text(shown);
  EXPECT_NEAR(as<sComplex>(as<sPair>(shown)->_first)->data.rp, 2 / 0.3048, 1e-12);
}

TEST_F(RequestNode, AsUnited) {
  EXPECT_EQ(node_->as_united(nullptr), nullptr);
  Anyval* pair = value(aPair::mk(gc(), nullptr, nullptr));
  EXPECT_EQ(node_->as_united(pair), pair);
  Anyval* range = value(aRange::mk(gc(), nullptr, nullptr, nullptr));
  EXPECT_EQ(node_->as_united(range), range);
  Anyval* unit = value(aUnit::mk(gc(), UnitPowers{}));
  Anyval* from_unit = node_->as_united(unit);
  EXPECT_EQ(as<sPair>(from_unit)->_first, value(sComplexOne));
  EXPECT_EQ(as<sPair>(from_unit)->_second, unit);
  Anyval* s = value(aString::mk(gc(), "s"));
  Anyval* from_string = node_->as_united(s);
  EXPECT_EQ(from_string->type, APair);
  EXPECT_EQ(as<sPair>(from_string)->_first, s);
  EXPECT_EQ(as<sPair>(from_string)->_second, value(sUnitZero));
}

TEST_F(RequestNode, PositionsAndReports) {
  CENode second(&engine_);
  second.insert_after(node_.get());
  CENode between(&engine_);
  between.insert_before(&second);
  EXPECT_TRUE(node_->less(&between));
  EXPECT_TRUE(between.less(&second));
  EXPECT_FALSE(second.less(node_.get()));
  EXPECT_EQ(between.previous(), node_.get());
  EXPECT_EQ(between.next(), &second);
  EXPECT_EQ(node_->previous(), nullptr);
  OrdListNode::renumber_following(&engine_.nodes);
  EXPECT_TRUE(between.less(&second)) << "still ordered after renumbering";
  EXPECT_EQ(between.key(), 1);

  node_->enter();
  node_->enter();
  node_->leave();
  node_->leave();
  node_->notify_changed();
  EXPECT_EQ(engine_.reports, "1 3 0 ");
  EXPECT_EQ(node_->environment(), nullptr);
  EXPECT_EQ(engine_.asked_environment, static_cast<Position*>(node_.get()));
}

TEST_F(RequestNode, DestructionRemovesTheChainsAndUnlinks) {
  node_->update(unit_change("ft"));
  CENode* first = node_.get();
  {
    CENode second(&engine_);
    second.insert_after(first);
    EXPECT_EQ(engine_.nodes.last, &second);
  }
  EXPECT_EQ(engine_.nodes.last, first);
  log().clear();
  node_.reset();
  EXPECT_EQ(log(), (std::vector<std::string>{"remove position keeping none"}));
  EXPECT_EQ(engine_.nodes.first, nullptr);
}

}  // namespace
