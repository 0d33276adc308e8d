// Pasting a set of regions ("Regions"): the set's reader inserts them relative to the point.
#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/wrapped_storage.h"

namespace {

MarkedRegionsReader& reader() {
  static MarkedRegionsReader current = nullptr;
  return current;
}

}  // namespace

void set_marked_regions_reader(MarkedRegionsReader r) { reader() = r; }
void reset_marked_regions_reader() { reader() = nullptr; }

int paste_regions_format(docDocument& doc, const ClipDataObject& data, int32_t x, int32_t y) {
  const auto medium = data.GetData(clipboard_formats().regions, ClipMediumKind::storage);
  if (medium == nullptr || reader() == nullptr || medium->bytes.empty()) return 0;
  tsWrappedIStorage storage(medium->bytes.data(), medium->bytes.size());
  if (storage.result() != 0) return 0;
  if (doc.current_region() != nullptr) doc.go_into_limbo();
  int inserted = 0;
  try {
    tsArchive ar(&storage, &doc);
    if (!ar.Read_Header()) return 0;
    inserted = reader()(ar, doc, shpPoint(x, y));
  } catch (...) {  // any failure of the bytes: the set's reader inserted nothing
    return 0;
  }
  if (inserted <= 0) return 0;
  if (docRegion* one = doc.one_region_selected(); one != nullptr) {
    doc.invalidate_cursor();
    doc.enter_region(one);
    one->setSelectState(0);
    one->set_region_tag(doc.assign_region_tag());
  }
  return 1;
}
