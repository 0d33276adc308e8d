// What a worksheet document asks of the windows that show it: repainting its views, recording
// undo units, the error tip, starting a drag, and the first view's scroll offset and zoom. A
// window layer implements it for each open document and attaches it to the document's framework
// side (FrameworkDocument::attach_host); without one the document records every request
// (RecordingDocumentHost). No window-system types: any toolkit can implement it.
#pragma once

#include <string>

#include "sheetcore/geometry.h"

class docRegion;

// The undo units of one document. A parent unit groups the units added while it is open; it is
// kept only when closed committed. A disabled recorder takes no units until enabled again.
class UndoUnits {
 public:
  virtual ~UndoUnits() = default;
  virtual void Open(const std::string& parent) = 0;
  virtual void Close(bool commit) = 0;
  virtual void Add(const std::string& unit) = 0;
  virtual void UndoTo() = 0;
  virtual void RedoTo() = 0;
  virtual bool open() const = 0;
  virtual void Enable(bool on) = 0;
  virtual bool blocked() const = 0;
  // Empties the undo and the redo history.
  virtual void DiscardAll() {}
};

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // ---- views
  // Every view of the document updates for a hint (HINT_* of the document).
  virtual void update_all_views(int hint) = 0;
  // Repaints a window area, already in window coordinates; `erase` clears it first.
  virtual void invalidate_window(const shpRect& r, int erase) = 0;
  // The first view's scroll offset: document minus offset gives window coordinates.
  virtual shpPoint view_origin() const = 0;
  virtual void set_view_origin(shpPoint p) = 0;
  // The first view's zoom percentage.
  virtual int view_zoom() const = 0;
  virtual void set_view_zoom(int percent) = 0;

  // ---- undo
  virtual UndoUnits& undo_units() = 0;

  // ---- the error tip: whether regions show their errors in a tip rather than drawing them
  virtual bool error_tip_in_use() const = 0;
  virtual void show_error_tip(docRegion* region) = 0;
  virtual void hide_error_tip(docRegion* region) = 0;

  // ---- drag and drop of the marked regions
  virtual void initiate_drag_drop(shpPoint from) = 0;
  // True while the window forbids moving regions by dragging.
  virtual bool moving_forbidden() const = 0;
};
