#include "sheetcore/lock_box_list.h"

#include <algorithm>
#include <ctime>

#include "sheetcore/area_password.h"
#include "sheetcore/area_time_stamp.h"
#include "sheetcore/region_kinds.h"

namespace {

void invalidate(Lock* marker) {
  if (marker != nullptr) marker->invalidate_window_rect(1);
}

}  // namespace

int LockBoxList::add_area(const shpPoint& top_left, const shpPoint& bottom_right) {
  auto box = std::make_unique<LockBox>();
  box->left = top_left.x;
  box->top = top_left.y;
  box->right = bottom_right.x;
  box->bottom = bottom_right.y;
  box->handle = ++last_handle_;
  boxes_.push_back(std::move(box));
  return last_handle_;
}

LockBox* LockBoxList::find_by_handle(int handle) {
  for (auto& b : boxes_)
    if (b->handle == handle) return b.get();
  return nullptr;
}

const LockBox* LockBoxList::find_by_handle(int handle) const {
  return const_cast<LockBoxList*>(this)->find_by_handle(handle);
}

const LockBox* LockBoxList::find_at_y(int32_t y) const {
  for (const auto& b : boxes_)
    if (b->top <= y && y <= b->bottom) return b.get();
  return nullptr;
}

int LockBoxList::handle_of(const void* marker_or_bar) const {
  if (marker_or_bar == nullptr) return 0;
  for (const auto& b : boxes_)
    if (b->start == marker_or_bar || b->end == marker_or_bar || b->bar == marker_or_bar) return b->handle;
  return 0;
}

LockBox* LockBoxList::set_markers(int handle, int what, Lock* marker) {
  LockBox* b = find_by_handle(handle);
  if (b == nullptr) return nullptr;
  (what != 0 ? b->start : b->end) = marker;
  if (b->start != nullptr && b->end != nullptr) {
    b->start->set_partner(b->end);
    b->end->set_partner(b->start);
  }
  return b;
}

LockBox* LockBoxList::set_collapse_bar(int handle, CollapseBar* bar) {
  LockBox* b = find_by_handle(handle);
  if (b == nullptr) return nullptr;
  b->collapsed = 1;
  b->bar = bar;
  return b;
}

void LockBoxList::update_from_marker(const Lock* marker) {
  const int handle = handle_of(marker);
  if (handle == 0) return;
  const shpBox b = const_cast<Lock*>(marker)->getBox();
  if (marker->is_start())
    set_corner(handle, b.left(), b.top(), 1);
  else
    set_corner(handle, b.right(), b.bottom(), 0);
}

int LockBoxList::set_corner(int handle, int32_t x, int32_t y, int what) {
  LockBox* b = find_by_handle(handle);
  if (b == nullptr) return 0;
  if (what == 1) {
    b->left = x;
    b->top = y;
  } else {
    b->right = x;
    b->bottom = y;
  }
  return 1;
}

int LockBoxList::state_of(int handle, int flag) const {
  const LockBox* b = find_by_handle(handle);
  if (b == nullptr) return 0;
  return flag == 0 || b->locked == 0 ? b->locked : b->second;
}

int LockBoxList::locked_at(const shpPoint& p, int flag) const {
  const LockBox* b = find_at_y(p.y);
  return b == nullptr ? 0 : state_of(b->handle, flag);
}

int LockBoxList::area_state_at(int32_t x, int32_t y) const {
  const LockBox* b = find_for_point({x, y});
  if (b == nullptr) return 3;
  return b->locked != 0 ? 2 : 1;
}

int32_t LockBoxList::next_top_below(int32_t y, int all) const {
  const LockBox* best = nullptr;
  for (const auto& b : boxes_)
    if ((all != 0 || b->locked != 0) && b->top >= y && (best == nullptr || b->top < best->top)) best = b.get();
  return best == nullptr ? 0 : best->top;
}

int32_t LockBoxList::prev_bottom_above(int32_t y, int all) const {
  const LockBox* best = nullptr;
  for (const auto& b : boxes_)
    if ((all != 0 || b->locked != 0) && b->bottom <= y && (best == nullptr || b->bottom > best->bottom))
      best = b.get();
  return best == nullptr ? 0 : best->bottom;
}

int LockBoxList::overlaps_locked(const std::vector<shpBox>& boxes, const shpPoint& offset) const {
  for (const auto& area : boxes_) {
    if (area->locked == 0) continue;
    const int64_t top = int64_t{area->top} - offset.y;
    const int64_t bottom = int64_t{area->bottom} - offset.y;
    for (const shpBox& box : boxes)
      if (box.top() <= bottom && top <= box.bottom()) return 1;
  }
  return 0;
}

void LockBoxList::shift_below(int32_t dy, int32_t y) {
  for (auto& b : boxes_)
    if (b->top > y) {
      b->top += dy;
      b->bottom += dy;
      b->align_y += dy;
    }
}

void LockBoxList::remove_for_region(int handle) {
  // A locked area that leaves the list no longer counts as protected.
  for (const auto& b : boxes_)
    if (b->handle == handle && b->locked != 0 && b->protected_area != 0 && protected_count_ > 0)
      --protected_count_;
  std::erase_if(boxes_, [&](const std::unique_ptr<LockBox>& b) { return b->handle == handle; });
}

std::string LockBoxList::get_password(int handle) const {
  const LockBox* b = find_by_handle(handle);
  return b == nullptr ? std::string() : b->password;
}

int LockBoxList::set_time_stamp(int handle, const std::string& text) {
  LockBox* b = find_by_handle(handle);
  if (b == nullptr || b->collapsed != 0) return 0;
  if (text.empty() || b->time_stamp.empty()) b->time_stamp = text;
  // The markers carry the stamp into every file; one already stamped keeps its time.
  for (Lock* marker : {b->start, b->end})
    if (marker != nullptr && (text.empty() || marker->getTimeStamp().empty())) marker->setTimeStamp(text);
  return 1;
}

int LockBoxList::set_password(int handle, const std::string& stored) {
  LockBox* b = find_by_handle(handle);
  if (b == nullptr || b->collapsed != 0) return 0;
  b->password = stored;
  b->protected_area = stored.empty() ? 0 : 1;
  for (Lock* marker : {b->start, b->end}) {
    if (marker == nullptr) continue;
    marker->set_password(stored);
    marker->set_locked(true);
  }
  return 1;
}

int LockBoxList::set_state(int handle, int locked, int second) {
  LockBox* b = find_by_handle(handle);
  if (b == nullptr) return 0;
  invalidate(b->start);
  invalidate(b->end);
  b->locked = locked;
  b->second = second;
  return 1;
}

int LockBoxList::lock(int handle, const std::string& stored, int second) {
  set_state(handle, 1, second);
  set_time_stamp(handle, area_lock_stamp(std::time(nullptr)));
  set_password(handle, stored);
  if (!stored.empty()) ++protected_count_;
  return 1;
}

int LockBoxList::unlock(int handle, const std::string& plain) {
  LockBox* b = find_by_handle(handle);
  const std::string stored = scramble_area_password(plain);
  if (b == nullptr || stored != get_password(handle)) return 0;
  if (!stored.empty() && protected_count_ > 0) --protected_count_;
  set_state(handle, 0, 0);
  set_password(handle, std::string());
  set_time_stamp(handle, "");
  if (b->collapsed == 0)
    for (Lock* marker : {b->start, b->end})
      if (marker != nullptr) marker->set_locked(false);
  return 1;
}

void LockBoxList::clear() {
  boxes_.clear();
  last_handle_ = 0;
  protected_count_ = 0;
}
