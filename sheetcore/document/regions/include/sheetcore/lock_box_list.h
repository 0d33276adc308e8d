// The areas of a worksheet: one box per band between a start and an end area marker, by
// handle, with its lock state. The list answers the geometric questions of editing, marking
// and dragging, and locks and unlocks areas with their passwords (kept in stored form).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheetcore/geometry.h"

class Lock;
class CollapseBar;

struct LockBox {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t align_y = 0;
  Lock* start = nullptr;
  Lock* end = nullptr;
  CollapseBar* bar = nullptr;
  int collapsed = 0;
  int handle = 0;
  int locked = 0;
  int second = 0;
  int protected_area = 0;
  std::string password;    // stored form
  std::string time_stamp;  // when the area was locked
};

class LockBoxList {
 public:
  // Issues the next handle (1, 2, ...) for a new area with those corners; answers it.
  int add_area(const shpPoint& top_left, const shpPoint& bottom_right);
  LockBox* find_by_handle(int handle);
  const LockBox* find_by_handle(int handle) const;
  // The first area (list order) with top <= y <= bottom.
  const LockBox* find_at_y(int32_t y) const;
  const LockBox* find_for_point(const shpPoint& p) const { return find_at_y(p.y); }
  // The handle of the area a marker or bar belongs to; 0 for none.
  int handle_of(const void* marker_or_bar) const;
  // Stores the start (what non-zero) or end marker; once both are known they become partners.
  LockBox* set_markers(int handle, int what, Lock* marker);
  LockBox* set_collapse_bar(int handle, CollapseBar* bar);
  // A start marker's top-left corner is its area's top-left, an end marker's bottom-right
  // corner its area's bottom-right; nothing for a marker of no area.
  void update_from_marker(const Lock* marker);
  // what 1: the top-left corner, otherwise the bottom-right one. 0 without such an area.
  int set_corner(int handle, int32_t x, int32_t y, int what);
  // With flag 0 (or an unlocked area) the locked state, else the second flag; 0 without area.
  int state_of(int handle, int flag) const;
  int locked_at(const shpPoint& p, int flag = 0) const;
  // 1 in an unlocked area, 2 in a locked one, 3 outside every area.
  int area_state_at(int32_t x, int32_t y) const;
  // The least top >= y (greatest bottom <= y) among all areas or the locked ones; 0 for none.
  int32_t next_top_below(int32_t y, int all) const;
  int32_t prev_bottom_above(int32_t y, int all) const;
  // 1 when a box overlaps vertically (edges included) a locked area moved up by `offset`.
  int overlaps_locked(const std::vector<shpBox>& boxes, const shpPoint& offset) const;
  // Every area whose top is below y moves down by dy.
  void shift_below(int32_t dy, int32_t y);
  void remove_for_region(int handle);
  // The stored password, empty without such an area.
  std::string get_password(int handle) const;
  // A non-empty text stamps the area and each of its markers not stamped yet; an empty text
  // clears every stamp. 0 without such an area or while it is collapsed.
  int set_time_stamp(int handle, const std::string& text);
  int set_password(int handle, const std::string& stored);
  int set_state(int handle, int locked, int second);
  // Locks with a stored password, stamping the area with the local time; answers 1.
  int lock(int handle, const std::string& stored, int second);
  // Whether the plain text unlocked the area.
  int unlock(int handle, const std::string& plain);
  int protected_count() const { return protected_count_; }
  int last_handle() const { return last_handle_; }
  size_t size() const { return boxes_.size(); }
  void clear();

 private:
  std::vector<std::unique_ptr<LockBox>> boxes_;
  int last_handle_ = 0;
  int protected_count_ = 0;
};
