// Changing the worksheet's result format shows every answer again in it, as the calculator
// prints the same values with as many digits; a math region's own format changes that region
// only and outlasts the worksheet's changes and recalculation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout_fixture.h"
#include "result_text.h"
#include "sheet_testing/worksheet_fixture.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/result_format_model.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"

namespace {

class ResultFormatDisplay : public sheet_testing::WorksheetFixture<HeadlessApplicationHost, LayoutTest> {
 protected:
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

TEST_F(ResultFormatDisplay, ARegionsOwnFormatChangesThatRegionOnly) {
  eqRegion* own = typed(96, "1/3=");
  eqRegion* other = typed(160, "2/7=");
  eqRegion* definition = typed(224, "a:1");
  for (eqRegion* eq : {own, other, definition}) ASSERT_NE(eq, nullptr);
  doc->force_recalc_all(true);
  doc->Recalculate();

  doc->set_current_region(definition);
  EXPECT_FALSE(ResultFormatSheet(*doc).for_region()) << "no answer to format";
  doc->set_current_region(own);
  {
    ResultFormatSheet sheet(*doc);
    ASSERT_TRUE(sheet.for_region());
    EXPECT_EQ(sheet.model().display_precision, 3) << "starts from the format in force";
    sheet.model().display_precision = 6;
    EXPECT_EQ(sheet.ok(), "");
  }
  EXPECT_EQ(doc->settings().format, NumericalFormat()) << "the worksheet's format is untouched";
  EXPECT_EQ(shown(own), calculator_text(own, 6));
  EXPECT_EQ(shown(other), calculator_text(other, 3));
  EXPECT_EQ(ResultFormatSheet(*doc).model().display_precision, 6) << "the sheet reopens on the region's format";

  // The worksheet's format changes the others; the region keeps its own, through recalculation.
  doc->set_current_region(nullptr);
  {
    ResultFormatSheet sheet(*doc);
    ASSERT_FALSE(sheet.for_region());
    sheet.model().display_precision = 10;
    EXPECT_EQ(sheet.ok(), "");
  }
  doc->force_recalc_all(true);
  doc->Recalculate();
  EXPECT_EQ(shown(own), calculator_text(own, 6));
  EXPECT_EQ(shown(other), calculator_text(other, 10));

  // From the region, the edited format can become the worksheet's default instead.
  doc->set_current_region(own);
  ResultFormatSheet sheet(*doc);
  sheet.model().display_precision = 1;
  EXPECT_EQ(sheet.set_as_default(), "");
  EXPECT_EQ(doc->settings().format.GetDisplayPrecision(), 1u);
  EXPECT_EQ(shown(other), calculator_text(other, 1));
  EXPECT_EQ(shown(own), calculator_text(own, 6)) << "its own format stays";
}

}  // namespace
