#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "draw_testing/recording_context.h"

namespace {

// A region that draws its name; counts its layouts.
class Named : public docRegion {
 public:
  void show(dspGraphicsContext* gc) override { gc->dspTextOut(0, 10, name.c_str()); }
  void pack(dspIC*) override { ++packs; }
  bool print_selected() const override { return for_printing; }
  std::string name;
  int packs = 0;
  bool for_printing = false;
};

// A recording context that also keeps the colour of every pen made.
class PenColours : public RecordingContext {
 public:
  tsPen* create_pen(int32_t style, int32_t width, const tsryRGBcolor& color) override {
    colours.push_back(color);
    return RecordingContext::create_pen(style, width, color);
  }
  using RecordingContext::dspSetWindowOrg;
  shpPoint dspSetWindowOrg(int32_t x, int32_t y) override {
    origins.push_back({x, y});
    return RecordingContext::dspSetWindowOrg(x, y);
  }
  std::vector<tsryRGBcolor> colours;
  std::vector<shpPoint> origins;
};

class DocumentDrawing : public DocTest {
 protected:
  Named* add(const char* name, int left, int top, int right, int bottom, int layer = 0) {
    Named* r = region_at<Named>(left, top, right, bottom);
    r->name = name;
    r->set_layer(layer);
    doc->insert_region(r, 1, false, false);
    return r;
  }
  // The names drawn, in drawing order.
  static std::vector<std::string> drawn(const RecordingContext& gc) {
    std::vector<std::string> out;
    for (const RecordedOp& op : gc.of("dspTextOut")) out.push_back(op.text);
    return out;
  }
  // Lines as (x1, y1, x2, y2): each move followed by a line.
  static std::vector<std::vector<int32_t>> lines(const RecordingContext& gc) {
    std::vector<std::vector<int32_t>> out;
    for (size_t i = 0; i + 1 < gc.ops.size(); ++i)
      if (gc.ops[i].op == "dspMoveTo" && gc.ops[i + 1].op == "dspLineTo")
        out.push_back({gc.ops[i].args[0], gc.ops[i].args[1], gc.ops[i + 1].args[0], gc.ops[i + 1].args[1]});
    return out;
  }
  static long filled_area(const RecordingContext& gc) {
    long area = 0;
    for (const RecordedOp& op : gc.of("dspRectangle"))
      area += static_cast<long>(op.args[2] - op.args[0]) * (op.args[3] - op.args[1]);
    return area;
  }
  PenColours gc;
};

TEST_F(DocumentDrawing, RegionsMeetingTheRectangleAreDrawnLowestLayerFirst) {
  add("top", 0, 0, 50, 50, 3);
  add("bottom", 20, 20, 60, 60, -1);
  add("edge", 100, 0, 140, 40);   // touches the rectangle's right edge only
  add("outside", 141, 0, 180, 40);
  Named* master = add("master", 0, 200, 40, 240);
  Named* slave = region_at<Named>(10, 210, 30, 230);
  slave->name = "slave";
  slave->set_embedding_region(master);
  doc->insert_region(slave, 1, false, false);

  doc->redraw(&gc, shpRect(0, 0, 100, 300), nullptr, false, false, nullptr, false);
  EXPECT_EQ(drawn(gc), (std::vector<std::string>{"bottom", "edge", "master", "top"}));
  EXPECT_EQ(slave->packs, 0);  // its master draws it
  // Each region draws relative to its own top-left corner, and the origin is put back.
  EXPECT_EQ(gc.dspGetWindowOrg(), shpPoint(0, 0));
  const RecordedOp text = gc.of("dspTextOut").front();
  EXPECT_EQ(text.args[0], 0);
}

TEST_F(DocumentDrawing, TheCurrentRegionGetsItsBorderAndIsFoundByItsWindowRectangle) {
  Named* r = add("current", 50, 50, 90, 70);
  doc->set_current_region(r);
  // The window rectangle reaches 5 units beyond the box: a redraw just left of it finds it.
  doc->redraw(&gc, shpRect(0, 0, 46, 100), nullptr, false, false, nullptr, false);
  ASSERT_EQ(drawn(gc), std::vector<std::string>{"current"});
  // Drawn at the box's own origin, the border one unit outside the box.
  EXPECT_EQ(gc.origins, (std::vector<shpPoint>{{-50, -50}, {0, 0}}));
  EXPECT_FALSE(gc.of("dspPolyline").empty());
  EXPECT_EQ(gc.of("dspPolyline")[0].args[0], -1);
  // On the screen the band a press drags the region by is outlined at the window rectangle.
  const auto bars = gc.of("dspRectangle");
  EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [](const auto& op) { return op.args[0] == -5 && op.args[1] == -5; }));
  gc.clear();
  doc->set_current_region(nullptr);
  doc->redraw(&gc, shpRect(0, 0, 46, 100), nullptr, false, false, nullptr, false);
  EXPECT_TRUE(drawn(gc).empty());
}

