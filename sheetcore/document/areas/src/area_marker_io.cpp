#include "sheetcore/area_marker_io.h"

#include "sheetcore/area_password.h"
#include "sheetcore/area_records.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

namespace {

bool& pending_end() {
  static bool pending = false;
  return pending;
}

}  // namespace

int read_area_marker(Lock& marker, LockBoxList& list, std::string_view record) {
  AreaMarkerRecord fields;
  fields.what = marker.kind();
  read_area_marker_record(record, fields);
  const shpBox old = marker.getBox();
  const int32_t bottom = old.top() + marker.bar_height() - 1;
  marker.Init(old, fields.what);
  marker.setBox(shpBox(0, old.top(), 8000 + kAreaIconWidth, bottom, old.alignPtX(), bottom));
  int handle = 0;
  if (!pending_end()) {
    handle = list.add_area(marker.getBox().UL(), marker.getBox().UL());
    pending_end() = true;
  } else {
    handle = list.last_handle();
    list.set_corner(handle, marker.getBox().right(), marker.getBox().bottom(), 0);
    pending_end() = false;
  }
  list.set_markers(handle, fields.what, &marker);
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
  if (const LockBox* area = list.find_by_handle(list.handle_of(&marker))) fields.time_stamp = area->time_stamp;
  return write_area_marker_record(fields);
}

bool area_marker_pending() { return pending_end(); }

void reset_area_marker_pairing() { pending_end() = false; }
