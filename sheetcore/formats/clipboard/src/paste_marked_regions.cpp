// Pasting a set of regions ("Regions"): the set's reader inserts them relative to the point.
#include <iterator>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_primitives.h"
#include "docfile/marked_regions.h"
#include "sheetcore/archive.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/wrapped_storage.h"

namespace {

MarkedRegionsReader& reader() {
  static MarkedRegionsReader current = &read_marked_regions;
  return current;
}

}  // namespace

int read_marked_regions(tsArchive& ar, docDocument& doc, shpPoint target) {
  Serial_MarkedRegions set(&doc, target, Serial_MarkedRegions::marked_only);
  ar >> set;
  return set.inserted;
}

ClipMedium marked_regions_to_storage(docDocument& doc, bool all) {
  tsWrappedIStorage storage;
  {
    tsArchive ar(&storage, &doc);
    ar.Write_Header(kWriterGenerations[std::size(kWriterGenerations) - 1]);
    const Serial_MarkedRegions set(&doc, {0, 0},
                                   all ? Serial_MarkedRegions::all_regions : Serial_MarkedRegions::marked_only);
    ar << static_cast<const tsObject&>(set);
  }
  return {ClipMediumKind::storage, storage.DetachIStorage()};
}

void set_marked_regions_reader(MarkedRegionsReader r) { reader() = r; }
void reset_marked_regions_reader() { reader() = &read_marked_regions; }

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
