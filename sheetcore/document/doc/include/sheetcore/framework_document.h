// The framework side of the document that owns a worksheet: its undo manager, its views and
// what the worksheet asks of them. This headless form records every request so that callers and
// tests can read what a command did. The worksheet document itself (`CTessaryDoc`) derives
// from it.
#pragma once

#include <string>
#include <vector>

#include "sheetcore/geometry.h"

class docRegion;

// The undo manager: units are recorded by name; a parent unit groups the units added while it
// is open and is kept only when closed committed.
class UndoManager {
 public:
  struct Unit {
    std::string name;
    std::vector<std::string> children;
  };
  void Open(const std::string& parent);
  void Close(bool commit);
  void Add(const std::string& unit);
  void UndoTo() { ++undone_; }
  void RedoTo() { ++redone_; }
  const std::vector<Unit>& units() const { return units_; }
  bool open() const { return !open_.empty(); }
  // A disabled manager is blocked: it takes no units until enabled again.
  void Enable(bool on) { enabled_ = on; }
  bool blocked() const { return !enabled_; }

 private:
  std::vector<Unit> units_;
  std::vector<Unit> open_;
  int undone_ = 0;
  int redone_ = 0;
  bool enabled_ = true;
};

class FrameworkDocument {
 public:
  virtual ~FrameworkDocument() = default;
  UndoManager& undo_manager() { return undo_; }
  void UpdateAllViews(int hint) { hints_.push_back(hint); }
  // Invalidates a window area (already in window coordinates).
  void invalidate_window(const shpRect& r, int erase) { invalidated_.push_back({r, erase}); }
  // Whether regions show their errors in the view's tip rather than drawing them, and the
  // regions the tip was shown and hidden for (the headless view keeps no tip).
  bool ErrorTipInUse() const { return error_tip_in_use_; }
  void set_error_tip_in_use(bool on) { error_tip_in_use_ = on; }
  void ShowErrorTip(docRegion* r) { tips_shown_.push_back(r); }
  void HideErrorTip(docRegion* r) { tips_hidden_.push_back(r); }
  const std::vector<docRegion*>& tips_shown() const { return tips_shown_; }
  const std::vector<docRegion*>& tips_hidden() const { return tips_hidden_; }
  // Starts dragging the marked regions from a point (recorded).
  void initiate_drag_drop(shpPoint p) { drags_.push_back(p); }
  const std::vector<shpPoint>& drags() const { return drags_; }
  bool moving_forbidden() const { return forbid_moving_; }
  void forbid_moving(bool on) { forbid_moving_ = on; }
  // The first view's scroll offset: document minus offset gives window coordinates.
  shpPoint view_origin() const { return origin_; }
  void set_view_origin(shpPoint p) { origin_ = p; }
  // The first view's zoom percentage.
  int view_zoom() const { return zoom_; }
  void set_view_zoom(int percent) { zoom_ = percent; }

  struct Invalidation {
    shpRect rect;
    int erase;
  };
  std::vector<int>& hints() { return hints_; }
  std::vector<Invalidation>& invalidated() { return invalidated_; }

 private:
  UndoManager undo_;
  std::vector<int> hints_;
  std::vector<Invalidation> invalidated_;
  bool forbid_moving_ = false;
  std::vector<shpPoint> drags_;
  bool error_tip_in_use_ = false;
  std::vector<docRegion*> tips_shown_;
  std::vector<docRegion*> tips_hidden_;
  shpPoint origin_;
  int zoom_ = 100;
};

#include "sheetcore/tessary_doc.h"