TEST_F(DocumentDrawing, ScreenGetsFurnitureAndPrinterNone) {
  doc->set_page_model(std::make_unique<tsPageModel>(300, 200));
  Named* a = add("a", 10, 10, 50, 50);
  Named* b = add("b", 10, 300, 50, 340);
  a->for_printing = true;
  doc->divide_into_pages(0);
  doc->initialize_vert_boundary_array(false);
  doc->NotifyRulerActivation(1);
  doc->tab_guides() = {{40, true}, {80, false}};
  a->setSelectState(2);
  doc->set_marked_run(a, a);

  doc->redraw(&gc, shpRect(0, 0, 400, 400), nullptr, true, false, nullptr, false);
  // Selection feedback once, over what was drawn (by exclusive or: twice would take it off), a
  // green tab guide, the page boundary at 200 and the margin at 300 once, over the regions.
  EXPECT_EQ(gc.of("xor_draw_shape").size(), 1u);
  int tab_lines = 0, break_lines = 0, margin_lines = 0;
  for (const std::vector<int32_t>& l : lines(gc)) {
    if (l[0] == 40 && l[2] == 40) ++tab_lines;
    if (l[1] == 200 && l[3] == 200) ++break_lines;
    if (l[0] == 300 && l[2] == 300) ++margin_lines;
  }
  EXPECT_EQ(tab_lines, 1);
  EXPECT_EQ(break_lines, 1);
  EXPECT_EQ(margin_lines, 1);
  // Pens: the boundaries' solid and dotted pens, the tab guide's.
  EXPECT_EQ(gc.colours.size(), 3u);

  PenColours printer;
  printer.printer = true;
  doc->print_page(&printer, shpRect(0, 0, 400, 400), 0, false);
  EXPECT_EQ(drawn(printer), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(printer.of("xor_draw_shape").empty());
  EXPECT_TRUE(lines(printer).empty());
  EXPECT_TRUE(printer.of("dspRectangle").empty());

  printer.clear();
  doc->print_page(&printer, shpRect(0, 0, 400, 400), 0, true);
  EXPECT_EQ(drawn(printer), (std::vector<std::string>{"a"}));
  (void)b;
}

TEST_F(DocumentDrawing, BackgroundIsPaintedOnlyInsideAClipRegion) {
  add("a", 10, 10, 29, 29);
  doc->redraw(&gc, shpRect(0, 0, 100, 100), nullptr, false, false, nullptr, true);
  EXPECT_TRUE(gc.of("dspRectangle").empty());

  gc.clear();
  doc->set_background_color(tsryRGBcolor(200, 210, 220));
  const RectRegion area(shpRect(0, 0, 100, 100));
  const docDocument::ViewClip clip{area, {}};
  doc->redraw(&gc, shpRect(0, 0, 100, 100), nullptr, false, false, &clip, true);
  // The region's area first (under it), then the rest once, in the background colour.
  const std::vector<RecordedOp> fills = gc.of("dspRectangle");
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].args, (std::vector<int32_t>{10, 10, 30, 30, int32_t(tsryRGBcolor(200, 210, 220).packed())}));
  EXPECT_EQ(filled_area(gc), 100 * 100);
  for (const RecordedOp& op : fills)
    EXPECT_TRUE(shpRect(op.args[0], op.args[1], op.args[2], op.args[3]).isIn(shpRect(0, 0, 100, 100)));
  EXPECT_EQ(drawn(gc), std::vector<std::string>{"a"});

  // A region outside the clip region is not drawn; at 200 % the clip covers half as much, and
  // it is the painted view's zoom and origin that count, not the document's first view.
  add("far", 60, 60, 80, 80);
  PlacedView first;
  doc->add_view(&first);
  const struct {
    ViewPlacement view;
    std::vector<std::string> drawn;
  } cases[] = {
      {{{0, 0}, 200}, {"a"}},
      {{{0, 0}, 100}, {"a", "far"}},
      {{{50, 50}, 100}, {"far"}},
      {{{20, 20}, 200}, {"a", "far"}},
      {{{40, 40}, 400}, {"far"}},
  };
  for (const auto& c : cases) {
    gc.clear();
    const docDocument::ViewClip view_clip{area, c.view};
    doc->redraw(&gc, shpRect(0, 0, 100, 100), nullptr, false, false, &view_clip, false);
    EXPECT_EQ(drawn(gc), c.drawn) << c.view.origin.x << " at " << c.view.zoom;
  }
  doc->remove_view(&first);
}

