// What a worksheet document asks of the windows that show it: repainting its views, recording
// undo units, the error tip, starting a drag, and the first view's scroll offset and zoom. A
// window layer implements it for each open document and attaches it to the document's framework
// side (FrameworkDocument::attach_host); without one the document records every request
// (RecordingDocumentHost). No window-system types: any toolkit can implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hresult.h"
#include "sheetcore/geometry.h"

class docRegion;
class ParentUndoUnit;
class UndoUnit;

// The undo units of one document. A parent unit groups the units added while it is open; it is
// kept only when closed committed. A disabled recorder takes no units until enabled again.
// The by-name calls only list what was recorded; the unit calls record units that undo and
// redo (a host that keeps names lists their names).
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

  virtual HRESULT Add(std::shared_ptr<UndoUnit> unit);
  virtual HRESULT Open(std::shared_ptr<ParentUndoUnit> parent);
  // Closes `parent`, the innermost open one; with commit it is recorded.
  virtual HRESULT Close(const ParentUndoUnit* parent, bool commit);
  // S_OK with UAS_BLOCKED while disabled, S_OK with the open parent's state while one is
  // open, else S_FALSE (state untouched).
  virtual HRESULT GetOpenParentState(uint32_t& state) const;
  // One step back or forward, or down to and including `unit`.
  virtual HRESULT UndoTo(const UndoUnit* unit);
  virtual HRESULT RedoTo(const UndoUnit* unit);
  // The descriptions of the next undo and redo steps: false when there is none.
  virtual bool last_undo_description(std::string& out) const;
  virtual bool last_redo_description(std::string& out) const;
};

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

  // ---- undo
  virtual UndoUnits& undo_units() = 0;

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
};
