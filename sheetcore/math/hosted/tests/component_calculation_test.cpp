// Component equations calculated by the real engine: the hosted control's outputs are defined in
// the worksheet from its inputs, follow their changes, and a failing step is reported at the
// component while the rest of the worksheet keeps calculating.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sheet_testing/worksheet_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_services.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"
#include "test_control/scale_control.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"
#include "tree_text.h"

namespace {

class ComponentCalculation : public sheet_testing::WorksheetFixture<HeadlessApplicationHost> {
 protected:
  eqRegion* math(int y, const char* text) { return sheet_testing::add_equation(*doc, y, text); }
  // outputs := control(inputs), hosting `control` (a stand-in when it is one).
  eqRegion* component(int y, const char* outputs, const char* inputs, CLWItem* control) {
    return sheet_testing::add_component(*doc, framework, y, outputs, inputs, control);
  }
  static CLWItem* scale(const char* gain) {
    CLWItem* control = CLWItem::host_control(PROGID_TestScaleControl);
    if (control != nullptr) control->set_property("Gain", gain);
    return control;
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  void redefine(eqRegion* eq, const char* text) {
    eq->set_expression(tree_text::parse_tree(text));
    eq->UpdateToComputeEngine(doc->engine());
    doc->Recalculate();
  }
};

TEST_F(ComponentCalculation, OutputsAreDefinedFromTheInputsAndFollowThem) {
  eqRegion* def = math(40, "(DEFINE x 5)");
  CLWItem* control = scale("3");
  ASSERT_NE(control, nullptr);
  eqRegion* comp = component(80, "y", "x", control);
  eqRegion* show = math(160, "(COMPUTE y _)");
  eqRegion* twice = math(200, "(COMPUTE (TIMES 2 y) _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(show), "15");
  EXPECT_EQ(shown(twice), "30");
  // A new input value reaches the control and its output again.
  redefine(def, "(DEFINE x 7)");
  EXPECT_EQ(shown(show), "21");
  EXPECT_EQ(shown(twice), "42");
}

TEST_F(ComponentCalculation, AnExpressionInputAndAFunctionOutput) {
  // y(t) := control(x + t): the output is a function of its parameters.
  math(40, "(DEFINE x 1)");
  CLWItem* control = scale("2");
  ASSERT_NE(control, nullptr);
  component(80, "(PAIR y (PARENS - t))", "(PLUS x t)", control);
  eqRegion* at4 = math(160, "(COMPUTE (PAIR y (PARENS - 4)) _)");
  doc->Recalculate();
  EXPECT_EQ(shown(at4), "10");
}

TEST_F(ComponentCalculation, AFailingStepIsReportedAtTheComponentAndTheSheetGoesOn) {
  eqRegion* def = math(40, "(DEFINE x 5)");
  CLWItem* control = scale("3");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->set_property("Fail", "1"));
  eqRegion* comp = component(80, "y", "x", control);
  eqRegion* after = math(160, "(COMPUTE (PLUS x 1) _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "The scale control failed");
  EXPECT_EQ(shown(after), "6");
  // Once the control works again, so does its output.
  ASSERT_TRUE(control->set_property("Fail", "0"));
  comp->Update();
  eqRegion* show = math(200, "(COMPUTE y _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(show), "15");
  redefine(def, "(DEFINE x 2)");
  EXPECT_EQ(shown(after), "3");
  EXPECT_EQ(shown(show), "6");
}

TEST_F(ComponentCalculation, AnItemWithoutEvaluatorIsAnErrorAtTheComponent) {
  math(40, "(DEFINE x 5)");
  eqRegion* comp = component(80, "y", "x", new CLWItem("Nobody.Registered.1", {64, 48}, 1, 1));
  eqRegion* after = math(160, "(COMPUTE (PLUS x 1) _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "Could not Initialize Component");
  EXPECT_EQ(shown(after), "6");
}

// The request of a component equation: its evaluator applied to the inputs, the outputs defined
// by the result; a comma list is one input, a list in parentheses inside it a vector.
TEST_F(ComponentCalculation, RequestsApplyTheEvaluatorAndDefineTheOutputs) {
  struct Case {
    const char* outputs;
    const char* inputs;
    const char* request;
  };
  const Case cases[] = {
      {"y", "x", "(-DEFINE y (-NUMERIC_EVAL (-evalComponentS #19 #19 x)))"},
      {"(PAIR f (PARENS - (SEQUENCE s t)))", "(PLUS s t)",
       "(-DEFINE f (-lambda (s t) (-NUMERIC_EVAL (-evalComponentS #19 #19 (-plus s t)))))"},
      {"y", "(SEQUENCE a (PARENS - (SEQUENCE b c)))",
       "(-DEFINE y (-NUMERIC_EVAL (-evalComponentS #19 #19 (-mkListAllowAllUnits a (-list2vec "
       "(-mkListAllowAllUnits b c))))))"},
  };
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs);
    CLWItem* control = scale("3");
    ASSERT_NE(control, nullptr);
    eqRegion* eq = component(400, c.outputs, c.inputs, control);
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc, eq->get_eqn(), TranslationSettings{}, 0, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ts::testing::show(t->result()), c.request);
    t->Release();
  }
}

}  // namespace