TEST_F(DocumentDrawing, InvalidListLimitsTheRegionsAndIsEmptied) {
  add("a", 0, 0, 40, 40);
  add("b", 0, 100, 40, 140);
  doc->redraw_invalid(&gc, shpRect(0, 0, 200, 200));
  EXPECT_TRUE(drawn(gc).empty());

  gc.clear();
  doc->add_invalid_rect(shpRect(0, 120, 10, 130), 1);
  doc->add_invalid_rect(shpRect(500, 500, 510, 510), 1);  // outside: not filled
  doc->redraw_invalid(&gc, shpRect(0, 0, 200, 200));
  EXPECT_EQ(drawn(gc), std::vector<std::string>{"b"});
  ASSERT_EQ(gc.of("dspRectangle").size(), 1u);
  EXPECT_EQ(gc.of("dspRectangle")[0].args, (std::vector<int32_t>{0, 120, 10, 130, 0xffffff}));
  EXPECT_TRUE(doc->invalid_rects().empty());
}

TEST_F(DocumentDrawing, FreeCursorColourDependsOnTheBackground) {
  const struct {
    tsryRGBcolor background;
    tsryRGBcolor cursor;
  } cases[] = {
      {{255, 255, 255}, {255, 0, 0}},
      {{255, 0, 0}, {0, 0, 255}},
      {{255, 0, 190}, {0, 0, 255}},   // 0.525 * 190 = 99.75 -> 100: 100 squared is 10000
      {{255, 0, 201}, {255, 0, 0}},   // 106 squared is 11236
      {{0, 0, 0}, {255, 0, 0}},
  };
  for (const auto& c : cases) {
    PenColours cursor;
    doc->set_background_color(c.background);
    doc->set_cursor({100, 50});
    doc->draw_limbo_cursor(&cursor);
    ASSERT_EQ(cursor.colours.size(), 1u);
    EXPECT_EQ(cursor.colours[0], c.cursor) << int(c.background.blue());
    EXPECT_EQ(lines(cursor), (std::vector<std::vector<int32_t>>{{96, 50, 105, 50}, {100, 46, 100, 55}}));
    EXPECT_EQ(cursor.live_pens(), 0);
  }
  doc->set_current_region(add("a", 0, 0, 10, 10));
  PenColours none;
  doc->draw_limbo_cursor(&none);
  EXPECT_TRUE(none.ops.empty());
}

TEST_F(DocumentDrawing, OnlyTheRegionOnTopOfTheComputingStackGetsTheIndicator) {
  auto* first = region_at<eqRegion>(0, 0, 40, 20);
  auto* second = region_at<eqRegion>(0, 40, 40, 60);
  for (eqRegion* eq : {first, second}) {
    doc->insert_region(eq, 1, false, false);
    eq->set_computing(true);
  }
  doc->push_computing_region(first);
  doc->push_computing_region(second);
  doc->redraw(&gc, shpRect(0, 0, 100, 100), nullptr, false, false, nullptr, false);
  ASSERT_EQ(gc.of("execution_indicator").size(), 1u);
  EXPECT_EQ(gc.of("execution_indicator")[0].args[1], second->getBox().top());  // as laid out

  gc.clear();
  doc->set_ce_version(9);
  doc->redraw(&gc, shpRect(0, 0, 100, 100), nullptr, false, false, nullptr, false);
  EXPECT_EQ(gc.of("execution_indicator").size(), 2u);
}

