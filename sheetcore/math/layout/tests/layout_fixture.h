// The harness of the layout tests: a fixed-metrics recording context with the math font
// styles (h = 18, w = 8, ascent 14, descent 4, internal leading 3), small tree builders, a
// configurable region, and the check that every routine leaves the context as it found it
// (font style and object, colours, alignment, pen, brush, clipping, script depth, no fonts
// left alive). The painters' tests can share it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/display_format.h"
#include "display/font_faces.h"
#include "display/font_styles.h"
#include "draw_testing/recording_context.h"
#include "sheetmath/layout.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

inline tree* nm(const char* text) { return buyname(text); }

inline tree* node(uint32_t word, tree* l = nullptr, tree* r = nullptr) {
  tree* n = buynode(word);
  n->hangLeft(l);
  n->hangRight(r);
  return n;
}

// Owns a tree for a test.
struct TreeOwner {
  tree* root = nullptr;
  explicit TreeOwner(tree* t) : root(t) {}
  ~TreeOwner() { selltree(root); }
  TreeOwner(const TreeOwner&) = delete;
  TreeOwner& operator=(const TreeOwner&) = delete;
};

// A region with settable answers to the layout's questions.
struct TestHost : LayoutHost {
  int special = 0;
  bool error = false;
  bool tip = false;
  bool inhibit = false;
  int shadow = 0;
  int border = 0;
  bool table = false;
  int gx = 1, gy = 1;
  int alignment = 1;
  shpBox item_box;
  bool item_throws = false;
  int bitmap_w = 0, bitmap_h = 0;
  shpBox bounds;
  std::vector<std::string> looked_up;
  bool detach = false;
  tree* current = nullptr;
  int cursor_side = 0;
  int rebuilt = 0;
  tree* graph_item = nullptr;

  int special_mode() const override { return special; }
  bool shows_error() const override { return error; }
  bool error_tip_in_use() const override { return tip; }
  bool inhibited() const override { return inhibit; }
  int shadow_kind() const override { return shadow; }
  int border_width() const override { return border; }
  bool view_as_table(dspIC*) override { return table; }
  int grid_x() const override { return gx; }
  int grid_y() const override { return gy; }
  void set_bounds(const shpBox& b) override { bounds = b; }
  std::string message_text(const char* key) override {
    looked_up.emplace_back(key);
    return key;
  }
  bool detached() const override { return detach; }
  tree* current_node() const override { return current; }
  void set_cursor(tree* node, int side) override {
    current = node;
    cursor_side = side;
  }
  void rebuild_cursor_stream() override { ++rebuilt; }
  int item_alignment(tree*) override { return alignment; }
  void layout_item(dspIC*, tree* gui) override {
    if (item_throws) throw std::runtime_error("item failed");
    gui->box = item_box;
  }
  tree* graph_product_item(const tree*) override { return graph_item; }
  // The bitmap snaps the format's size to its own.
  bool fit_sketch_bitmap(tree*, int* w, int* h) override {
    if (!bitmap_w) return false;
    *w = bitmap_w;
    *h = bitmap_h;
    return true;
  }
};

class LayoutTest : public ::testing::Test {
 protected:
  static constexpr int H = 18, W = 8;

  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}}, {"Arial", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}}}));
    format.font_mapper = &styles;
    styles.init_ts_fonts();
    gc.set_display_format(&format, false);
    gc.dSetCurrentFont(FONT_VARIABLES);
    gc.clear();
    mark();
  }
  void TearDown() override {
    expect_unchanged();
    reset_indefinite_limit_cells();
    reset_font_tables();
    reset_default_font_mapper();
  }

  // The state a routine must give back.
  void mark() {
    before = gc.state();
    level_before = format.script_level;
  }
  void expect_unchanged() {
    EXPECT_EQ(gc.state(), before) << "the routine left the context changed";
    EXPECT_EQ(format.script_level, level_before) << "the routine left the script depth changed";
    EXPECT_EQ(gc.live_fonts(), 0) << "a font made by the routine is still alive";
  }

  void lay_out(tree* t) { layout_equation(&gc, host, t); }
  // At a script depth (the walk itself starts at depth 0).
  void lay_out_at(tree* t, int depth) {
    format.script_level = depth;
    eqnupk(&gc, host, t);
    format.script_level = 0;
  }

  font_style_list styles;
  DisplayFormat format;
  RecordingContext gc{FixedMetrics{H, 14, 4, 3, W, 0, 0}};
  TestHost host;
  RecordingContext::State before{};
  int level_before = 0;
};
