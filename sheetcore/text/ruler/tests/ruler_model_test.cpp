// The text ruler's model: markers from formats and back, dragging with snap and limits, tabs
// made and removed by dragging, the scale's marks, and the worksheet it is bound to.
#include <gtest/gtest.h>

#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/format_bar.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheettext/ruler_document.h"
#include "sheettext/ruler_model.h"

namespace {

// 96 pixels an inch: 15 twips a pixel. The page gives 6.5 inches of text (9360 twips).
class Ruler : public ::testing::Test {
 protected:
  void SetUp() override {
    ruler.set_pixels_per_inch(96);
    ruler.update_page(12240, 15840, 1440, 1440, 1440, 1440);
  }
  int x_of(int32_t twips) const { return ruler.twips_to_ruler(twips); }
  RulerModel ruler;
};

TEST_F(Ruler, FormatPlacesTheMarkersAndFillGivesItBack) {
  RulerFormat f;
  f.start_indent = 720;
  f.offset = 360;
  f.right_indent = 1440;
  f.tabs = {2880, -1440, 0, 1440};
  f.guides = {1, 0, 0, 1};
  ruler.update_format(f);
  EXPECT_EQ(ruler.position(RulerItem::first_line), 720);
  EXPECT_EQ(ruler.position(RulerItem::left_indent), 1080);
  EXPECT_EQ(ruler.position(RulerItem::right_indent), 9360 - 1440);
  EXPECT_EQ(ruler.position(RulerItem::tab, 1), 1440);
  const RulerFormat back = ruler.fill();
  EXPECT_EQ(back.start_indent, 720);
  EXPECT_EQ(back.offset, 360);
  EXPECT_EQ(back.right_indent, 1440);
  // Sorted, free and repeated positions left out, guides moving with their tabs.
  EXPECT_EQ(back.tabs, (std::vector<int32_t>{1440, 2880}));
  EXPECT_EQ(back.guides, (std::vector<char>{0, 1}));
}

TEST_F(Ruler, PressOnAFreeSpotMakesATabSnappedToTheUnit) {
  // 100 pixels = 1500 twips; inches snap to 90: 1530 (1500 is 16.67 steps, rounded up).
  ASSERT_TRUE(ruler.press(100, 10));
  EXPECT_EQ(ruler.tracked(), RulerItem::tab);
  EXPECT_EQ(ruler.position(RulerItem::tab, ruler.tracked_tab()), 1530);
  ruler.move(200, 10);
  EXPECT_TRUE(ruler.release(200, 10));
  EXPECT_FALSE(ruler.tracking());
  EXPECT_EQ(ruler.fill().tabs, std::vector<int32_t>{2970});
  // Centimetres snap to 142.
  ruler.set_unit(1);
  ASSERT_TRUE(ruler.press(50, 10));
  ruler.release(50, 10);
  EXPECT_EQ(ruler.fill().tabs, (std::vector<int32_t>{710, 2970}));
}

TEST_F(Ruler, TabDraggedOffTheBandIsRemoved) {
  RulerFormat f;
  f.tabs = {1440};
  ruler.update_format(f);
  ASSERT_TRUE(ruler.press(x_of(1440) + 1, 10));
  EXPECT_EQ(ruler.tracked_tab(), 0);
  ruler.move(x_of(1440), 40);
  EXPECT_EQ(ruler.position(RulerItem::tab, 0), 0);
  ruler.release(x_of(1440), 40);
  EXPECT_TRUE(ruler.fill().tabs.empty());
}

TEST_F(Ruler, AllTabsTakenLeavesAPressOnAFreeSpotWithoutEffect) {
  RulerFormat f;
  for (int i = 1; i <= RulerModel::kTabs; ++i) f.tabs.push_back(i * 270);
  ruler.update_format(f);
  EXPECT_FALSE(ruler.press(x_of(9000), 10));
  EXPECT_FALSE(ruler.tracking());
}

TEST_F(Ruler, IndentMarkersMoveOnlyInATextAndStayWithinTheirLimits) {
  RulerFormat f;
  f.start_indent = 1440;
  f.right_indent = 1440;
  ruler.update_format(f);
  // Outside a text region the press on the first-line marker makes a tab instead.
  ASSERT_TRUE(ruler.press(x_of(1440), 2));
  EXPECT_EQ(ruler.tracked(), RulerItem::tab);
  ruler.release(x_of(1440), 40);

  ruler.set_text_context(true);
  ASSERT_TRUE(ruler.press(x_of(1440), 2));
  EXPECT_EQ(ruler.tracked(), RulerItem::first_line);
  ruler.move(-50, 2);  // left of the text: 0
  EXPECT_EQ(ruler.position(RulerItem::first_line), 0);
  ruler.move(x_of(9000), 2);  // past the right indent: stops there
  EXPECT_EQ(ruler.position(RulerItem::first_line), 9360 - 1440);
  ruler.release(x_of(9000), 2);

  ASSERT_TRUE(ruler.press(x_of(9360 - 1440), 12));
  EXPECT_EQ(ruler.tracked(), RulerItem::right_indent);
  ruler.release(x_of(1000), 12);  // not left of the indents
  EXPECT_EQ(ruler.position(RulerItem::right_indent), 9360 - 1440);
  EXPECT_EQ(ruler.fill().right_indent, 1440);
}

TEST_F(Ruler, LeftIndentsOwnPartTakesTheFirstLineAlong) {
  ruler.set_text_context(true);
  RulerFormat f;
  f.start_indent = 720;
  f.offset = 720;  // hanging: left indent at 1440
  ruler.update_format(f);
  // The triangle moves the left indent alone.
  ASSERT_TRUE(ruler.press(x_of(1440), 12));
  ruler.release(x_of(2160), 12);
  EXPECT_EQ(ruler.position(RulerItem::left_indent), 2160);
  EXPECT_EQ(ruler.position(RulerItem::first_line), 720);
  // The box below it moves both, and stops where the first line reaches 0.
  ASSERT_TRUE(ruler.press(x_of(2160), 19));
  ruler.move(x_of(2880), 19);
  EXPECT_EQ(ruler.position(RulerItem::left_indent), 2880);
  EXPECT_EQ(ruler.position(RulerItem::first_line), 1440);
  ruler.release(0, 19);
  EXPECT_EQ(ruler.position(RulerItem::first_line), 0);
  EXPECT_EQ(ruler.position(RulerItem::left_indent), 1440);
}

TEST_F(Ruler, GuidesToggleOnWorksheetTabsOnly) {
  RulerFormat f;
  f.tabs = {1440};
  ruler.update_format(f);
  const int tab = ruler.tab_at(x_of(1440) + 2, 10);
  ASSERT_EQ(tab, 0);
  EXPECT_EQ(ruler.tab_at(x_of(3000), 10), -1);
  EXPECT_TRUE(ruler.toggle_guide(tab));
  EXPECT_TRUE(ruler.guide(tab));
  ruler.set_text_context(true);
  EXPECT_FALSE(ruler.toggle_guide(tab));
}

TEST_F(Ruler, ScaleMarksInEachUnit) {
  struct Case {
    int unit;
    size_t numbers;
    int second_number;
  } cases[] = {{0, 7, 1}, {1, 17, 1}, {2, 13, 36}, {3, 7, 6}};
  for (const Case& c : cases) {
    ruler.set_unit(c.unit);
    const auto numbers = ruler.numbers();
    ASSERT_EQ(numbers.size(), c.numbers) << c.unit;
    EXPECT_EQ(numbers[1].second, c.second_number) << c.unit;
    for (auto [twips, length] : ruler.ticks()) {
      EXPECT_NE(twips % ruler.unit().number_step, 0) << c.unit;
      EXPECT_LT(twips, ruler.print_width());
    }
  }
  RulerFormat f;
  f.tabs = {1500};
  ruler.update_format(f);
  const std::vector<int32_t> marks = ruler.default_tab_marks();
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks.front(), 2160);
  EXPECT_LT(marks.back(), 9360);
}

