#include "sheetcore/area_marker_io.h"

#include <vector>

#include "sheetcore/area_password.h"
#include "sheetcore/area_records.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

namespace {

// The areas whose start marker was read and whose end marker is awaited, innermost last.
std::vector<int>& open_areas() {
  static std::vector<int> open;
  return open;
}

}  // namespace

int read_area_marker(Lock& marker, LockBoxList& list, std::string_view record) {
  AreaMarkerRecord fields;
  fields.what = marker.kind();
  read_area_marker_record(record, fields);
  // The header put the marker's top at its place; the align point stays there too, so that the
  // regions after it, placed from this align point, count from where the writer counted.
  const shpBox old = marker.getBox();
  const int32_t bottom = old.top() + marker.bar_height() - 1;
  marker.Init(old, fields.what);
  marker.setBox(shpBox(0, old.top(), 8000 + kAreaIconWidth, bottom, old.alignPtX(), old.top()));
  // Markers pair as brackets: an end marker closes the innermost open area. An end marker
  // with none open keeps an area of its own, which nothing closes.
  const bool start = marker.is_start();
  int handle = 0;
  if (start || open_areas().empty()) {
    handle = list.add_area(marker.getBox().UL(), marker.getBox().UL());
    if (start) open_areas().push_back(handle);
  } else {
    handle = open_areas().back();
    open_areas().pop_back();
    list.set_corner(handle, marker.getBox().right(), marker.getBox().bottom(), 0);
  }
  list.set_markers(handle, start ? 1 : 0, &marker);
  if (fields.locked != 0) {
    // Both markers of a locked area carry the lock: the area is locked once.
    if (list.state_of(handle, 0) == 0)
      list.lock(handle, scramble_area_password(fields.password), 0);
    else
      list.set_password(handle, list.get_password(handle));
    list.set_time_stamp(handle, "");
    list.set_time_stamp(handle, fields.time_stamp);
  }
  return 1;
}

std::string write_area_marker(const Lock& marker, const LockBoxList& list) {
  AreaMarkerRecord fields;
  fields.what = marker.kind();
  fields.locked = marker.locked() ? 1 : 0;
  fields.time_stamp = marker.getTimeStamp();
  const LockBox* area = list.find_by_handle(list.handle_of(&marker));
  if (fields.time_stamp.empty() && area != nullptr) fields.time_stamp = area->time_stamp;
  return write_area_marker_record(fields);
}

bool area_marker_pending() { return !open_areas().empty(); }

void reset_area_marker_pairing() { open_areas().clear(); }
