// What a region kind offers to selections made inside it: the start (mode 3), extension
// (mode 4) and end (mode 5) of a selection at a point in its own coordinates, and for
// equations the boxes that show the selected part and the kind of the selected node.
#pragma once

#include "sheetcore/geometry.h"

class InsideSelection {
 public:
  enum Mode : int { START = 3, EXTEND = 4, END = 5 };
  virtual ~InsideSelection() = default;
  virtual void internal_select(int mode, shpPoint local) = 0;
  // The selection box drawn as an inverted highlight, and as an outline.
  virtual bool is_inside_of_invert_sel_box(shpPoint) const { return false; }
  virtual bool is_inside_of_blue_box(shpPoint) const { return false; }
  // A press inside the region that starts no drag.
  virtual void mouse_down(shpPoint) {}
  // The kind of the selected node; 0 without one.
  virtual int selected_node_kind() const { return 0; }
  // Selects the region's whole content (text regions).
  virtual void tsSELECT_ALL_CMD() {}
};

// A region whose content prefers a size (a component's item); stretches keep its proportions.
class PreferredSize {
 public:
  virtual ~PreferredSize() = default;
  virtual shpPoint preferred_size() const = 0;
};
