// What a worksheet document asks of the windows that show it: a frame when something is to be
// drawn again, the error tip, starting a drag, and showing a box. What is to be drawn is the
// document's own damage record (FrameworkDocument::damage), which each view pulls at its frame;
// the undo history is the document's own (FrameworkDocument::undo_manager); each view keeps its
// scroll origin and zoom. A
// window layer implements it for each open document and attaches it to the document's framework
// side (FrameworkDocument::attach_host); without one the document records every request
// (RecordingDocumentHost). No window-system types: any toolkit can implement it.
#pragma once

#include "sheetcore/geometry.h"

class docRegion;
class docRegionAttribute;

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // ---- views
  // Something waits to be drawn, or answers wait to be taken: the views take their frames (each
  // pulls the document's damage). Told once until a view pulls.
  virtual void frame_wanted() = 0;
  // Scrolls the first view just far enough to show the box (document coordinates).
  virtual void ensure_visible(const shpBox& box) { (void)box; }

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
