#include <gtest/gtest.h>

#include "platform/message_texts.h"
#include "properties_fixture.h"
#include "sheetcore/region_attribute.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheetdialogs/calculation_page.h"
#include "sheetdialogs/index_page.h"
#include "sheetdialogs/property_targets.h"
#include "sheetdialogs/protection_page.h"
#include "sheetdialogs/region_display_page.h"
#include "sheetdialogs/text_page.h"
#include "sheetmath/eq_region.h"

namespace {

using propsheet::PageKind;

class Targets : public PropertiesTest {};

TEST_F(Targets, SelectionInItsOrderElseTheCurrentRegionElseNone) {
  EXPECT_TRUE(propsheet::target_regions(*doc).empty());
  docRegion* a = add(100);
  docRegion* b = add(200);
  doc->set_current_region(a);
  EXPECT_EQ(propsheet::target_regions(*doc), (std::vector<docRegion*>{a}));
  select({b, a});
  EXPECT_EQ(propsheet::target_regions(*doc), (std::vector<docRegion*>{b, a}));
}

TEST_F(Targets, PagesFollowTheKindsOfTheTargets) {
  docRegion* math1 = add<eqRegion>(100);
  docRegion* math2 = add<eqRegion>(140);
  docRegion* text = add<TextRegion>(180);
  docRegion* plain = add(220);
  const auto D = PageKind::display, C = PageKind::calculation, T = PageKind::text, P = PageKind::protection,
             I = PageKind::index;
  struct Case {
    std::vector<docRegion*> targets;
    bool author;
    std::vector<PageKind> pages;
    int active;
  };
  const Case cases[] = {
      {{math1, text}, false, {D, P}, 0},  {{math1, math2}, false, {D, C, P}, 0},
      {{text}, false, {D, T, P}, 0},      {{plain}, false, {D, P}, 0},
      {{}, false, {D, P}, 0},             {{math1}, true, {D, C, P, I}, 3},
  };
  for (const Case& c : cases) {
    const propsheet::PageChoice choice = propsheet::choose_pages(c.targets, c.author);
    EXPECT_EQ(choice.pages, c.pages) << c.targets.size();
    EXPECT_EQ(choice.active, c.active);
  }
}

class DisplayPage : public PropertiesTest {};

TEST_F(DisplayPage, AMixedBorderIsLeftAsItWas) {
  docRegion* a = add(100);
  docRegion* b = add(200);
  a->ShowBorder(1);
  propsheet::RegionDisplayPage page(*doc, {a, b});
  page.init();
  EXPECT_EQ(page.border, 2);
  EXPECT_FALSE(page.tag_shown());
  page.apply();
  EXPECT_EQ(a->GetFlag(0x400), 1);
  EXPECT_EQ(b->GetFlag(0x400), 0);
  EXPECT_EQ(undo_names(), (std::vector<std::string>{"CRgnPropsRegionUndoUnit", "CRgnPropsRegionUndoUnit"}));
}

TEST_F(DisplayPage, TheFirstHighlightedColourGoesToEveryRegion) {
  doc->set_region_hilight_color(tsryRGBcolor(1, 2, 3));
  docRegion* a = add(100);
  docRegion* b = add(200);
  a->SetFlag(RF_HIGHLIGHT, RF_HIGHLIGHT);
  a->set_local_background_color(tsryRGBcolor(200, 0, 0));
  b->SetFlag(RF_HIGHLIGHT, RF_HIGHLIGHT);
  propsheet::RegionDisplayPage page(*doc, {a, b});
  page.init();
  EXPECT_EQ(page.highlight, 1);
  EXPECT_TRUE(page.colour_enabled());
  EXPECT_EQ(page.colour_dialog_start().packed(), tsryRGBcolor(200, 0, 0).packed());
  page.apply();
  ASSERT_NE(b->get_local_background_color(), nullptr);
  EXPECT_EQ(b->get_local_background_color()->packed(), tsryRGBcolor(200, 0, 0).packed());
}

TEST_F(DisplayPage, MixedHighlightNeitherHighlightsNorRecolours) {
  docRegion* a = add(100);
  docRegion* b = add(200);
  a->SetFlag(RF_HIGHLIGHT, RF_HIGHLIGHT);
  propsheet::RegionDisplayPage page(*doc, {a, b});
  page.init();
  EXPECT_EQ(page.highlight, 2);
  page.choose_colour(tsryRGBcolor(9, 9, 9));
  page.apply();
  EXPECT_EQ(b->GetFlag(RF_HIGHLIGHT), 0);
  EXPECT_EQ(b->get_local_background_color(), nullptr);
  EXPECT_EQ(a->get_local_background_color(), nullptr);
}

TEST_F(DisplayPage, UncheckingHighlightForgetsTheColour) {
  docRegion* a = add(100);
  propsheet::RegionDisplayPage page(*doc, {a});
  page.init();
  EXPECT_FALSE(page.colour_enabled());
  page.set_highlight(1);
  EXPECT_TRUE(page.colour_enabled());
  page.choose_colour(tsryRGBcolor(9, 9, 9));
  page.set_highlight(0);
  EXPECT_FALSE(page.colour_enabled());
  EXPECT_FALSE(page.colour.has_value());
  page.set_highlight(1);
  page.apply();
  EXPECT_EQ(a->GetFlag(RF_HIGHLIGHT), 1);
  EXPECT_EQ(a->get_local_background_color(), nullptr) << "the region keeps the colour it had";
}

TEST_F(DisplayPage, TagNamesMoveInTheWorksheetsMap) {
  docRegion* a = add(100);
  docRegion* other = add(200);
  a->set_tag_attribute("A");
  doc->enter_tag_name("A", a);
  other->set_tag_attribute("C");
  doc->enter_tag_name("C", other);
  {
    propsheet::RegionDisplayPage page(*doc, {a});
    page.init();
    EXPECT_EQ(page.tag, "A");
    page.tag = "B";
    page.apply();
  }
  EXPECT_EQ(doc->tagged_region("A"), nullptr);
  EXPECT_EQ(doc->tagged_region("B"), a);
  EXPECT_EQ(a->get_tag_attribute(), "B");
  {
    propsheet::RegionDisplayPage page(*doc, {a});
    page.init();
    page.tag = "C";
    page.apply();
  }
  EXPECT_EQ(doc->tagged_region("C"), a);
  EXPECT_EQ(other->get_tag_attribute(), "C") << "the other region keeps its attribute";
  {
    propsheet::RegionDisplayPage page(*doc, {a});
    page.init();
    page.tag.clear();
    page.apply();
  }
  EXPECT_EQ(doc->tagged_region("C"), nullptr);
  EXPECT_EQ(a->get_tag_attribute(), "");
}

TEST_F(DisplayPage, TheSizeBoxNeedsKindsThatHaveANaturalSize) {
  docRegion* text = add<TextRegion>(100);
  docRegion* math = add<eqRegion>(200);
  propsheet::RegionDisplayPage mixed(*doc, {text, math});
  mixed.init();
  EXPECT_FALSE(mixed.size_enabled());
  propsheet::RegionDisplayPage one(*doc, {math});
  one.init();
  EXPECT_TRUE(one.size_enabled());
}

TEST_F(DisplayPage, AnAreaMarkersPartnerFollowsItsHighlight) {
  doc->set_cursor({16, 96});
  doc->tsSETLOCK_CMD();
  Lock* start = doc->first_region()->castToLock();
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->partner(), nullptr);
  propsheet::RegionDisplayPage page(*doc, {start});
  page.init();
  page.set_highlight(1);
  page.apply();
  EXPECT_EQ(start->partner()->GetFlag(RF_HIGHLIGHT), 1);
}

