// Legacy records of area markers, page breaks and includes: a marker record that was read
// writes and reads back to the same state, and no record reads past its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sheetcore/area_marker_io.h"
#include "sheetcore/area_records.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AreaMarkerRecord first;
  if (read_area_marker_record(text, first) == 4) {
    require(first.password.size() <= 255 && first.time_stamp.size() <= 255);
    const std::string written = write_area_marker_record(first);
    AreaMarkerRecord again;
    require(read_area_marker_record(written, again) == 4);
    require(again.password.empty());
    require(again.what == first.what && (again.locked != 0) == (first.locked != 0));
    require(again.time_stamp == first.time_stamp || first.time_stamp.find_first_not_of(' ') == std::string::npos);
  }
  if (is_page_break_record(text)) require(text.find("x1,1,0,0") != std::string_view::npos);
  // A marker read from the record, then an end marker: a start opens an area that the end
  // closes; an end opens none, and the second end stands alone.
  reset_area_marker_pairing();
  LockBoxList list;
  Lock start, end;
  require(read_area_marker(start, list, text) == 1);
  const bool opened = start.is_start();
  require(area_marker_pending() == opened);
  require(read_area_marker(end, list, "_ 0 0 _") == 1);
  require(list.size() == (opened ? 1u : 2u) && !area_marker_pending());
  require(!opened || (start.partner() == &end && end.partner() == &start));
  require(write_area_marker(end, list).find(' ') != std::string::npos);
  const std::string include = write_include_record(text);
  require(include.size() <= text.size());
  return 0;
}
