// The headless document host: it keeps every request of the document so that tools run
// without windows and tests read what a command did (view hints, frames asked for, error tips,
// drags). The areas to draw again are the document's damage record.
#pragma once

#include <vector>

#include "sheetcore/document_host.h"

class RecordingDocumentHost final : public DocumentHost {
 public:
  void frame_wanted() override { ++frames_wanted_; }
  // A hint of the document's updates (HINT_* of the document), kept for headless readers.
  void record_hint(int hint) { hints_.push_back(hint); }
  bool error_tip_in_use() const override { return error_tip_in_use_; }
  void show_error_tip(docRegion* r) override { tips_shown_.push_back(r); }
  void hide_error_tip(docRegion* r) override { tips_hidden_.push_back(r); }
  void initiate_drag_drop(shpPoint p) override { drags_.push_back(p); }
  void ensure_visible(const shpBox& box) override { shown_.push_back(box); }
  bool moving_forbidden() const override { return forbid_moving_; }
  bool apply_region_attribute(docRegion& region, docRegionAttribute& attribute) override {
    applied_.push_back({&region, &attribute});
    return true;
  }

  // What a headless caller sets in place of a window.
  void set_error_tip_in_use(bool on) { error_tip_in_use_ = on; }
  void forbid_moving(bool on) { forbid_moving_ = on; }

  // The records.
  std::vector<int>& hints() { return hints_; }
  int frames_wanted() const { return frames_wanted_; }
  const std::vector<docRegion*>& tips_shown() const { return tips_shown_; }
  const std::vector<docRegion*>& tips_hidden() const { return tips_hidden_; }
  const std::vector<shpPoint>& drags() const { return drags_; }
  // The boxes the views were asked to show.
  const std::vector<shpBox>& shown() const { return shown_; }
  // The attributes carried out, with their regions, in order.
  struct Applied {
    docRegion* region;
    docRegionAttribute* attribute;
  };
  const std::vector<Applied>& applied() const { return applied_; }

 private:
  std::vector<int> hints_;
  int frames_wanted_ = 0;
  bool forbid_moving_ = false;
  std::vector<shpPoint> drags_;
  std::vector<shpBox> shown_;
  std::vector<Applied> applied_;
  bool error_tip_in_use_ = false;
  std::vector<docRegion*> tips_shown_;
  std::vector<docRegion*> tips_hidden_;
};