class CalculationPage : public PropertiesTest {};

TEST_F(CalculationPage, AMixedDisabledBoxChangesNothingAndACheckedOneNoToggleBack) {
  eqRegion* a = add<eqRegion>(100);
  eqRegion* b = add<eqRegion>(200);
  b->set_inhibit(true);
  {
    propsheet::CalculationPage page(*doc, {a, b});
    ASSERT_TRUE(page.init());
    EXPECT_EQ(page.disabled, 2);
    page.apply();
    EXPECT_EQ(a->get_inhibit(), 0);
    EXPECT_EQ(b->get_inhibit(), 1);
  }
  propsheet::CalculationPage page(*doc, {a, b});
  page.init();
  page.disabled = 1;
  page.apply();
  EXPECT_EQ(a->get_inhibit(), 1);
  EXPECT_EQ(b->get_inhibit(), 1);
}

TEST_F(CalculationPage, OptimisationNeedsADefinitionAndAnEngine) {
  eqRegion* a = add<eqRegion>(100);
  propsheet::CalculationPage page(*doc, {a});
  page.init();
  EXPECT_FALSE(page.optimisation_available);
}

TEST_F(CalculationPage, ATargetThatIsNoMathRegionShowsDefaults) {
  eqRegion* a = add<eqRegion>(100);
  a->set_inhibit(true);
  docRegion* text = add<TextRegion>(200);
  propsheet::CalculationPage page(*doc, {a, text});
  EXPECT_FALSE(page.init());
  EXPECT_EQ(page.disabled, 0);
}

