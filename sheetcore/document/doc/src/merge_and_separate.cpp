// Merging a set of regions into the worksheet, pushing overlapping regions apart and pasting
// one region at a point.
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_kinds.h"

namespace {

// A lock marker spans one bar height from its top (start) or up to its bottom (end), from x 0.
void normalise_marker(Lock* lock) {
  shpBox b = lock->getBox();
  if (lock->is_start()) {
    b.bottom(b.top() + lock->bar_height() - 1);
    b.alignPtY(b.bottom());
  } else {
    b.top(b.bottom() - lock->bar_height() + 1);
  }
  b.translate({-b.left(), 0});
  lock->setBox(b);
}

}  // namespace

void docDocument::pair_area(Lock* start, Lock* end) {
  start->set_partner(end);
  end->set_partner(start);
  start->resync();
  end->resync();
  const int area = locks_.add_area(start->getBox().UL(), end->getBox().LR());
  locks_.set_markers(area, 1, start);
  locks_.set_markers(area, 0, end);
  if (!start->locked()) return;
  // The stamp the markers were saved with stays, not the time of this merge.
  const std::string stamp = !start->getTimeStamp().empty() ? start->getTimeStamp() : end->getTimeStamp();
  locks_.lock(area, start->password(), 0);
  locks_.set_time_stamp(area, "");
  locks_.set_time_stamp(area, stamp);
}

void docDocument::MergeRegions(std::vector<docRegion*>& regions, int new_tag) {
  int failed = 0;
  // Markers pair as brackets: an end marker closes the innermost start still open. An end
  // with no open start, and a start never closed, stay alone.
  std::vector<Lock*> open_starts;
  for (docRegion* r : regions) {
    bool inserted = false;
    try {
      Lock* lock = r->castToLock();
      if (lock != nullptr) normalise_marker(lock);
      // A calculating region joins the engine's list once its old answer is gone, so that
      // its request is sent once.
      const bool calculates = r->calculates();
      insert_region(r, new_tag, !calculates, true);
      inserted = true;
      if (calculates) {
        r->set_calc_status(r->calc_status() | 0x8001);
        r->BlowAwayOldAnswer();
        r->insert_into_compute_list(this);
        r->UpdateToComputeEngine(engine_);
        r->pack(nullptr);
        r->invalidate_window_rect(0);
      } else {
        r->pack(nullptr);
        r->invalidate_window_rect(1);
      }
      if (lock != nullptr) {
        if (lock->is_start()) {
          open_starts.push_back(lock);
        } else if (!open_starts.empty()) {
          pair_area(open_starts.back(), lock);
          open_starts.pop_back();
        }
      }
    } catch (...) {
      ++failed;
      if (inserted && isInDOList(r))
        remove_region(r);
      else
        docDisplayableObject::destroy(r);
    }
  }
  regions.clear();
  if (failed > 0) {
    char text[128];
    std::snprintf(text, sizeof text, "%d region%s could not be inserted.", failed, failed == 1 ? "" : "s");
    show_warning(text);
  }
}

void docDocument::separate_regions(dspGraphicsContext*) {
  std::vector<docRegion*> order;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (!r->slave_region()) order.push_back(r);
  // Each region pushes the ones after it that it overlaps down, with everything after them.
  // The pushes work on copies of the boxes; each region then moves once.
  std::vector<shpBox> boxes;
  boxes.reserve(order.size());
  for (docRegion* r : order) boxes.push_back(r->getBox());
  for (size_t i = 0; i < boxes.size(); ++i) {
    const shpBox pb = boxes[i];
    int shift = 0;
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      shpBox& rb = boxes[j];
      if (shift != 0) rb.translate({0, shift});
      if (rb.top() <= pb.bottom() && rb.overlaps(pb)) {
        int overlap = pb.bottom() - rb.top();
        round_up_to_grid_y(overlap);
        if (overlap > 0) {
          rb.translate({0, overlap});
          shift += overlap;
        }
      }
    }
  }
  std::vector<std::pair<docRegion*, shpBox>> former;
  for (size_t k = 0; k < order.size(); ++k) {
    docRegion* r = order[k];
    const shpBox was = r->getBox();
    if (boxes[k].top() == was.top()) continue;
    former.emplace_back(r, was);
    r->invalidate_window_rect(1);
    r->setBox(boxes[k]);
    extend_bounds(r);
    r->invalidate_window_rect(1);
  }
  if (former.empty() || framework_ == nullptr) return;
  UndoUnits& undo = framework_->undo_manager();
  undo.Open("separate regions");
  for (const auto& [region, box] : former) undo.Add(create_rgn_move_undo_unit(*this, *region, box));
  undo.Close(true);
}

void docDocument::PasteRegionAt(docRegion* region, shpPoint at) {
  shpBox b = region->getBox();
  b.translate({at.x - b.left(), at.y - b.top()});
  region->setBox(b);
  insert_region(region, 1, true, true);
  enter_region(region);
  region->invalidate_window_rect(1);
}
