// What a worksheet document asks of the windows that show it: repainting its views, the error
// tip, starting a drag, and scrolling or zooming the first view. The undo history is the
// document's own (FrameworkDocument::undo_manager); each view keeps its scroll origin and zoom. A
// window layer implements it for each open document and attaches it to the document's framework
// side (FrameworkDocument::attach_host); without one the document records every request
// (RecordingDocumentHost). No window-system types: any toolkit can implement it.
#pragma once

#include <vector>

#include "sheetcore/geometry.h"

class docRegion;
class docRegionAttribute;

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // ---- views
  // Every view of the document updates for a hint (HINT_* of the document).
  virtual void update_all_views(int hint) = 0;
  // Repaints an area of the worksheet, in document coordinates (each view maps it to its own
  // scroll origin and zoom); `erase` clears it first.
  virtual void invalidate_area(const shpRect& r, int erase) = 0;
  // The first view's scroll offset: document minus offset gives window coordinates.
  virtual shpPoint view_origin() const = 0;
  virtual void set_view_origin(shpPoint p) = 0;
  // The first view's zoom percentage.
  virtual int view_zoom() const = 0;
  virtual void set_view_zoom(int percent) = 0;
  // Scrolls the first view just far enough to show the box (document coordinates).
  virtual void ensure_visible(const shpBox& box) { (void)box; }
  // A walk of the answer cycle fetched answers and laid their regions out again: the rectangles
  // they took before and after, in document coordinates.
  virtual void answers_changed(const std::vector<shpRect>& rects) { (void)rects; }

  // ---- the error tip: whether regions show their errors in a tip rather than drawing them
  virtual bool error_tip_in_use() const = 0;
  virtual void show_error_tip(docRegion* region) = 0;
  virtual void hide_error_tip(docRegion* region) = 0;

  // ---- drag and drop of the marked regions
  virtual void initiate_drag_drop(shpPoint from) = 0;
  // Drags the selected part of the equation `region`, pressed at `local` (its coordinates);
  // true when a drag took place (the press then does nothing more). Without windows: none.
  virtual bool initiate_equation_drag(docRegion& region, shpPoint local) {
    (void)region;
    (void)local;
    return false;
  }
  // True while the window forbids moving regions by dragging.
  virtual bool moving_forbidden() const = 0;

  // ---- region attributes: carries out what the attribute asks (follows a link, browses an
  // e-book, opens a pop-up worksheet, types keys, starts a program); true when something was
  // done. Without windows: nothing.
  virtual bool apply_region_attribute(docRegion& region, docRegionAttribute& attribute) {
    (void)region;
    (void)attribute;
    return false;
  }
};
