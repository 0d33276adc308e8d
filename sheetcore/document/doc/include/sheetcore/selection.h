// The document's selection record: what kind of selection is in progress, where it started and
// where the pointer is now, and the marked regions with the boxes they had when marked.
#pragma once

#include <cstddef>
#include <list>
#include <set>

#include "sheetcore/geometry.h"

class docDocument;
class docRegion;
class dspGraphicsContext;

// One marked region and its box at the time it was marked.
struct SelectionBox {
  docRegion* region = nullptr;
  shpBox box;
};

class selection_type {
 public:
  // What the selection works on.
  enum Kind : int {
    NONE = 0,       // nothing in progress
    MATH = 1,       // inside the current math region
    TEXT = 2,       // inside the current text region
    INSIDE = 3,     // inside a region of kind 8
    REGIONS = 4,    // a band marking whole regions
    HOOK_BAND = 5,  // a band reported to the installed hook
  };
  using BoxList = std::list<SelectionBox>;

  explicit selection_type(docDocument* doc = nullptr) : document_(doc) {}

  docDocument* document() const { return document_; }
  void set_document(docDocument* doc) { document_ = doc; }
  int kind() const { return kind_; }
  void set_kind(int k) { kind_ = k; }
  shpPoint anchor() const { return anchor_; }
  void set_anchor(shpPoint p) { anchor_ = p; }
  shpPoint current() const { return current_; }
  void set_current(shpPoint p) { current_ = p; }
  // The band between anchor and current, normalized.
  shpRect band() const;
  // Whether a band marking regions is being dragged out (drawn by the document's redraw).
  bool band_shown() const { return kind_ == REGIONS && band_shown_; }
  void show_band(bool on) { band_shown_ = on; }

  // The marked list.
  BoxList& boxes() { return boxes_; }
  const BoxList& boxes() const { return boxes_; }
  void clear_boxes() { boxes_.clear(); }
  void append(docRegion* region, const shpBox& box) { boxes_.push_back({region, box}); }
  BoxList::iterator box_list_insert(BoxList::iterator before, docRegion* region, const shpBox& box) {
    return boxes_.insert(before, {region, box});
  }
  bool contains(const docRegion* region) const;
  // Drops a region that leaves the document from the list.
  void forget(const docRegion* region) {
    boxes_.remove_if([&](const SelectionBox& b) { return b.region == region; });
  }
  int marked_count() const { return static_cast<int>(boxes_.size()); }
  const SelectionBox* first_box() const { return boxes_.empty() ? nullptr : &boxes_.front(); }
  // Moves every stored box (rectangle and alignment point), the anchor and the current point.
  void translate(shpPoint by);

  // Empties the list; kind NONE.
  void reset() {
    boxes_.clear();
    kind_ = NONE;
    band_shown_ = false;
  }
  // Exclusive-or outlines of the listed regions that live in no other region.
  void draw_outlines(dspGraphicsContext* gc) const;
  // The region kinds of the listed regions.
  void collect_region_kinds(std::set<int>& kinds) const;

 private:
  docDocument* document_;
  int kind_ = NONE;
  shpPoint anchor_;
  shpPoint current_;
  BoxList boxes_;
  bool band_shown_ = false;
};
