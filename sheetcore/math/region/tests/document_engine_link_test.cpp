// The document's engine is the engine proxy: the predefined names and the working folder come
// with it, so a worksheet calculates with them without defining them itself.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "tree_print.h"
#include "tree_text.h"

namespace {

class DocumentEngineLink : public EngineDocTest {
 protected:
  double builtin(const char* name) {
    void* made = nullptr;
    if (doc->engine()->QueryInterface(IBuiltIn::iid, &made) != S_OK) return -1;
    auto* builtins = static_cast<IBuiltIn*>(made);
    sAnyval* value = nullptr;
    const HRESULT hr = builtins->GetVariable(name, &value);
    builtins->Release();
    if (FAILED(hr) || value == nullptr || value->type != Num) return -1;
    return reinterpret_cast<sComplex*>(value)->data.rp;
  }
};

TEST_F(DocumentEngineLink, PredefinedNamesExistWithoutTheWorksheetDefiningThem) {
  const struct {
    const char* name;
    double value;
  } cases[] = {{"TOL", 0.001}, {"CTOL", 0.001}, {"ORIGIN", 0}, {"PRNPRECISION", 4}, {"in3", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(builtin(c.name), c.value) << c.name;
}

TEST_F(DocumentEngineLink, AnEquationUsesAToleranceItNeverDefined) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(COMPUTE (TIMES TOL 1000) _)"));
  eq->setBox(shpBox(0, 20, 10, 30, 0, 20));
  doc->insert_region(eq, 1, true, false);
  doc->Recalculate();
  EXPECT_FALSE(eq->erron());
  const tree* top = eq->topNode();
  ASSERT_TRUE(top->right != nullptr && top->right->NTYPE() == nw::OVALUE) << print_tree(top);
  ASSERT_TRUE(top->right->left != nullptr && top->right->left->NTYPE() == nw::ODISP);
  EXPECT_EQ(print_tree(top->right->left->left), "1");
}

}  // namespace
