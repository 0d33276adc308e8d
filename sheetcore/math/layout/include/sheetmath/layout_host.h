// What the layout of an equation asks of the region that owns the tree. The equation region
// implements it; the defaults describe a plain region (no special mode, no error shown, a grid
// of one pixel, no hosted items or graphs).
#pragma once

#include <cstdint>
#include <string>

#include "sheetcore/geometry.h"

class dspIC;
class tree;

class LayoutHost {
 public:
  virtual ~LayoutHost() = default;

  virtual int special_mode() const { return 0; }
  // The region shows an error (its root holds an error wrapper).
  virtual bool shows_error() const { return false; }
  // Error messages are shown in a tip instead of below the expression.
  virtual bool error_tip_in_use() const { return false; }
  virtual bool inhibited() const { return false; }
  virtual int shadow_kind() const { return 0; }
  virtual int border_width() const { return 0; }
  // The status word's detached bit: answers rebuild their displayed value.
  virtual bool detached() const { return false; }
  // Whether a matrix answer is shown as a scrolling table.
  virtual bool view_as_table(dspIC* /*ic*/) { return false; }
  // The document's layout grid in pixels.
  virtual int grid_x() const { return 1; }
  virtual int grid_y() const { return 1; }
  // The control block's bounds, set by the root's layout.
  virtual void set_bounds(const shpBox& /*box*/) {}
  // The text of an error message key (the key itself when the lookup fails).
  virtual std::string message_text(const char* key) { return key ? key : ""; }
  // The alignment of the item hosted by a GUI node (1 beside, 3 below, 4 above).
  virtual int item_alignment(tree* /*gui*/) { return 1; }
  // A hosted item lays itself out into the GUI node's box.
  virtual void layout_item(dspIC* /*ic*/, tree* /*gui*/) {}
  // The placement pass hands a GUI node's box to its hosted item.
  virtual void place_item(tree* /*gui*/) {}
  // A plot's graph object lays itself out; false when no graph object can be made.
  virtual bool layout_plot(dspIC* /*ic*/, tree* /*plot*/) { return false; }
  // The item node of a graph-product node's plot data; null while the node has none.
  virtual tree* graph_product_item(const tree* /*vexo*/) { return nullptr; }
  // A sketch showing an engine bitmap: the bitmap's display size is changed to the format's
  // size (width, height in, snapped to the grid) and the sketch's format written back with the
  // bitmap's size, which comes out; false when the sketch shows no bitmap.
  virtual bool fit_sketch_bitmap(tree* /*sketch*/, int* /*width*/, int* /*height*/) { return false; }
  // The cursor moves onto a stack whose subtree held it.
  virtual tree* current_node() const { return nullptr; }
  virtual void set_cursor(tree* /*node*/, int /*side*/) {}
  // The cursor stream is rebuilt after the layout replaced a node.
  virtual void rebuild_cursor_stream() {}
};

// Snapping to the layout grid: whether (x, y) lies on it, and y rounded up to it (0 for y <= 0).
bool is_on_grid(const LayoutHost& host, int32_t x, int32_t y);
int32_t round_up_to_grid_y(const LayoutHost& host, int32_t y);
