#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "display/font_faces.h"
#include "display/text_properties.h"
#include "sheetcore/default_chrprops.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/inside_selection.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_selection.h"
#include "sheetcore/symbolic_status.h"
#include "sheetcore/tessary_doc.h"

namespace {

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    docDocumentView::reset_views();
    reset_drag_state();
    doc.set_grid(10, 10);
    view.on_size({400, 300});
  }
  void TearDown() override {
    docDocumentView::reset_views();
    reset_drag_state();
  }
  docRegion* add(int left, int top, int right, int bottom, int align_y) {
    auto* r = RegionObj<docRegion>::create();
    r->setBox(shpBox(left, top, right, bottom, left, align_y));
    doc.insert_region(r, 1, false, false);
    return r;
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  docDocumentView view{&doc};
};

TEST_F(CommandTest, LineLimits) {
  EXPECT_EQ(view.get_deletelines_max(), 0);  // no regions
  docRegion* first = add(0, 90, 50, 110, 100);
  add(0, 290, 50, 310, 300);
  const struct {
    int32_t cursor_y;
    int delete_max;
  } cases[] = {{150, 15}, {300, 0}, {0, 10}, {400, 0}};
  for (const auto& c : cases) {
    doc.set_cursor({10, c.cursor_y});
    EXPECT_EQ(view.get_deletelines_max(), c.delete_max) << c.cursor_y;
  }
  doc.set_cursor({10, 150});
  EXPECT_EQ(view.get_insertlines_max(), (640024 - doc.getBox().top()) / 10);
  // Inside a region the position is just below its baseline.
  doc.enter_region(first);
  EXPECT_EQ(view.get_deletelines_max(), (300 - 101) / 10);
}

TEST_F(CommandTest, CommandsSendTheirHints) {
  docRegion* r = add(0, 90, 50, 110, 100);
  const struct {
    const char* name;
    void (docDocumentView::*command)();
    bool current;
    std::vector<int> hints;
  } cases[] = {
      {"align across with a current region", &docDocumentView::cmd_align_horizontal, true, {HINT_REDRAW}},
      {"align across", &docDocumentView::cmd_align_horizontal, false, {HINT_REDRAW, HINT_RESULTS}},
      {"align down", &docDocumentView::cmd_align_vertical, false, {HINT_REDRAW, HINT_RESULTS}},
      {"insert line", &docDocumentView::cmd_insert_line, false, {HINT_REDRAW}},
      {"automatic", &docDocumentView::cmd_automatic, false, {HINT_REDRAW}},
  };
  for (const auto& c : cases) {
    if (c.current) doc.enter_region(r);
    else doc.go_into_limbo();
    framework.hints().clear();
    (view.*c.command)();
    std::vector<int> tail(framework.hints().end() - std::min(framework.hints().size(), c.hints.size()),
                          framework.hints().end());
    EXPECT_EQ(tail, c.hints) << c.name;
  }
}

TEST_F(CommandTest, InsertAndDeleteLineMoveWhatLiesBelow) {
  docRegion* above = add(0, 40, 50, 60, 50);
  docRegion* below = add(0, 190, 50, 210, 200);
  doc.set_cursor({10, 100});
  view.cmd_insert_line();
  EXPECT_EQ(below->getBox().top(), 200);
  EXPECT_EQ(above->getBox().top(), 40);
  view.cmd_delete_line();
  EXPECT_EQ(below->getBox().top(), 190);
}

class AllText : public docRegion, public InsideSelection {
 public:
  int region_type() const override { return RK_TEXT; }
  void internal_select(int, shpPoint) override {}
  void tsSELECT_ALL_CMD() override { ++selected_all; }
  int selected_all = 0;
};

TEST_F(CommandTest, SelectAllInATextRegionSelectsItsText) {
  auto* text = RegionObj<AllText>::create();
  text->setBox(shpBox(0, 40, 50, 60, 0, 50));
  doc.insert_region(text, 1, false, false);
  doc.enter_region(text);
  framework.hints().clear();
  view.cmd_select_all();
  EXPECT_EQ(text->selected_all, 1);
  EXPECT_EQ(doc.current_region(), text);
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_REDRAW});
}

TEST_F(CommandTest, SelectAllMarksEveryRegion) {
  docRegion* a = add(0, 40, 50, 60, 50);
  docRegion* b = add(0, 190, 50, 210, 200);
  doc.enter_region(a);
  view.cmd_select_all();
  EXPECT_EQ(doc.current_region(), nullptr);
  EXPECT_EQ(doc.selection().marked_count(), 2);
  EXPECT_EQ(a->getSelectState(), 2);
  EXPECT_EQ(b->getSelectState(), 2);
}

