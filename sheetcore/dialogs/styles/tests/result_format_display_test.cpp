// Changing the worksheet's result format shows every answer again in it, as the calculator
// prints the same values with as many digits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout_fixture.h"
#include "result_text.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/result_format_model.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"

namespace {

class ResultFormatDisplay : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    old_host_ = attach_application_host(&host);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(old_host_);
    LayoutTest::TearDown();
  }
  // A new equation typed at (64, y).
  eqRegion* typed(int y, const std::string& keys) {
    doc->set_cursor({64, y});
    for (char k : keys) doc->key(static_cast<unsigned char>(k), nullptr);
    auto* eq = dynamic_cast<eqRegion*>(doc->current_region());
    doc->go_into_limbo();
    return eq;
  }
  std::string calculator_text(eqRegion* eq, int digits) {
    tsrycalc::Printing printing{doc->allocator(), nullptr, nullptr};
    printing.digits = digits;
    return tsrycalc::result_text(eq->GetUnitedAnswer(), printing);
  }
  // The number the equation shows: the first leaf of its answer display.
  static std::string shown(eqRegion* eq) {
    const std::string t = print_tree(eq->expression());
    const size_t at = t.find("(ODISP ");
    if (at == std::string::npos) return "no answer: " + t;
    const size_t start = at + 7;
    return t.substr(start, t.find_first_of(" )", start) - start);
  }

  HeadlessApplicationHost host;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* old_host_ = nullptr;
};

TEST_F(ResultFormatDisplay, EveryAnswerShowsTheNewPrecision) {
  std::vector<eqRegion*> answers{typed(96, "1/3="), typed(160, "2/7="), typed(224, "5/9=")};
  for (eqRegion* eq : answers) ASSERT_NE(eq, nullptr);
  doc->force_recalc_all(true);
  doc->Recalculate();
  for (eqRegion* eq : answers) {
    ASSERT_NE(eq->GetUnitedAnswer(), nullptr) << print_tree(eq->expression());
    EXPECT_EQ(shown(eq), calculator_text(eq, 3)) << print_tree(eq->expression());
  }
  for (int digits : {6, 1, 10}) {
    SCOPED_TRACE(digits);
    ResultFormatSheet sheet(*doc);
    sheet.model().display_precision = digits;
    EXPECT_EQ(sheet.ok(), "");
    EXPECT_EQ(doc->settings().format.GetDisplayPrecision(), static_cast<uint32_t>(digits));
    for (eqRegion* eq : answers) EXPECT_EQ(shown(eq), calculator_text(eq, digits));
  }
}

TEST_F(ResultFormatDisplay, ARefusedSheetChangesNothing) {
  eqRegion* eq = typed(96, "1/3=");
  ASSERT_NE(eq, nullptr);
  doc->force_recalc_all(true);
  doc->Recalculate();
  const std::string before = shown(eq);
  ResultFormatSheet sheet(*doc);
  sheet.model().display_precision = 16;
  EXPECT_EQ(sheet.ok(), "Please enter an integer between 0 and 15.");
  EXPECT_EQ(doc->settings().format, NumericalFormat());
  EXPECT_EQ(shown(eq), before);
}

}  // namespace
