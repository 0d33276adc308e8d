// What the layout and drawing walks ask of an equation region, answered from the region's own
// state and its document's grid.
#pragma once

#include "sheetmath/component_ports.h"
#include "sheetmath/layout_host.h"
#include "sheetmath/paint_region.h"

class eqRegion;

class EqLayoutHost : public LayoutHost {
 public:
  explicit EqLayoutHost(eqRegion& region) : region_(region) {}
  int special_mode() const override;
  bool shows_error() const override;
  bool detached() const override;
  bool view_as_table(dspIC* ic) override;
  int grid_x() const override;
  int grid_y() const override;
  void set_bounds(const shpBox& box) override;
  tree* current_node() const override;
  void set_cursor(tree* node, int side) override;
  bool layout_plot(dspIC* ic, tree* plot) override;
  void rebuild_cursor_stream() override;
  // An error's message as its box draws it (translated), so that the box's room fits it.
  std::string message_text(const char* key) override;
  // A GUI node's box is its item's laid-out box; placement hands the placed box back to it.
  int item_alignment(tree* gui) override;
  void layout_item(dspIC* ic, tree* gui) override;
  void place_item(tree* gui) override;

 private:
  eqRegion& region_;
};

class EqPaintRegion : public PaintRegion {
 public:
  explicit EqPaintRegion(eqRegion& region) : region_(region) {}
  bool special_mode() const override;
  bool active() const override;
  tree* current_node() const override;
  int grid_x() const override;
  int grid_y() const override;
  bool slave_region() const override;
  ts_dibitmap* sketch_bitmap() const override;
  void draw_graph(dspGraphicsContext* gc, tree* plot) override;
  void draw_hosted_item(dspGraphicsContext* gc, tree* gui) override;
  int hosted_item_alignment(const tree* gui) const override;

 private:
  eqRegion& region_;
};

// What bringing a component's ports in line asks of the region that shows it.
class EqComponentEdits : public ComponentPortEdits {
 public:
  explicit EqComponentEdits(eqRegion& region) : region_(region) {}
  void remove_error_wrappers() override;
  tree* current_node() override;
  void set_current_node(tree* node) override;

 private:
  eqRegion& region_;
};
