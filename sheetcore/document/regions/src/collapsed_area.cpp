#include "sheetcore/collapsed_area.h"

#include "sheetcore/area_password.h"
#include "sheetcore/area_time_stamp.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

int lock_collapsed(CollapsedAreaState& bar, const std::string& plain, std::time_t when) {
  bar.time_stamp = collapse_bar_stamp(when);
  bar.locked = 1;
  bar.password = scramble_area_password(plain);
  return 1;
}

int unlock_collapsed(CollapsedAreaState& bar, const std::string& plain) {
  if (scramble_area_password(plain) != bar.password) return 0;
  bar.locked = 0;
  bar.password.clear();
  bar.time_stamp.clear();
  return 1;
}

void show_state_on(CollapseBar* bar, const CollapsedAreaState& state) {
  if (bar == nullptr) return;
  bar->set_locked(state.locked != 0);
  bar->set_name(state.name);
  bar->setTimeStamp(state.locked != 0 ? state.time_stamp : std::string());
  bar->setShowName(state.show_name != 0);
  bar->setShowIcon(state.show_icon != 0);
  bar->setShowBorder(state.show_border != 0);
  bar->setShowTimeStamp(state.show_time_stamp != 0);
}

int collapse_area(LockBoxList& list, int handle, CollapseBar* bar, CollapsedAreaState& state,
                  const shpPoint& bar_top_left, const shpPoint& bar_bottom_right) {
  const LockBox* area = list.find_by_handle(handle);
  if (area == nullptr) return 0;
  state.locked = area->locked;
  state.password = area->locked != 0 ? area->password : std::string();
  state.time_stamp = area->locked != 0 ? area->time_stamp : std::string();
  if (area->start != nullptr && state.name.empty()) state.name = area->start->name();
  list.remove_for_region(handle);
  const int own = list.add_area(bar_top_left, bar_bottom_right);
  if (state.locked != 0) {
    list.lock(own, state.password, 0);
    list.set_time_stamp(own, "");
    list.set_time_stamp(own, state.time_stamp);
  }
  list.set_collapse_bar(own, bar);
  show_state_on(bar, state);
  return own;
}

int expand_area(LockBoxList& list, int bar_handle, const CollapsedAreaState& state, Lock* start,
                Lock* end, const shpPoint& top_left, const shpPoint& bottom_right) {
  list.remove_for_region(bar_handle);
  const int handle = list.add_area(top_left, bottom_right);
  list.set_markers(handle, 1, start);
  list.set_markers(handle, 0, end);
  for (Lock* marker : {start, end})
    if (marker != nullptr) {
      marker->set_name(state.name);
      marker->set_locked(state.locked != 0);
      marker->set_password(state.password);
      // The stamp the markers keep is the one their files write; an area unlocked on its bar
      // leaves none behind for a later lock to keep.
      marker->setTimeStamp(state.locked != 0 ? state.time_stamp : std::string());
    }
  if (state.locked != 0) {
    list.lock(handle, state.password, 0);
    list.set_time_stamp(handle, "");
    list.set_time_stamp(handle, state.time_stamp);
  }
  return handle;
}
