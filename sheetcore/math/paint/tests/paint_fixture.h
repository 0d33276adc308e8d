// A recording context with the document's font styles, a region whose switches the tests set,
// and builders of trees whose boxes are set by hand (as the layout would leave them).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/display_format.h"
#include "display/font_faces.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

struct TestRegion : PaintRegion {
  bool special = false;
  bool is_active = false;
  tree* current = nullptr;
  bool tip = false;
  int tips_shown = 0;
  bool preview = false;
  int gx = 1, gy = 1;
  ts_dibitmap* bitmap = nullptr;
  tsry_metafile* metafile = nullptr;
  std::function<void(dspGraphicsContext*, tree*)> hosted;
  int graphs_drawn = 0;
  int alignment = 1;
  const char* message = nullptr;  // the text of every message key when set
  bool item = false, item_picture = false, suppressed = false, slave = false;
  bool graph_item = false;

  bool special_mode() const override { return special; }
  bool active() const override { return is_active; }
  tree* current_node() const override { return current; }
  bool error_tip_in_use() const override { return tip; }
  void show_error_tip() override { ++tips_shown; }
  bool print_preview() const override { return preview; }
  int grid_x() const override { return gx; }
  int grid_y() const override { return gy; }
  ts_dibitmap* sketch_bitmap() const override { return bitmap; }
  tsry_metafile* sketch_metafile() const override { return metafile; }
  void draw_hosted_item(dspGraphicsContext* gc, tree* gui) override {
    if (hosted) hosted(gc, gui);
  }
  void draw_graph(dspGraphicsContext*, tree*) override { ++graphs_drawn; }
  int hosted_item_alignment(const tree*) const override { return alignment; }
  bool hosts_item(const tree*) const override { return item; }
  bool graph_product_has_item(const tree*) const override { return graph_item; }
  bool item_draws_as_picture(const tree*) const override { return item_picture; }
  bool drawing_suppressed() const override { return suppressed; }
  bool slave_region() const override { return slave; }
  const char* message_text(const char* key) override { return message ? message : PaintRegion::message_text(key); }
};

// A node of the kind with its box (left, top, right, bottom, align x, align y) and operands.
inline tree* boxed(uint32_t word, shpBox box, tree* left = nullptr, tree* right = nullptr) {
  tree* n = buynode(word);
  n->box = box;
  n->hangLeft(left);
  n->hangRight(right);
  return n;
}

inline tree* op_tree(uint32_t word, tree* left, tree* right) { return boxed(word, shpBox(), left, right); }

inline tree* boxed_name(const char* text, shpBox box) {
  tree* n = buyname(text);
  n->box = box;
  return n;
}

// A box one character high (16: ascent 13, descent 3) from x to x + w on the baseline y.
inline shpBox line_box(int32_t x, int32_t w, int32_t y = 20) { return shpBox(x, y - 13, x + w, y + 3, x + w / 2, y); }

class PaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Arial", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}}}));
    styles.init_ts_fonts();
    format.font_mapper = &styles;
    gc.set_display_format(&format, false);
    gc.dSetCurrentFont(FONT_VARIABLES);
    gc.dspSetTextAlign(TA_BASELINE);
    gc.clear();
    before = gc.state();
  }
  void TearDown() override {
    EXPECT_EQ(gc.state(), before) << "the painter left the context changed";
    EXPECT_EQ(format.script_level, 0);
    EXPECT_EQ(gc.live_fonts(), 0);
    EXPECT_EQ(gc.live_pens(), 0);
    EXPECT_EQ(gc.live_brushes(), 0);
    for (tree* t : trees) selltree(t);
    reset_font_tables();
    reset_default_font_mapper();
    paint::reset_paint_state();
  }
  // Keeps a tree for freeing at the end of the test.
  tree* keep(tree* t) {
    trees.push_back(t);
    return t;
  }
  void paint(tree* n) { paint::dispnode(&gc, region, n); }
  std::vector<RecordedOp> texts() const { return gc.of("dspTextOut"); }
  void edit(bool on) { format.cursor_flag = on ? 1 : 0; }

  font_style_list styles;
  DisplayFormat format;
  RecordingContext gc;
  TestRegion region;
  RecordingContext::State before{};
  std::vector<tree*> trees;
};
