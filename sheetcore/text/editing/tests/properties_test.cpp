// Character and paragraph properties, bullets and numbering, styles, font descriptions and
// links.
#include "sheetcore/region_attribute.h"
#include "sheettext/text_commands.h"
#include "sheettext/text_layout.h"
#include "sheettext/text_links.h"
#include "sheettext/text_properties.h"
#include "text_fixture.h"

namespace {

constexpr int kBold[9] = {0, 0, 0, 1, -1, -1, -1, -1, 0};

TEST_F(TextEditing, BoldAtTheCaretMakesOnlyTheTypedTextBold) {
  type("ab");
  caret(1);
  txt::set_chrprop(*region, kBold);
  type("XY");
  EXPECT_EQ(region->text(), "aXYb");
  EXPECT_EQ(chr(1, 3)[3], 1);
  EXPECT_NE(chr(0, 1)[3], 1);
  EXPECT_NE(chr(3, 4)[3], 1);
  EXPECT_EQ(chr(0, 4)[3], -1);  // mixed
  EXPECT_EQ(codes().back(), txt::EK_TYPING);
  expect_maps_consistent();
}

TEST_F(TextEditing, RangeValuesAreSetOnlyWhereTheyAgree) {
  type("abcd");
  select(0, 2);
  txt::set_chrprop(*region, kBold);
  const int big[9] = {0, 20, 0, -1, -1, -1, -1, -1, 0};
  select(0, 4);
  txt::set_chrprop(*region, big);
  const std::vector<int> v = chr(0, 4);
  EXPECT_EQ(v[1], 20);
  EXPECT_EQ(v[3], -1);
  EXPECT_EQ(chr(0, 2)[3], 1);
  EXPECT_EQ(codes(), (std::vector<unsigned>{txt::EK_TYPING, txt::EK_CHARPROPS, txt::EK_CHARPROPS}));
}

TEST_F(TextEditing, AStylesSizeFillsAnUnsetRun) {
  TextStyle* twelve = new TextStyle(doc.get(), "Twelve", doc->text_state().GetNormalStyle(), nullptr, 12, 0, -1, -1,
                                    -1, -1, -1, 0, -1, -1, -1, -1, -1, nullptr, -1);
  doc->text_state().AddStyle(twelve);
  type("text");
  txt::tsSET_TEXT_STYLE(*region, twelve, 1);
  EXPECT_EQ(chr(1, 1)[1], 12);
  EXPECT_EQ(chr(0, 4)[1], 12);
}

TEST_F(TextEditing, ToggleScript) {
  type("x2");
  select(1, 2);
  txt::toggle_scrp(*region, 1);
  EXPECT_EQ(chr(1, 2)[7], 1);
  txt::toggle_scrp(*region, 1);
  EXPECT_EQ(chr(1, 2)[7], 0);
  select(0, 2);
  txt::toggle_scrp(*region, 1);
  EXPECT_EQ(chr(0, 2)[7], 1);
}

TEST_F(TextEditing, AFontDescriptionChangesOnlyWhatItSets) {
  type("abc");
  select(0, 3);
  txt::set_chrprop(*region, kBold);
  txt::key(*region, txt::CMD_FONT_INFO, "fontID=99 family=no_change points=12 bold=2 italic=1 underline=2 colrid=0");
  const std::vector<int> v = chr(0, 3);
  EXPECT_EQ(v[1], 12);
  EXPECT_EQ(v[3], 1);
  EXPECT_EQ(v[4], 1);
}

TEST_F(TextEditing, BulletsToggleAndNumbersCount) {
  type("a\rb\rc\rd");
  select(0, 5);
  txt::tsBULLET_MODE_CMD(*region, 1);
  caret(4);
  txt::set_parprop(*region, 8, -1, -1, -1, -1, 0, -1, nullptr);
  caret(4);
  txt::tsBULLET_MODE_CMD(*region, 2);
  caret(6);
  txt::tsBULLET_MODE_CMD(*region, 2);
  int v[6];
  txt::get_parprop(*region, 2, 2, v, nullptr, nullptr, 1);
  EXPECT_EQ(v[5], 1);
  txt::get_parprop(*region, 4, 4, v, nullptr, nullptr, 1);
  EXPECT_EQ(v[5], 2);
  EXPECT_EQ(v[0], 0);  // bullets reset the indents
  // A numbered paragraph after a bulleted one is number 1; the next is 2.
  EXPECT_EQ(textlayout::fill_bullet_number(*region, 4), "1.");
  EXPECT_EQ(textlayout::fill_bullet_number(*region, 6), "2.");
  // The same mode again turns it off.
  caret(6);
  txt::tsBULLET_MODE_CMD(*region, 2);
  txt::get_parprop(*region, 6, 6, v, nullptr, nullptr, 1);
  EXPECT_EQ(v[5], 0);
}

TEST(BulletArea, RoundsUpToQuarterInches) {
  EXPECT_EQ(txt::bullet_area_width(1), 24);
  EXPECT_EQ(txt::bullet_area_width(24), 24);
  EXPECT_EQ(txt::bullet_area_width(30), 48);
}

TEST(WrapWidth, TheWholeWidthWhenLittleIsLeft) {
  EXPECT_EQ(txt::wrapWidth(600, 580), 600);
  EXPECT_EQ(txt::wrapWidth(600, 100), 500);
}

TEST_F(TextEditing, ParagraphFormatInTwips) {
  type("para");
  txt::ParaFormat f;
  f.dxStartIndent = 720;
  f.dxOffset = -360;
  f.cTabCount = 3;
  f.rgxTabs[0] = 720, f.rgxTabs[1] = 360, f.rgxTabs[2] = 1440;
  txt::SetParaFormat(*region, f);
  int v[6];
  tArray<int> tabs;
  txt::get_parprop(*region, 0, 0, v, &tabs, nullptr, 1);
  EXPECT_EQ(v[0], 24);  // 720 - 360 twips
  EXPECT_EQ(v[2], 1);
  EXPECT_EQ(v[3], 24);
  ASSERT_EQ(tabs.count(), 3);
  EXPECT_EQ((std::vector<int>{*tabs[0], *tabs[1], *tabs[2]}), (std::vector<int>{24, 48, 96}));
  const txt::ParaFormat& back = txt::GetParaFormatSelection(*region);
  EXPECT_EQ(back.dxStartIndent, 720);
  EXPECT_EQ(back.dxOffset, -360);
  EXPECT_EQ(back.cTabCount, 3);
  txt::set_parprop(*region, 10, -1, 2, 20, -1, 0, -1, nullptr);
  EXPECT_GT(txt::GetParaFormatSelection(*region).dxOffset, 0);
}

TEST_F(TextEditing, DefaultParagraphValuesRelayoutEveryRegionAndKeepSelections) {
  type("abc");
  select(1, 2);
  txt::change_default_text_parprops(*doc, 12, 0, 0, 0, 1, 0);
  int v[6];
  txt::get_parprop(*region, 0, 0, v, nullptr, nullptr, 1);
  EXPECT_EQ(v[0], 12);
  EXPECT_EQ(region->selection().start.pos, 1);
  EXPECT_EQ(region->selection().end.pos, 2);
}

TEST_F(TextEditing, StyleReplacementClearsDirectFormattingOnlyWhenAsked) {
  TextStyle* plain = new TextStyle(doc.get(), "Plain", doc->text_state().GetNormalStyle(), nullptr, 0, 0, -1, -1, -1,
                                   -1, -1, 0, -1, -1, -1, -1, -1, nullptr, -1);
  doc->text_state().AddStyle(plain);
  type("abc");
  select(0, 3);
  txt::set_chrprop(*region, kBold);
  txt::tsSET_TEXT_STYLE(*region, plain, 0, [] { return false; });
  EXPECT_EQ(chr(0, 3)[3], 1);
  txt::tsSET_TEXT_STYLE(*region, plain, 0, [] { return true; });
  EXPECT_NE(chr(0, 3)[3], 1);
  EXPECT_EQ(region->region_style(), plain);
}

class Links : public TextEditing {
 protected:
  static docRegionAttribute* link(const char* target) { return new docRegionAttribute(7, target); }
  int32_t number_at(int32_t p) { return region->links().link_in_range(1, p); }
};

TEST_F(Links, NumbersFollowTheAttributeList) {
  type("see one and two");
  docRegionAttribute* one = link("one.tsw");
  docRegionAttribute* two = link("two.tsw");
  ASSERT_EQ(txt::add_link(*region, 4, 7, one), 1);
  ASSERT_EQ(txt::add_link(*region, 12, 15, two), 1);
  EXPECT_EQ(region->attribute_count(), 3u);  // entry 0 made for the region
  EXPECT_EQ(number_at(5), 1);
  EXPECT_EQ(number_at(13), 2);
  EXPECT_EQ(chr(4, 7)[3], 1);
  EXPECT_EQ(chr(4, 7)[5], 1);
  caret(15);
  EXPECT_EQ(txt::get_region_attribute(*region), two);
  caret(5);
  EXPECT_EQ(txt::get_region_attribute(*region), one);
  ASSERT_EQ(txt::remove_current_link(*region), 1);
  EXPECT_EQ(number_at(4), -1);
  EXPECT_EQ(number_at(6), -1);
  EXPECT_EQ(number_at(13), 1);
  EXPECT_EQ(region->RegionAttribute(1), two);
  caret(9);
  EXPECT_EQ(txt::get_region_attribute(*region), nullptr);
  expect_maps_consistent();
}

TEST_F(Links, AClickOnUnlinkedTextGivesTheRegionsOwnAttribute) {
  type("plain");
  EXPECT_EQ(txt::get_region_attribute(*region, {2, 2}), nullptr);
  EXPECT_EQ(txt::add_link(*region, 2, 9, link("x")), 0);
  EXPECT_EQ(txt::get_region_attribute(*region, {2, 2}), region->RegionAttribute(0));
}

TEST_F(Links, TypingInsideALinkKeepsItLinked) {
  type("abcdef");
  txt::add_link(*region, 1, 5, link("t"));
  caret(3);
  type("ZZ");
  EXPECT_EQ(number_at(3), 1);
  EXPECT_EQ(number_at(4), 1);
  expect_maps_consistent();
}

}  // namespace

namespace {

std::string family_name(TextRegion& region, int id) {
  std::string name;
  int pitch = 0, charset = 0;
  if (id > 0) region.pGUIService()->get_curr_fmly(id, name, pitch, charset);
  return name;
}

TEST_F(TextEditing, PiTurnsItsLetterIntoSymbolAndTheNextLetterTakesTheStylesFamily) {
  type("a");
  txt::key(*region, txt::CMD_PI, "0 0 0");
  EXPECT_EQ(region->text(), "ap");
  EXPECT_EQ(family_name(*region, chr(1, 2)[0]), "Symbol");
  EXPECT_NE(family_name(*region, chr(0, 1)[0]), "Symbol");
  EXPECT_EQ(region->selection().start.pos, 2);
  type("b");
  EXPECT_EQ(chr(2, 3)[0], chr(0, 1)[0]);
  // A Greek letter after an embedded region's placeholder is refused.
  auto* eq = RegionObj<docRegion>::create();
  eq->setBox(shpBox(0, 0, 10, 10, 0, 8));
  txt::insert_object(*region, eq, 0, 1, 0);
  EXPECT_EQ(txt::apply_greek(*region), 0);
  expect_maps_consistent();
}

}  // namespace
