#include <algorithm>
#include <climits>

#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/region_kinds.h"

void docDocument::extend_bounds(docRegion* r) {
  const shpBox b = r->getBox();
  if (bounds_ == shpRect()) {
    bounds_ = shpRect(b.left(), b.top(), b.right(), b.bottom());
    return;
  }
  bounds_.left(std::min(bounds_.left(), b.left()));
  bounds_.top(std::min(bounds_.top(), b.top()));
  bounds_.right(std::max(bounds_.right(), b.right()));
  bounds_.bottom(std::max(bounds_.bottom(), b.bottom()));
}

void docDocument::setFirstKid(docDisplayableObject* p) {
  auto* r = static_cast<docRegion*>(p);
  extend_bounds(r);
  if (r->getSelectState() == 2) {
    if (first_marked_ == nullptr)
      first_marked_ = last_marked_ = r;
    else if (getFirstKid() == first_marked_)
      first_marked_ = r;
  }
  docDisplayableObjectList::setFirstKid(p);
}

void docDocument::setLastKid(docDisplayableObject* p) {
  auto* r = static_cast<docRegion*>(p);
  extend_bounds(r);
  if (r->getSelectState() == 2) {
    if (last_marked_ == nullptr)
      first_marked_ = last_marked_ = r;
    else if (getLastKid() == last_marked_)
      last_marked_ = r;
  }
  docDisplayableObjectList::setLastKid(p);
}

docDisplayableObject* docDocument::unlinkKid(docDisplayableObject* p) {
  auto* r = static_cast<docRegion*>(p);
  if (!isInDOList(p)) return p;
  const bool page_break = r->castToPBreak() != nullptr;
  r->handle_removal();
  if (r == first_marked_) {
    if (r == last_marked_)
      first_marked_ = last_marked_ = nullptr;
    else
      first_marked_ = next_region(r);
  } else if (r == last_marked_) {
    last_marked_ = prev_region(r);
  }
  if (r == current_) current_ = nullptr;
  for (auto it = computing_.begin(); it != computing_.end();)
    it = *it == r ? computing_.erase(it) : it + 1;
  docDisplayableObjectList::unlinkKid(p);
  if (page_break) {
    if (pages_deferred_) {
      pages_stale_ = true;
    } else {
      initialize_vert_boundary_array(false);
      UpdateAllViews(HINT_PAGES);
    }
  }
  return p;
}

void docDocument::insert_region(docRegion* region, int new_tag, bool compute, bool snap) {
  document_changed(1);
  if (snap) region->snap_to_grid();
  region->Attach(this);
  if (new_tag != 0)
    region->set_region_tag(assign_region_tag());
  else
    chk_last_region_tag(region->get_region_tag());

  if (empty()) {
    setFirstKid(region);
    region->handle_insertion();
    if (compute) region->insert_into_compute_list(this);
  } else if (region->slave_region()) {
    docRegion* at = region->get_embedding_region();
    docRegion* last = at;
    docRegion* before = nullptr;
    for (docRegion* r = at != nullptr ? next_region(at) : nullptr; r != nullptr; r = next_region(r)) {
      if (!r->slave_region() || region->key_before(*r)) {
        before = r;
        break;
      }
      last = r;
    }
    if (before != nullptr)
      before->insertBefore(region);
    else if (last != nullptr)
      last->insertAfter(region);
    else
      setLastKid(region);
    region->handle_insertion();
    if (!compute) return;
    region->insert_into_compute_list(this);
    if (new_tag == 0)
      if (region->calculates()) {
        region->set_calc_status(region->calc_status() | 0x8001);
        region->UpdateToComputeEngine(engine_);
      }
    return;
  } else {
    // Regions mostly arrive in reading order: one at or after the last one goes to the end
    // without walking the list.
    docRegion* last = last_region();
    while (last != nullptr && last->slave_region()) last = prev_region(last);
    docNSiter it(this);
    docRegion* before = nullptr;
    const bool at_end = last != nullptr && !region->key_before(*last);
    while (docDisplayableObject* k = at_end ? nullptr : it.next()) {
      auto* r = static_cast<docRegion*>(k);
      if (region->key_before(*r)) {
        before = r;
        break;
      }
    }
    if (before != nullptr) {
      extend_bounds(region);
      if (region->getSelectState() == 2) {
        docRegion* prev = prev_region(before);
        if (prev != nullptr && prev == last_marked_)
          last_marked_ = region;
        else if (before == first_marked_)
          first_marked_ = region;
      }
      before->insertBefore(region);
      region->handle_insertion();
    } else {
      last_region()->insertAfter(region);
      region->handle_insertion();
    }
    if (compute) region->insert_into_compute_list(this);
  }
  if (!region->get_tag_attribute().empty()) tag_map_[region->get_tag_attribute()] = region;
}

docRegion* docDocument::unlink_region(docRegion* region) {
  unlinkKid(region);
  region->setParent(nullptr);
  return region;
}

void docDocument::remove_region(docRegion* region) {
  if (framework_ != nullptr) framework_->HideErrorTip(region);
  selection_.forget(region);
  if (!region->get_tag_attribute().empty()) {
    const auto it = tag_map_.find(region->get_tag_attribute());
    if (it != tag_map_.end() && it->second == region) tag_map_.erase(it);
  }
  region->remove_from_compute_list(this);
  region->delete_shadow_list();
  removeKid(region);
}

