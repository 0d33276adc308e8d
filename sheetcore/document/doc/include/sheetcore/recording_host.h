// The headless document host: it keeps every request of the document so that tools run
// without windows and tests read what a command did (undo units by name, view hints,
// invalidated areas, error tips, drags).
#pragma once

#include <string>
#include <vector>

#include "sheetcore/document_host.h"

// Undo units recorded by name.
class UndoManager final : public UndoUnits {
 public:
  struct Unit {
    std::string name;
    std::vector<std::string> children;
  };
  void Open(const std::string& parent) override;
  void Close(bool commit) override;
  void Add(const std::string& unit) override;
  void UndoTo() override { ++undone_; }
  void RedoTo() override { ++redone_; }
  bool open() const override { return !open_.empty(); }
  void Enable(bool on) override { enabled_ = on; }
  bool blocked() const override { return !enabled_; }
  void DiscardAll() override {
    units_.clear();
    undone_ = redone_ = 0;
  }
  const std::vector<Unit>& units() const { return units_; }

 private:
  std::vector<Unit> units_;
  std::vector<Unit> open_;
  int undone_ = 0;
  int redone_ = 0;
  bool enabled_ = true;
};

class RecordingDocumentHost final : public DocumentHost {
 public:
  struct Invalidation {
    shpRect rect;
    int erase;
  };

  void update_all_views(int hint) override { hints_.push_back(hint); }
  void invalidate_window(const shpRect& r, int erase) override { invalidated_.push_back({r, erase}); }
  shpPoint view_origin() const override { return origin_; }
  void set_view_origin(shpPoint p) override { origin_ = p; }
  int view_zoom() const override { return zoom_; }
  void set_view_zoom(int percent) override { zoom_ = percent; }
  UndoManager& undo_units() override { return undo_; }
  bool error_tip_in_use() const override { return error_tip_in_use_; }
  void show_error_tip(docRegion* r) override { tips_shown_.push_back(r); }
  void hide_error_tip(docRegion* r) override { tips_hidden_.push_back(r); }
  void initiate_drag_drop(shpPoint p) override { drags_.push_back(p); }
  bool moving_forbidden() const override { return forbid_moving_; }

  // What a headless caller sets in place of a window.
  void set_error_tip_in_use(bool on) { error_tip_in_use_ = on; }
  void forbid_moving(bool on) { forbid_moving_ = on; }

  // The records.
  std::vector<int>& hints() { return hints_; }
  std::vector<Invalidation>& invalidated() { return invalidated_; }
  const std::vector<docRegion*>& tips_shown() const { return tips_shown_; }
  const std::vector<docRegion*>& tips_hidden() const { return tips_hidden_; }
  const std::vector<shpPoint>& drags() const { return drags_; }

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