class TextPage : public PropertiesTest {};

TEST_F(TextPage, DifferentPageWidthsShowUncheckedAndPushDownFollows) {
  auto* a = add<TextRegion>(100);
  auto* b = add<TextRegion>(200);
  a->page_width_mode = 1;
  a->push_down = 1;
  propsheet::TextPage page(*doc, {a, b});
  ASSERT_TRUE(page.init());
  EXPECT_EQ(page.page_width, 0);
  EXPECT_EQ(page.push_down, 2);
  EXPECT_TRUE(page.push_down_enabled());
  page.click_page_width();
  EXPECT_EQ(page.page_width, 1);
  EXPECT_EQ(page.push_down, 1);
  EXPECT_FALSE(page.push_down_enabled());
  page.click_page_width();
  page.push_down = 2;
  page.click_push_down();
  EXPECT_EQ(page.push_down, 0) << "a mixed push-down becomes unchecked";
}

TEST_F(TextPage, PageWidthRefusedByOneRegionChangesNone) {
  auto* a = add<TextRegion>(100);
  auto* b = add<TextRegion>(200);
  docRegion* left = add(200);
  left->setBox(shpBox(0, 195, 8, 215, 0, 200));
  propsheet::TextPage page(*doc, {a, b});
  page.init();
  page.click_page_width();
  EXPECT_EQ(page.apply(), Msg("IllOverlapMulti"));
  EXPECT_EQ(a->page_width_mode, 0);
  EXPECT_TRUE(undo_names().empty());
}

class ProtectionPage : public PropertiesTest {};

TEST_F(ProtectionPage, TheBoxFollowsTheRegionsAndTheWorksheetLevel) {
  propsheet::ProtectionPage none(*doc, {});
  none.init();
  EXPECT_EQ(none.protect, 1);
  docRegion* a = add(100);
  docRegion* b = add(200);
  a->set_protected(true);
  struct Case {
    int level;
    bool enabled;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    doc->put_protected(c.level);
    propsheet::ProtectionPage page(*doc, {a, b});
    page.init();
    EXPECT_EQ(page.protect, 2);
    EXPECT_EQ(page.enabled(), c.enabled) << c.level;
  }
  propsheet::ProtectionPage page(*doc, {a, b});
  page.init();
  page.apply();
  EXPECT_TRUE(undo_names().empty()) << "mixed: nothing happens";
  page.protect = 0;
  page.apply();
  EXPECT_FALSE(a->is_protected());
  EXPECT_EQ(undo_names().size(), 2u);
}

class IndexPage : public PropertiesTest {};

TEST_F(IndexPage, ShowsTheEntryOnlyWhenTheRegionsAgree) {
  const auto with_entry = [&](int top, const char* entry) {
    docRegion* r = add(top);
    if (entry != nullptr) {
      r->RegionAttribute(new docRegionAttribute(), 0);
      r->RegionAttribute(new docRegionAttribute(RC_INDEX_ENTRY, entry), 1);
    }
    return r;
  };
  docRegion* a = with_entry(100, "A");
  docRegion* a2 = with_entry(140, "A");
  docRegion* b = with_entry(180, "B");
  docRegion* none = with_entry(220, nullptr);
  struct Case {
    std::vector<docRegion*> targets;
    const char* text;
  };
  const Case cases[] = {{{a}, "A"}, {{a, a2}, "A"}, {{a, b}, ""}, {{none, a}, ""}, {{a, none}, "A"}};
  for (const Case& c : cases) {
    propsheet::IndexPage page(*doc, c.targets);
    page.init();
    EXPECT_EQ(page.text, c.text) << c.targets.size();
  }
}

TEST_F(IndexPage, EntriesAreAddedReplacedAndRemoved) {
  docRegion* plain = add(100);
  docRegion* other = add(200);
  propsheet::IndexPage page(*doc, {plain, other});
  page.text = "C";
  page.apply();
  for (docRegion* r : {plain, other}) {
    ASSERT_EQ(r->attribute_count(), 2u);
    EXPECT_EQ(r->RegionAttribute(0)->kind(), RC_NONE);
    EXPECT_EQ(r->RegionAttribute(1)->kind(), RC_INDEX_ENTRY);
    EXPECT_STREQ(r->RegionAttribute(1)->command(), "C");
  }
  page.text.clear();
  page.apply();
  ASSERT_EQ(plain->attribute_count(), 1u);
  EXPECT_EQ(plain->RegionAttribute(0)->kind(), RC_NONE);
}

}  // namespace
