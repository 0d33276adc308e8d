// Choosing the other engine generation on the math options sheet unloads the worksheet's engine,
// loads the other one with the same built-in variables and calculates every region again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout_fixture.h"
#include "result_text.h"
#include "sheet_testing/worksheet_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/math_options_model.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"

namespace {

class MathOptionsEngine : public sheet_testing::WorksheetFixture<HeadlessApplicationHost, LayoutTest> {
 protected:
  eqRegion* typed(int y, const std::string& keys) {
    doc->set_cursor({64, y});
    for (char k : keys) doc->key(static_cast<unsigned char>(k), nullptr);
    auto* eq = dynamic_cast<eqRegion*>(doc->current_region());
    doc->go_into_limbo();
    return eq;
  }
  // The answer as the calculator prints it; "none" without one.
  std::string answer(eqRegion* eq) {
    if (eq->GetUnitedAnswer() == nullptr) return "none";
    tsrycalc::Printing printing{doc->allocator(), nullptr, nullptr};
    return tsrycalc::result_text(eq->GetUnitedAnswer(), printing);
  }
  std::vector<std::string> answers() {
    std::vector<std::string> out;
    for (eqRegion* eq : regions) out.push_back(answer(eq));
    return out;
  }
  // A definition used by the answers below it, a function and a chain of them.
  void type_worksheet() {
    regions = {typed(96, "a:3"), typed(160, "f(x):x*x+a"), typed(224, "f(a)="), typed(288, "a*2/8=")};
    for (eqRegion* eq : regions) ASSERT_NE(eq, nullptr);
    doc->force_recalc_all(true);
    doc->Recalculate();
  }
  // The sheet applied with only the generation changed.
  void apply_generation(int generation) {
    MathOptionsModel m(*doc);
    m.engine_generation = generation;
    EXPECT_EQ(m.ok(), "");
    doc->Recalculate();  // as the idle loop does
  }

  std::vector<eqRegion*> regions;
};

TEST_F(MathOptionsEngine, TheOtherGenerationCalculatesEveryRegionAgain) {
  type_worksheet();
  const std::vector<std::string> current = answers();
  EXPECT_EQ(current[2], "12");
  EXPECT_EQ(current[3], "0.75");
  EXPECT_EQ(MathOptionsModel(*doc).engine_generation, 0);

  apply_generation(1);
  EXPECT_EQ(doc->ce_version(), 9u);
  ASSERT_NE(doc->engine(), nullptr);
  EXPECT_EQ(MathOptionsModel(*doc).engine_generation, 1);
  // Each engine hands back a definition's value in its own form, which shows the engine was
  // replaced (the new one may sit at the old one's address); the evaluations agree.
  const std::vector<std::string> legacy = answers();
  EXPECT_NE(legacy[0], current[0]);
  EXPECT_NE(legacy[1], current[1]);
  EXPECT_EQ(legacy[2], current[2]);
  EXPECT_EQ(legacy[3], current[3]);

  apply_generation(0);
  EXPECT_EQ(doc->ce_version(), 10u);
  EXPECT_EQ(answers(), current);
}

TEST_F(MathOptionsEngine, TheSameGenerationKeepsTheEngineAndItsAnswers) {
  type_worksheet();
  const ICEngServer2* before = doc->engine();
  const std::vector<std::string> current = answers();
  apply_generation(0);
  EXPECT_EQ(doc->engine(), before);
  EXPECT_EQ(answers(), current);
}

TEST_F(MathOptionsEngine, TheBuiltInVariablesGoToTheNewEngine) {
  type_worksheet();
  MathOptionsModel m(*doc);
  m.variables.tol = 0.125;
  m.variables.origin = 1;
  m.engine_generation = 1;
  EXPECT_EQ(m.ok(), "");
  MathOptionsModel again(*doc);
  EXPECT_DOUBLE_EQ(again.variables.tol, 0.125);
  EXPECT_EQ(again.variables.origin, 1);
  EXPECT_EQ(again.engine_generation, 1);
}

TEST_F(MathOptionsEngine, ManualCalculationRegistersWithoutCalculating) {
  type_worksheet();
  MathOptionsModel m(*doc);
  m.automatic = false;
  m.engine_generation = 1;
  EXPECT_EQ(m.ok(), "");
  EXPECT_EQ(doc->ce_version(), 9u);
  // The old engine's answers are gone and none is calculated until asked for.
  for (eqRegion* eq : regions) {
    EXPECT_NE(eq->engine_handle, -3);
    EXPECT_EQ(answer(eq), "none");
  }
  doc->force_recalc_all(true);
  doc->Recalculate();
  EXPECT_EQ(answer(regions[2]), "12");
}

}  // namespace
