// The framework side of the document that owns a worksheet: its undo history, the record of
// what must be drawn again, and the host its requests go to (the windows of a window layer, else
// the recording host). The worksheet document itself of a window derives from it.
#pragma once

#include <vector>

#include "sheetcore/damage_record.h"
#include "sheetcore/recording_host.h"
#include "sheetcore/undo_manager.h"

class FrameworkDocument {
 public:
  virtual ~FrameworkDocument() = default;

  // The host the document's requests go to: the attached one, else the recording host.
  DocumentHost& host() { return attached_ != nullptr ? *attached_ : static_cast<DocumentHost&>(recorder_); }
  const DocumentHost& host() const {
    return attached_ != nullptr ? *attached_ : static_cast<const DocumentHost&>(recorder_);
  }
  // Attaches a window layer's host (not owned: it must outlive the document or be detached
  // first); null goes back to the recording host.
  void attach_host(DocumentHost* host) { attached_ = host; }
  // The headless host, which records while no other host is attached.
  RecordingDocumentHost& recorder() { return recorder_; }

  // What the views draw again at their next frames. A hint of the document's updates becomes
  // damage (HINT_* of the document: the palette and colours, pages and a page change draw views
  // whole; an interruption marks what they show; a redraw draws what is invalid); the headless
  // record keeps the hint while no window host is attached.
  DamageRecord& damage() { return damage_; }
  void UpdateAllViews(int hint);
  void invalidate_area(const shpRect& r, int erase) { want_frame(damage_.add_area(r, erase)); }
  void answers_laid_out(const std::vector<shpRect>& rects) { want_frame(damage_.add_answers(rects)); }
  // The document's answer cycle has work again (notices, a walk), or a view has damage handed to
  // it: the views take frames.
  void want_frames() { want_frame(damage_.ask_frame()); }

  // The requests, to the host.
  bool ErrorTipInUse() const { return host().error_tip_in_use(); }
  void ShowErrorTip(docRegion* r) { host().show_error_tip(r); }
  void HideErrorTip(docRegion* r) { host().hide_error_tip(r); }
  void initiate_drag_drop(shpPoint p) { host().initiate_drag_drop(p); }
  bool moving_forbidden() const { return host().moving_forbidden(); }
  bool apply_region_attribute(docRegion& r, docRegionAttribute& a) { return host().apply_region_attribute(r, a); }

  // The document's undo history: the same whichever host is attached, or none.
  UndoManager& undo_manager() { return undo_; }
  const UndoManager& undo_manager() const { return undo_; }

  // The recording host's settings and records.
  void set_error_tip_in_use(bool on) { recorder_.set_error_tip_in_use(on); }
  void forbid_moving(bool on) { recorder_.forbid_moving(on); }
  using Invalidation = DamageRecord::Invalidation;
  std::vector<int>& hints() { return recorder_.hints(); }
  // The areas waiting to be drawn again (document coordinates).
  std::vector<Invalidation>& invalidated() { return damage_.areas(); }
  const std::vector<docRegion*>& tips_shown() const { return recorder_.tips_shown(); }
  const std::vector<docRegion*>& tips_hidden() const { return recorder_.tips_hidden(); }
  const std::vector<shpPoint>& drags() const { return recorder_.drags(); }
  const std::vector<RecordingDocumentHost::Applied>& applied() const { return recorder_.applied(); }

 private:
  // Tells the host that a frame is wanted, when `first` (the first damage since a view pulled).
  void want_frame(bool first) {
    if (first) host().frame_wanted();
  }

  UndoManager undo_;
  DamageRecord damage_;
  RecordingDocumentHost recorder_;
  DocumentHost* attached_ = nullptr;
};

