// A copied area marker pasted as a new area: both markers made from their records, one below
// the other, with the copied one at the paste point.
#include <charconv>
#include <string>
#include <utility>

#include "clipboard/clipboard_formats.h"
#include "clipboard/lock_region_records.h"
#include "clipboard/paste_primitives.h"
#include "clipboard/record_storage.h"
#include "records/record_io.h"
#include "region_placing.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/area_records.h"
#include "sheetcore/document.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"

namespace {

// A marker's body record; a marker outside a document has no area to ask for its stamp.
std::string lock_region_body(const Lock& marker) {
  if (docDocument* doc = marker.document()) return write_area_marker(marker, doc->locked_areas());
  AreaMarkerRecord fields;
  fields.what = marker.kind();
  fields.locked = marker.locked() ? 1 : 0;
  fields.time_stamp = marker.getTimeStamp();
  return write_area_marker_record(fields);
}

// A body record that names a marker of the expected kind.
bool lock_region_body_is(const std::string& body, int what) {
  AreaMarkerRecord fields;
  fields.what = -1;
  return read_area_marker_record(body, fields) >= 3 && fields.what == what && (fields.locked == 0 || fields.locked == 1);
}

Lock* lock_region_marker(docDocument& doc, int top, int kind) {
  auto* marker = RegionObj<Lock>::create();
  if (marker == nullptr) return nullptr;
  marker->Init(shpBox(0, top, 0, top + Lock::kBarHeight - 1, 0, top), kind);
  marker->Attach(&doc);
  return marker;
}

}  // namespace

std::vector<uint8_t> lock_region_storage(const Lock& copied) {
  RecordFilePtr file = begun_memory_record_file();
  if (file == nullptr) return {};
  const Lock* partner = copied.partner();
  const Lock& start = copied.is_start() || partner == nullptr ? copied : *partner;
  const Lock& end = !copied.is_start() || partner == nullptr ? copied : *partner;
  std::string start_body = lock_region_body(start), end_body = lock_region_body(end);
  // A marker standing for its missing partner gives the partner's kind.
  if (partner == nullptr) {
    AreaMarkerRecord fields;
    (void)read_area_marker_record(copied.is_start() ? start_body : end_body, fields);
    fields.what = copied.is_start() ? 0 : 1;
    (copied.is_start() ? end_body : start_body) = write_area_marker_record(fields);
  }
  for (const std::string& record : {std::to_string(copied.is_start() ? 1 : 0), start_body, end_body})
    if (wrtrec_cstring(file.get(), record) != 0) return {};
  return record_file_to_storage(std::move(file));
}

int paste_lock_region_format(const ClipDataObject& data, docDocument& doc, int32_t /*x*/, int32_t y) {
  const auto medium = data.GetData(clipboard_formats().lock_region, ClipMediumKind::storage);
  if (medium == nullptr) return 0;
  RecordFilePtr file = tsry_file_from_storage(medium->bytes.data(), medium->bytes.size());
  if (file == nullptr) return 0;
  std::string copied_text, start_body, end_body;
  if (readrec_cstring(file.get(), copied_text) != 0 || readrec_cstring(file.get(), start_body) != 0 ||
      readrec_cstring(file.get(), end_body) != 0)
    return 0;
  int copied = -1;
  const auto [end_of_number, ec] = std::from_chars(copied_text.data(), copied_text.data() + copied_text.size(), copied);
  if (ec != std::errc() || end_of_number != copied_text.data() + copied_text.size() || (copied != 0 && copied != 1))
    return 0;
  if (!lock_region_body_is(start_body, 1) || !lock_region_body_is(end_body, 0)) return 0;

  // The copied marker at the point, its partner directly above or below it.
  const int32_t bar = Lock::kBarHeight;
  int32_t start_top = copied == 1 ? y : y - bar;
  if (start_top < 0) start_top = 0;
  const int32_t end_top = start_top + bar;
  const shpBox start_box(0, start_top, 8000, start_top + bar - 1, 0, start_top);
  const shpBox end_box(0, end_top, 8000, end_top + bar - 1, 0, end_top);
  if (doc.locked_areas().overlaps_locked({start_box, end_box}, {0, 0}) != 0) return 0;

  RegionPtr start(lock_region_marker(doc, start_top, 1));
  RegionPtr end(lock_region_marker(doc, end_top, 0));
  if (start == nullptr || end == nullptr) return 0;
  auto* start_marker = static_cast<Lock*>(start.get());
  auto* end_marker = static_cast<Lock*>(end.get());
  // The records pair the markers into a new area of the document's list (a marker with a
  // document always reads).
  reset_area_marker_pairing();
  (void)start_marker->read(start_body.c_str());
  (void)end_marker->read(end_body.c_str());
  reset_area_marker_pairing();
  for (RegionPtr* marker : {&start, &end}) {
    docRegion* placed = marker->release();
    doc.insert_region(placed, 1, false, true);
  }
  for (Lock* marker : {start_marker, end_marker}) {
    marker->resync();
    marker->invalidate_window_rect(1);
    add_creation_undo_unit(doc, *marker);
  }
  return 1;
}
