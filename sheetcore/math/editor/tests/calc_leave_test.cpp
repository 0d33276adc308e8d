// The editor fixture over a worksheet with the real engine: an equation typed key by key and
// left is sent and answered.
#include "editor_fixture.h"

#include "sheetmath/node_kinds.h"

namespace {

class CalculatedEditorTest : public EditorTest {
 protected:
  CalculatedEditorTest() { doc = std::make_unique<docDocument>(true, &framework); }
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_NE(doc->engine(), nullptr);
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

}  // namespace
