// The state a collapse bar carries for its area while the area is folded away, and the moves
// of an area's entry between its markers and its bar.
#pragma once

#include <ctime>
#include <string>

class Lock;
class CollapseBar;
class LockBoxList;
class shpPoint;

struct CollapsedAreaState {
  int locked = 0;
  std::string password;  // stored form
  std::string time_stamp;
  std::string name;
  int show_name = 0;
  int show_icon = 1;
  int show_border = 1;
  int show_time_stamp = 0;
};

// A bar locked while collapsed: ctime stamp, locked, stored form of the text. Answers 1.
int lock_collapsed(CollapsedAreaState& bar, const std::string& plain, std::time_t when);
// 1 and the bar unlocked when the text matches its password; otherwise 0 and nothing changes.
int unlock_collapsed(CollapsedAreaState& bar, const std::string& plain);

// Puts the state the bar draws (lock, name, stamp, show options) on the bar region.
void show_state_on(CollapseBar* bar, const CollapsedAreaState& state);

// Collapses the area `handle`: the bar takes its lock state, the markers' entry goes and the
// bar registers its own, locked again with the same stored password. Answers the bar's
// handle, 0 without such an area.
int collapse_area(LockBoxList& list, int handle, CollapseBar* bar, CollapsedAreaState& state,
                  const shpPoint& bar_top_left, const shpPoint& bar_bottom_right);
// Expands a bar's area: its entry goes and the markers get a new one with the bar's lock
// state and stored password. Answers the markers' handle.
int expand_area(LockBoxList& list, int bar_handle, const CollapsedAreaState& state, Lock* start,
                Lock* end, const shpPoint& top_left, const shpPoint& bottom_right);
