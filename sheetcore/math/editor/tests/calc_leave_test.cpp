// The editor fixture over a worksheet with the real engine: an equation typed key by key and
// left is sent and answered.
#include "editor_fixture.h"

#include "app/sheet_core.h"
#include "sheetmath/node_kinds.h"

namespace {

class CalculatedEditorTest : public EditorTest {
 protected:
  CalculatedEditorTest() { doc = std::make_unique<docDocument>(true, &framework); }
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NE(doc->engine(), nullptr);
  }
  // A new worksheet with the fixture's one empty equation.
  void fresh_document() {
    region->set_undo_recorder(nullptr);
    doc = std::make_unique<docDocument>(true, &framework);
    region = RegionObj<eqRegion>::create();
    region->setBox(shpBox(64, 96, 64, 96, 64, 96));
    doc->insert_region(region, 1, false, false);
    doc->set_current_region(region);
    region->set_undo_recorder(&undo);
    relayout();
  }
  // A second equation below the fixture's, entered.
  eqRegion* next_equation() {
    auto* eq = RegionObj<eqRegion>::create();
    eq->setBox(shpBox(64, 160, 64, 160, 64, 160));
    doc->insert_region(eq, 1, false, false);
    doc->set_current_region(eq);
    eq->enter(0, 0, 0);
    return eq;
  }
};

TEST_F(CalculatedEditorTest, ADefinitionAndAnEvaluationTypedAndLeftShowTheAnswer) {
  region->enter(0, 0, 0);
  type("x:2");
  EXPECT_EQ(tree(), "(DEFINE x 2)");
  region->leave();
  EXPECT_NE(region->handle(), -3);

  eqRegion* evaluation = next_equation();
  std::string problem;
  ASSERT_TRUE(type_keys(*evaluation, "x+1=", &problem)) << problem;
  evaluation->leave();
  const ::tree* top = evaluation->topNode();
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->NTYPE(), nw::COMPUTE);
  ASSERT_NE(top->right, nullptr);
  ASSERT_EQ(top->right->NTYPE(), nw::OVALUE);
  ASSERT_NE(top->right->left, nullptr);
  EXPECT_EQ(print_tree(top->right->left->left), "3");
}

// The context-sensitive '=': a name the engine does not know at the equation's place becomes
// a definition when the setting is on; anything else is evaluated.
TEST_F(CalculatedEditorTest, EqualsAfterAnUnknownNameDefinesIt) {
  struct Row {
    int setting;
    const char* above;  // keys of an equation above, or null
    const char* keys;
    const char* kind;  // the top node's kind after the keys
  };
  const Row rows[] = {
      {1, nullptr, "y=", "DEFINE"},
      {0, nullptr, "y=", "COMPUTE"},
      {1, "y:2", "y=", "COMPUTE"},
      {1, "z:2", "y=", "DEFINE"},
      {1, nullptr, "y+1=", "COMPUTE"},
      {1, nullptr, "3=", "COMPUTE"},
  };
  const int saved = theDll().GetCtxtEqual();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.keys) + (row.above != nullptr ? std::string(" below ") + row.above : ""));
    fresh_document();
    theDll().SetCtxtEqual(row.setting);
    eqRegion* target = region;
    if (row.above != nullptr) {
      region->enter(0, 0, 0);
      type(row.above);
      region->leave();
      target = next_equation();
    } else {
      region->enter(0, 0, 0);
    }
    std::string problem;
    ASSERT_TRUE(type_keys(*target, row.keys, &problem)) << problem;
    ASSERT_NE(target->topNode(), nullptr);
    EXPECT_EQ(node_type_name(target->topNode()->type), std::string(row.kind)) << print_tree(target->topNode());
    target->leave();
  }
  theDll().SetCtxtEqual(saved);
}

// A region already in the engine asks under its own handle and is sent again afterwards: the
// definition it becomes calculates, and an evaluation below reads it.
TEST_F(CalculatedEditorTest, AProbedRegionIsSentAgainAfterwards) {
  region->enter(0, 0, 0);
  type("w");
  region->leave();
  ASSERT_NE(region->handle(), -3);
  region->enter(0, 0, 2);
  type("=");
  EXPECT_EQ(tree(), "(DEFINE w _)");
  type("5");
  region->leave();
  eqRegion* evaluation = next_equation();
  std::string problem;
  ASSERT_TRUE(type_keys(*evaluation, "w*2=", &problem)) << problem;
  evaluation->leave();
  const ::tree* top = evaluation->topNode();
  ASSERT_NE(top, nullptr);
  ASSERT_EQ(top->NTYPE(), nw::COMPUTE);
  ASSERT_NE(top->right, nullptr);
  ASSERT_NE(top->right->left, nullptr);
  EXPECT_EQ(print_tree(top->right->left->left), "10");
}

// '=' at an operator placeholder between a name (or a matrix) and an expression makes the
// definition; between two numbers it evaluates.
TEST_F(CalculatedEditorTest, EqualsAtAnOperatorPlaceholderAfterANameDefines) {
  struct Row {
    const char* tree;
    const char* at;
    int pos;
    const char* expected;
  };
  const Row rows[] = {
      {"(OPHOLDER x 3)", "3", POS_LEFT_END, "(DEFINE x 3)"},
      {"(OPHOLDER x (PLUS a 3))", "a", POS_LEFT_END, "(DEFINE x (PLUS a 3))"},
      {"(OPHOLDER 2 3)", "3", POS_LEFT_END, "(COMPUTE (OPHOLDER 2 3) (OVALUE - _))"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tree);
    region->enter(0, 0, 0);
    set(row.tree, row.at, row.pos);
    key('=');
    EXPECT_EQ(tree(), row.expected);
    region->leave();
  }
}

}  // namespace
