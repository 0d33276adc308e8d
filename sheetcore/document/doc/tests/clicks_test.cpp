#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"

namespace {

// A region with attributes: records what is applied, selected and double-clicked.
class LinkRegion : public docRegion {
 public:
  int region_type() const override { return kind; }
  docRegionAttribute* first_attribute() override { return has_first ? &first : nullptr; }
  docRegionAttribute* attribute_at(const shpPoint& p) override {
    at_point = p;
    return has_at ? &at : nullptr;
  }
  docRegionAttribute* attribute_at_selection() override { return has_selection ? &selection : nullptr; }
  void apply_region_attribute(docRegionAttribute& a) override { applied.push_back(a.command()); }
  void tsWORDSELECT_CMD(const char* how) override { words.push_back(how); }
  void dblclick(const shpPoint& p) override { double_clicks.push_back(p); }
  int OnCmdMsg(unsigned id, int, void* extra) override {
    commands.push_back(id);
    if (extra != nullptr) command_point = *static_cast<shpPoint*>(extra);
    return id == handles ? 1 : 0;
  }

  int kind = RK_TEXT;
  bool has_first = false, has_at = false, has_selection = false;
  docRegionAttribute first{1, "first"}, at{1, "at"}, selection{1, "selection"};
  shpPoint at_point{-1, -1};
  std::vector<std::string> applied, words;
  std::vector<shpPoint> double_clicks;
  std::vector<unsigned> commands;
  shpPoint command_point{-1, -1};
  unsigned handles = 0;
};

class ClickTest : public DocTest {
 protected:
  void SetUp() override {
    link = region_at<LinkRegion>(40, 40, 200, 80);
    doc->insert_region(link, 1, false, false);
  }
  // A new document holding a new region, for the next case of a table.
  void fresh() {
    doc = std::make_unique<docDocument>(false, &framework);
    SetUp();
  }
  LinkRegion* link;
};

TEST_F(ClickTest, SingleClickNavigationFollowsALinkWithoutMovingTheCursor) {
  struct Case {
    const char* name;
    int navigation, right_button, kind, link_kind;
    bool followed;
  };
  const Case cases[] = {
      {"left click on a link", 1, 0, RK_TEXT, 1, true},
      {"right click", 1, 1, RK_TEXT, 1, false},
      {"navigation off", 0, 0, RK_TEXT, 1, false},
      {"kind 15 is not clicked", 1, 0, RK_TEXT, 15, false},
      {"kind 33 is not clicked", 1, 0, RK_TEXT, 33, false},
  };
  for (const Case& c : cases) {
    fresh();
    doc->enable_single_click_navigation(c.navigation);
    link->kind = c.kind;
    link->has_at = true;
    link->at.set_command(c.link_kind);
    const shpPoint cursor = doc->cursor_delta();
    doc->mouse_pick_cmd(nullptr, 50, 60, c.right_button);
    EXPECT_EQ(link->applied.size(), c.followed ? 1u : 0u) << c.name;
    if (c.followed) {
      EXPECT_EQ(link->at_point, shpPoint(10, 20)) << c.name;  // in the region's coordinates
      EXPECT_EQ(doc->cursor_delta(), cursor) << c.name;
      EXPECT_EQ(doc->current_region(), nullptr) << c.name;
      EXPECT_FALSE(doc->mouse_selection_active()) << c.name;
    } else {
      EXPECT_EQ(doc->current_region(), link) << c.name;
    }
  }
}

TEST_F(ClickTest, SingleClickOnANonTextRegionUsesItsFirstAttribute) {
  doc->enable_single_click_navigation(1);
  link->kind = RK_PLAIN;
  link->has_first = true;
  doc->mouse_pick_cmd(nullptr, 50, 60, 0);
  EXPECT_EQ(link->applied, (std::vector<std::string>{"first"}));
}

TEST_F(ClickTest, DoubleClick) {
  struct Case {
    const char* name;
    int kind;
    bool first, selection;
    int first_kind;
    std::vector<std::string> applied, words;
    size_t double_clicks;
  };
  const Case cases[] = {
      {"text: link at the selection", RK_TEXT, true, true, 1, {"selection"}, {}, 0},
      {"text: first link", RK_TEXT, true, false, 1, {"first"}, {}, 0},
      {"text: no link selects a word", RK_TEXT, false, false, 1, {}, {"1 0"}, 1},
      {"kind 4 like text", 4, false, false, 1, {}, {"1 0"}, 1},
      {"text: attribute not clicked", RK_TEXT, true, false, 15, {}, {"1 0"}, 1},
      {"other region: its first link", RK_PLAIN, true, true, 1, {"first"}, {}, 0},
      {"other region: double click", RK_PLAIN, false, true, 1, {}, {}, 1},
  };
  for (const Case& c : cases) {
    fresh();
    link->kind = c.kind;
    link->has_first = c.first;
    link->has_selection = c.selection;
    link->first.set_command(c.first_kind);
    doc->set_current_region(link);
    doc->dblclick({60, 50});
    EXPECT_EQ(link->applied, c.applied) << c.name;
    EXPECT_EQ(link->words, c.words) << c.name;
    ASSERT_EQ(link->double_clicks.size(), c.double_clicks) << c.name;
    if (c.double_clicks) {
      EXPECT_EQ(link->double_clicks[0], shpPoint(20, 10)) << c.name;
    }
  }
  doc->set_current_region(nullptr);
  doc->dblclick({60, 50});  // no current region: nothing
}

TEST_F(ClickTest, RegionAttributeAtAPoint) {
  docRegion* found = link;
  EXPECT_EQ(doc->get_region_attribute(&found, {500, 500}), nullptr);
  EXPECT_EQ(found, nullptr);
  link->has_at = true;
  EXPECT_EQ(doc->get_region_attribute(&found, {50, 60}), &link->at);
  EXPECT_EQ(found, link);
  EXPECT_EQ(link->at_point, shpPoint(10, 20));
  link->kind = RK_PLAIN;
  link->has_first = true;
  EXPECT_EQ(doc->get_region_attribute(&found, {50, 60}), &link->first);
}

// The current region handles a command first, with the document point it was given at; the
// document's own answers and view updates follow.
TEST_F(ClickTest, CommandsReachTheCurrentRegionFirst) {
  struct Case {
    unsigned id;
    int code;
    unsigned handles;
    int answer;
    std::vector<int> hints;
  };
  const Case cases[] = {
      {4242, 0, 4242, 1, {HINT_REDRAW}},
      {4242, 0, 0, 0, {}},
      {700, 0, 700, 1, {HINT_REDRAW, HINT_RESULTS, HINT_REDRAW}},
      {137, 0, 0, 0, {HINT_REDRAW}},
      {137, -1, 0, 0, {}},
      {334, 0, 0, 1, {HINT_REDRAW}},  // the layer change redraws
  };
  // Wherever the document's first view shows it from: the point is the view's to convert.
  PlacedView view;
  view.at.origin = {0, 100};
  doc->add_view(&view);
  doc->set_current_region(link);
  for (const Case& c : cases) {
    framework.hints().clear();
    link->commands.clear();
    link->handles = c.handles;
    shpPoint at{5, 106};
    EXPECT_EQ(doc->OnCmdMsg(c.id, c.code, &at), c.answer) << c.id;
    EXPECT_EQ(link->commands, (std::vector<unsigned>{c.id})) << c.id;
    EXPECT_EQ(link->command_point, shpPoint(5, 106)) << c.id;
    EXPECT_EQ(framework.hints(), c.hints) << c.id;
  }
  doc->remove_view(&view);
}

TEST_F(DocTest, FlagAccessorsTouchOnlyTheirBitAndChangedStandsApart) {
  struct Case {
    const char* name;
    void (docDocument::*set)(bool);
    bool (docDocument::*get)() const;
  };
  const Case cases[] = {
      {"reading", &docDocument::set_reading, &docDocument::get_reading},
      {"noleave", &docDocument::set_noleave, &docDocument::get_noleave},
      {"optimize", &docDocument::Optimize, &docDocument::Optimize},
      {"assume positive", &docDocument::AssumePositive, &docDocument::AssumePositive},
      {"dithered", &docDocument::SurfacePlotsDithered, &docDocument::SurfacePlotsDithered},
      {"inhibit compile", &docDocument::InhibitComp, &docDocument::InhibitComp},
      {"parsed", &docDocument::Parsed, &docDocument::Parsed},
      {"default palette", &docDocument::DocHasDefPalette, &docDocument::DocHasDefPalette},
      {"generated palette", &docDocument::DocHasGeneratedPalette, &docDocument::DocHasGeneratedPalette},
      {"view mode", &docDocument::view_mode, &docDocument::view_mode},
  };
  EXPECT_TRUE(doc->DocHasDefPalette());  // a new worksheet uses the default palette
  doc->DocHasDefPalette(false);
  for (const Case& c : cases) {
    (doc.get()->*c.set)(true);
    for (const Case& other : cases)
      EXPECT_EQ((doc.get()->*other.get)(), &other == &c) << c.name << " set, " << other.name;
    EXPECT_FALSE(doc->is_changed()) << c.name;
    (doc.get()->*c.set)(false);
  }
  doc->document_changed(1);
  EXPECT_TRUE(doc->is_changed());
  EXPECT_FALSE(doc->AssumePositive());
  EXPECT_TRUE(doc->shadow_regions(false));
  EXPECT_FALSE(doc->shadow_regions_enabled());
}

TEST_F(DocTest, HandbookRegionsAreProtectedUpToTheTagBound) {
  docRegion* handbook = region_at(0, 10, 50, 30);
  docRegion* added = region_at(0, 40, 50, 60);
  doc->insert_region(handbook, 1, false, false);
  doc->insert_region(added, 1, false, false);
  doc->set_handbook_region_tag_ub(handbook->get_region_tag());
  EXPECT_TRUE(doc->protected_region(handbook));
  EXPECT_FALSE(doc->protected_region(added));
  doc->put_protected(2);
  EXPECT_EQ(doc->should_enter_on_selectend(handbook), 0);
  EXPECT_EQ(doc->should_enter_on_selectend(added), 1);
}

}  // namespace