TEST_F(CommandTest, PlacedRegionsSnapToTheGrid) {
  view.set_zoom(50);
  view.set_scroll_offset({100, 0});
  auto* r = RegionObj<docRegion>::create();
  r->setBox(shpBox(0, 0, 40, 20, 20, 15));
  view.place_region_at(r, {53, 47});  // (106, 94) in the document, then (200, 90) scrolled
  EXPECT_EQ(r->getBox().UL(), shpPoint(210, 90));
  EXPECT_EQ(r->getBox().alignPt(), shpPoint(230, 105));
  EXPECT_EQ(doc.first_region(), r);
}

TEST_F(CommandTest, PicturesInsertedAtAPoint) {
  const struct {
    shpPoint at;
    shpBox box;
  } cases[] = {
      {{100, 200}, shpBox(100, 200, 196, 248, 148, 200)},  // alignment point mid-top
      {{-40, 400}, shpBox(0, 400, 96, 448, 48, 400)},      // shifted off the negative side
  };
  for (const auto& c : cases) {
    doc.unmark_all_regions();
    doc.set_marked_run(nullptr, nullptr);
    auto picture = ts_metafile::metafile_for_rect(shpRect(0, 0, 96, 48));
    picture->set_width(2540);  // one inch, two thirds of it high, in hundredths of millimetres
    picture->set_height(1270);
    framework.undo_manager().Add("before");
    docRegion* r = view.insert_metafile_at(std::move(picture), c.at);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getBox(), c.box) << c.at.x;
    EXPECT_EQ(r->getSelectState(), 2);
    EXPECT_EQ(doc.first_marked(), r);
    EXPECT_EQ(framework.undo_manager().units().back().name, "CRgnCreateUndoUnit");
    EXPECT_TRUE(doc.is_changed());
  }
  EXPECT_EQ(view.insert_metafile_at(nullptr, {0, 0}), nullptr);

  // A bitmap: the free cursor goes to its left edge on its alignment line.
  auto bitmap = std::make_unique<ts_dibitmap>();
  ASSERT_TRUE(bitmap->create24(40, 30));
  docRegion* b = view.insert_bitmap_at(std::move(bitmap), {200, 600});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->region_type(), RK_BITMAP);
  EXPECT_EQ(b->getBox().UL(), shpPoint(200, 600));
  EXPECT_EQ(doc.last_marked(), b);
  EXPECT_EQ(doc.cursor_delta(), shpPoint(200, b->getBox().alignPtY()));
  EXPECT_EQ(view.insert_bitmap_at(std::make_unique<ts_dibitmap>(), {0, 0}), nullptr);  // empty
}

TEST(SymbolicStatus, FilledOnceWhenAViewIsBuilt) {
  reset_symbolic_status_table();
  EXPECT_EQ(symbolic_status_text(537), nullptr);
  docDocument doc(false);
  docDocumentView view(&doc);
  ASSERT_NE(symbolic_status_text(537), nullptr);
  EXPECT_FALSE(symbolic_status_text(537)->empty());
  EXPECT_NE(symbolic_status_text(618), nullptr);
  EXPECT_EQ(symbolic_status_text(539), nullptr);
}

TEST(ChrPropDefaults, FromTheDefaultTextStyle) {
  set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}, {"Times New Roman", 0, {}}}));
  docDocument doc(false);
  font_style& style = doc.font_styles()[2];
  std::snprintf(style.face, sizeof style.face, "%s", "Times New Roman");
  style.points = 11;
  style.italic = 1;
  style.underline = 0;
  style.color_id = -1;
  ChrPropDefault defaults = default_chrprops(&doc);
  EXPECT_EQ(defaults.get_fmly(), 2);
  EXPECT_EQ(defaults.get_size(), 11);
  EXPECT_EQ(defaults.get_ital(), 1);
  EXPECT_EQ(defaults.get_undr(), 0);
  EXPECT_EQ(defaults.get_colr(), 1);  // the system's equation colour, black
  style.color_id = 5;
  EXPECT_EQ(default_chrprops(&doc).get_colr(), 5);
  EXPECT_EQ(default_chrprops(nullptr).get_fmly(), 0);
  reset_font_tables();
}

}  // namespace
