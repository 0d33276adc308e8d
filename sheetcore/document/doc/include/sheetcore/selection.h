// The document's selection state: its kind and the boxes of its marked regions.
#pragma once

#include <vector>

#include "sheetcore/geometry.h"

class selection_type {
 public:
  enum Kind { NONE = 0, REGIONS = 4, TEXT = 5 };
  void reset() {
    boxes_.clear();
    kind_ = NONE;
    has_rect_ = false;
  }
  int marked_count() const { return static_cast<int>(boxes_.size()); }
  int kind() const { return kind_; }
  void set_kind(int k) { kind_ = k; }
  void add_box(const shpBox& b) { boxes_.push_back(b); }
  // The selection rectangle being dragged out (kind REGIONS).
  void set_rect(const shpRect& r) {
    rect_ = r;
    has_rect_ = true;
  }
  bool has_rect() const { return has_rect_; }
  const shpRect& rect() const { return rect_; }

 private:
  std::vector<shpBox> boxes_;
  int kind_ = NONE;
  shpRect rect_;
  bool has_rect_ = false;
};