TEST_F(DocumentDrawing, ThinSelectionBoxAndBaselineMarkInViewMode) {
  Named* r = region_at<Named>(30, 40, 70, 60, 52);
  doc->insert_region(r, 1, false, false);
  r->setSelectState(2);
  doc->ShowBox(&gc, r);
  EXPECT_EQ(r->packs, 1);
  ASSERT_EQ(gc.of("xor_draw_shape").size(), 1u);
  EXPECT_EQ(gc.of("xor_draw_shape")[0].args, (std::vector<int32_t>{-1, -1, 41, 21, XOR_RECTANGLE}));
  EXPECT_TRUE(gc.of("dspSetPixel").empty());

  gc.clear();
  doc->view_mode(true);
  doc->DrawThinSelectionBox(&gc, r);
  std::vector<std::vector<int32_t>> pixels;
  for (const RecordedOp& op : gc.of("dspSetPixel")) pixels.push_back(op.args);
  EXPECT_EQ(pixels, (std::vector<std::vector<int32_t>>{{0, 12}, {0, 11}, {-1, 11}, {-1, 12}}));

  RecordingContext printer;
  printer.printer = true;
  doc->ShowBox(&printer, r);
  EXPECT_TRUE(printer.of("xor_draw_shape").empty());
}

TEST_F(DocumentDrawing, DragBoxesMoveAndDrawAsXorRectangles) {
  Named* r = add("a", 0, 0, 10, 10);
  doc->drag_boxes() = {{r, {0, 0}, {10, 10}, {0, 8}}};
  doc->move_drag_boxes({5, -3});
  EXPECT_EQ(doc->drag_boxes()[0].align, shpPoint(5, 5));
  doc->draw_drag_boxes(&gc);
  doc->draw_drag_boxes(&gc);
  ASSERT_EQ(gc.of("xor_draw_shape").size(), 2u);
  EXPECT_EQ(gc.of("xor_draw_shape")[1].args, (std::vector<int32_t>{5, -3, 15, 7, XOR_RECTANGLE}));
}

// View > Regions: the worksheet around the regions turns grey (a darker grey when the worksheet
// itself is that grey) and each region stands on the worksheet's own background; the colour the
// worksheet keeps does not change, and a colour chosen meanwhile shows once view mode ends.
TEST_F(DocumentDrawing, ViewModeShowsTheRegionsOnTheirBackgroundWithinGrey) {
  add("a", 10, 10, 29, 29);
  const RectRegion area(shpRect(0, 0, 100, 100));
  const docDocument::ViewClip clip{area, {}};
  struct Case {
    tsryRGBcolor worksheet, grey;
  };
  for (const Case c : {Case{{255, 255, 255}, {192, 192, 192}}, Case{{192, 192, 192}, {128, 128, 128}}}) {
    doc->restore_background_from_view_mode();
    doc->set_background_color(c.worksheet);
    doc->change_background_to_view_mode();
    gc.clear();
    doc->redraw(&gc, shpRect(0, 0, 100, 100), nullptr, false, false, &clip, true);
    const std::vector<RecordedOp> fills = gc.of("dspRectangle");
    ASSERT_FALSE(fills.empty());
    // The region's own box, last painted before its contents, in the worksheet's colour.
    const RecordedOp& region_fill = fills.front().args.back() == int32_t(c.grey.packed()) ? fills[1] : fills[0];
    EXPECT_EQ(region_fill.args.back(), int32_t(c.worksheet.packed()));
    EXPECT_EQ(fills.back().args.back(), int32_t(c.grey.packed()));  // around the region
    EXPECT_EQ(doc->get_background_color(), c.grey);
    EXPECT_EQ(doc->get_local_background_color(), c.worksheet);
  }
  doc->set_background_color(tsryRGBcolor(200, 210, 220));
  EXPECT_EQ(doc->get_local_background_color(), tsryRGBcolor(200, 210, 220));
  // On paper the regions get no box of their own (the grey is the window's only).
  RecordingContext printer;
  printer.printer = true;
  doc->redraw(&printer, shpRect(0, 0, 100, 100), nullptr, false, false, nullptr, false);
  EXPECT_TRUE(printer.of("dspRectangle").empty());
  doc->restore_background_from_view_mode();
  EXPECT_EQ(doc->get_background_color(), tsryRGBcolor(200, 210, 220));
  // Out of view mode everything is the worksheet's colour.
  gc.clear();
  doc->redraw(&gc, shpRect(0, 0, 100, 100), nullptr, false, false, &clip, true);
  for (const RecordedOp& op : gc.of("dspRectangle"))
    EXPECT_EQ(op.args.back(), int32_t(tsryRGBcolor(200, 210, 220).packed()));
}

}  // namespace