class RulerOnWorksheet : public Ruler {
 protected:
  CTessaryDoc framework;
  docDocument doc{false, &framework};
};

TEST_F(RulerOnWorksheet, WorksheetTabsAndGuidesGoBackToTheDocument) {
  ParaFormat pf;
  pf.tab_count = 2;
  pf.tabs[0] = 1440;
  pf.tabs[1] = 2880;
  doc.SetParaFormat(pf, {0, 1});
  ruler_from_document(ruler, doc);
  EXPECT_FALSE(ruler.text_context());
  EXPECT_TRUE(ruler.guide(1));
  ASSERT_TRUE(ruler.press(ruler.twips_to_ruler(1440) + 1, 10));
  ruler.release(ruler.twips_to_ruler(4320), 10);
  ruler_to_document(ruler, doc);
  std::vector<char> guides;
  const ParaFormat back = doc.GetParaFormat(guides);
  ASSERT_EQ(back.tab_count, 2);
  EXPECT_EQ(back.tabs[0], 2880);
  EXPECT_EQ(back.tabs[1], 4320);
  EXPECT_EQ(guides, (std::vector<char>{1, 0}));
}

TEST_F(RulerOnWorksheet, TextRegionParagraphIndentsRoundTrip) {
  auto* text = RegionObj<TextRegion>::create();
  text->Attach(&doc);
  text->setBox(shpBox(10, 10, 410, 40, 10, 20));
  text->insert_text("one\rtwo");
  doc.insert_region(text, 1, false, false);
  ParPropData p;
  p.set_left(48);
  p.set_spec(2);
  p.set_specBy(24);
  p.set_right(12);
  text->set_parprop(4, 5, p);
  text->SetCurrentSelection(txtSelection(text, 5, 5));
  text->wrap_width = 400;
  doc.set_current_region(text);
  ruler_from_document(ruler, doc);
  EXPECT_TRUE(ruler.text_context());
  EXPECT_EQ(ruler.print_width(), 400 * 15);
  EXPECT_EQ(ruler.position(RulerItem::first_line), 720);
  EXPECT_EQ(ruler.position(RulerItem::left_indent), 1080);
  EXPECT_EQ(ruler.position(RulerItem::right_indent), 6000 - 180);
  // The first line moves right of the others: a first-line indent.
  ASSERT_TRUE(ruler.press(ruler.twips_to_ruler(720), 2));
  ruler.release(ruler.twips_to_ruler(1440), 2);
  ruler_to_document(ruler, doc);
  const auto* second = static_cast<const ParPropData*>(text->parprops().data_at(5, 1));
  EXPECT_EQ(second->get_left(), 72);
  EXPECT_EQ(second->get_spec(), 1);
  EXPECT_EQ(second->get_specBy(), 24);
  EXPECT_EQ(second->get_right(), 12);
  const auto* first = static_cast<const ParPropData*>(text->parprops().data_at(0, 1));
  EXPECT_NE(first->get_spec(), 1);
}

}  // namespace