void docDocument::delete_regions() {
  try {
    const bool handbook_page = is_handbook() && !empty();
    if (current_ != nullptr) {
      current_->leave();
      current_ = nullptr;
    }
    pages_deferred_ = true;
    pages_stale_ = false;
    // From the front: unlinking a kid walks the list up to it.
    while (docRegion* r = first_region()) {
      if (!r->slave_region()) {
        if (Lock* lock = r->castToLock()) locks_.remove_for_region(locks_.handle_of(lock));
        if (CollapseBar* bar = r->castToCollapseBar()) locks_.remove_for_region(locks_.handle_of(bar));
        // The embedded regions after it go with it.
        while (docRegion* next = next_region(r)) {
          if (!next->slave_region() || next->get_embedding_region() != r) break;
          remove_region(next);
        }
      }
      remove_region(r);  // embedded regions whose embedding region is gone too
    }
    first_marked_ = last_marked_ = nullptr;
    if (selection_.marked_count() != 0 || selection_.kind() != selection_type::NONE) selection_.reset();
    if (handbook_page) NewComputeEngineForHandbook();
  } catch (...) {
  }
  pages_deferred_ = false;
  if (pages_stale_) {
    pages_stale_ = false;
    initialize_vert_boundary_array(false);
    UpdateAllViews(HINT_PAGES);
  }
}

void docDocument::remove_regions(const std::vector<docRegion*>& regions, int lock_guard) {
  for (docRegion* r : regions) {
    if (lock_guard != 0 && locks_.locked_at(r->getBox().alignPt())) {
      r->invalidate_window_rect(1);
      continue;
    }
    r->invalidate_window_rect(1);
    remove_region_recorded(*this, r);
  }
}

int docDocument::move_region(shpPoint delta, docRegion* region, bool reorder) {
  if (delta.x == 0 && delta.y == 0) return 0;
  const shpBox b = region->getBox();
  if (b.left() + delta.x < 0) delta.x = -b.left();
  if (b.top() + delta.y < 0) delta.y = -b.top();
  if (delta.x == 0 && delta.y == 0) return 0;
  if (region->calculates() && reorder) {
    const bool was_current = current_ == region;
    const uint32_t status = region->calc_status();
    docRegion* prev = prev_region(region) ;
    if (region == first_region()) prev = nullptr;
    unlink_region(region);
    shpBox moved = region->getBox();
    moved.translate(delta);
    region->setBox(moved);
    insert_region(region, 1, false, true);
    docRegion* now_prev = region == first_region() ? nullptr : prev_region(region);
    if (now_prev == prev) {
      region->set_calc_status(status);
    } else {
      region->BlowAwayOldAnswer();
      region->remove_from_compute_list(this);
      region->insert_into_compute_list(this);
    }
    if (was_current) current_ = region;
  } else {
    region->translate(delta);
    extend_bounds(region);
  }
  return 1;
}

int docDocument::move_all_regions(int dx) {
  if (empty()) return 1;
  if (dx == 0 || bounds_.left() + dx < 0) return 0;
  bounds_.left_inc(dx);
  bounds_.right_inc(dx);
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) r->translate({dx, 0});
  return 1;
}

void docDocument::get_all_regions(std::vector<docRegion*>& out) {
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) out.push_back(r);
}

bool docDocument::get_regions_bounding_box(shpBox& out) {
  bool any = false;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->slave_region()) continue;
    if (!any)
      out = r->getBox();
    else
      out.bound(shpBox(out), r->getBox());
    any = true;
  }
  return any;
}

shpBox docDocument::getBox() {
  if (empty()) return box_;
  int32_t right = 0;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (!r->slave_region()) right = std::max(right, r->getBox().right());
  return shpBox(0, 0, right, last_region()->getBox().bottom(), 0, 0);
}

bool docDocument::locate(const shpBox& box, std::vector<docRegion*>* out) {
  bool any = false;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (!r->getBox().overlaps(box)) continue;
    if (out == nullptr) return true;
    if (r->slave_region()) continue;
    out->push_back(r);
    any = true;
  }
  return any;
}

void docDocument::get_minmax_layer(int& min, int& max) {
  if (empty()) return;
  min = INT_MAX;
  max = INT_MIN;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    min = std::min(min, r->layer());
    max = std::max(max, r->layer());
  }
}

void docDocument::On_IDM_PUSHTOBACK() {
  if (current_ == nullptr) return;
  int lo = 0, hi = 0;
  get_minmax_layer(lo, hi);
  current_->set_layer(lo - 1);
  current_->OnSendToBack();
  current_->invalidate_window_rect(1);
  UpdateAllViews(HINT_REDRAW);
}

void docDocument::On_IDM_BRINGTOTOP() {
  if (current_ == nullptr) return;
  int lo = 0, hi = 0;
  get_minmax_layer(lo, hi);
  current_->set_layer(hi + 1);
  current_->OnBringToFront();
  current_->invalidate_window_rect(1);
  UpdateAllViews(HINT_REDRAW);
}
