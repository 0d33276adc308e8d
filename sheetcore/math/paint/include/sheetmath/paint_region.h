// What painting an equation tree needs of the region that holds it: its editing state, its
// sketch picture, the document's grid and error tip, and the hosted items and graphs that draw
// themselves. The equation region implements it; tests fill it in directly.
#pragma once

class tree;
class dspGraphicsContext;
class ts_dibitmap;
class tsry_metafile;

class PaintRegion {
 public:
  virtual ~PaintRegion() = default;

  // Names are drawn as typed: no literal subscripts.
  virtual bool special_mode() const { return false; }
  // The region holds the document's editing focus.
  virtual bool active() const { return false; }
  virtual tree* current_node() const { return nullptr; }
  // The document shows errors as a tip instead of a box.
  virtual bool error_tip_in_use() const { return false; }
  virtual void show_error_tip() {}
  // The view shows a print preview (by default the process's preview flag).
  virtual bool print_preview() const;
  // The document's grid steps in pixels.
  virtual int grid_x() const { return 1; }
  virtual int grid_y() const { return 1; }
  // The picture the engine computed for the region's sketch: a bitmap or a metafile (both none
  // while there is no picture).
  virtual ts_dibitmap* sketch_bitmap() const { return nullptr; }
  virtual tsry_metafile* sketch_metafile() const { return nullptr; }
  // A GUI node's hosted item and a PLOT node's graph draw themselves; nothing without one.
  virtual void draw_hosted_item(dspGraphicsContext* /*gc*/, tree* /*gui*/) {}
  virtual void draw_graph(dspGraphicsContext* /*gc*/, tree* /*plot*/) {}
  // A graph-product node whose plot data has an item node: the item draws itself.
  virtual bool graph_product_has_item(const tree* /*vexo*/) const { return false; }
  // Where a hosted item stands beside its expression: 3 below, 4 above, 1 beside.
  virtual int hosted_item_alignment(const tree* /*gui*/) const { return 1; }
  // Whether a GUI node hosts an item, and whether that item can be drawn as a picture.
  virtual bool hosts_item(const tree* /*gui*/) const { return false; }
  virtual bool item_draws_as_picture(const tree* /*gui*/) const { return false; }
  // Drawing is suppressed for the whole application.
  virtual bool drawing_suppressed() const { return false; }
  // A slave region (flag 0x004) keeps its cursor on an empty root placeholder.
  virtual bool slave_region() const { return false; }
  // The text of an error message key; by default the message library's text when the
  // preference "DEBUGShowTranslatedNames" is on, else the key.
  virtual const char* message_text(const char* key);
};
