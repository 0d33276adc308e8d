#include "docfile/marked_regions.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "docfile/document_body.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"

TS_IMPLEMENT_CATALOGUED_NAMED(Serial_MarkedRegions, "MarkedRegions", tsObject, 0, true);

namespace {

std::vector<docRegion*> regions_in_set(docDocument& doc, Serial_MarkedRegions::Mode mode) {
  std::vector<docRegion*> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const bool selected = r->getSelectState() == 2;
    if (selected || (mode == Serial_MarkedRegions::all_regions && !r->slave_region())) out.push_back(r);
  }
  return out;
}

shpBox moved(const shpBox& b, shpPoint d) {
  return shpBox(b.left() + d.x, b.top() + d.y, b.right() + d.x, b.bottom() + d.y, b.alignPtX() + d.x,
                b.alignPtY() + d.y);
}

}  // namespace

void Serial_MarkedRegions::write(tsArchive& ar, uint16_t) const {
  if (document == nullptr) throw tsSerialException(tsSerialException::WRITE_FAILED);
  const std::vector<docRegion*> regions = regions_in_set(*document, mode);
  shpBox box;
  if (regions.size() == 1 && document->current_region() != nullptr)
    box = document->current_region()->getBox();
  else if (mode == marked_only)
    document->get_marked_regions_box(box, 0);
  else
    document->get_regions_bounding_box(box);
  ar << static_cast<const tsObject&>(box);
  ar << static_cast<uint32_t>(regions.size());
  for (docRegion* r : regions) ar << static_cast<const tsObject*>(r);
}

// The undo units are made only for a set that is inserted: a refused set leaves none behind
// to name regions that no longer exist.
void Serial_MarkedRegions::read(tsArchive& ar, uint16_t) {
  inserted = 0;
  shpBox box;
  ar.Open(tsArchive::reading);
  ar.ReadObject(box);
  uint32_t n = 0;
  ar >> n;
  const shpPoint offset = target - box.UL();
  struct Held {
    std::vector<docRegion*> regions;
    ~Held() {
      for (docRegion* r : regions) r->destroy();
    }
  } held;
  std::vector<shpBox> boxes;
  std::unordered_set<const docRegion*> seen;
  for (uint32_t i = 0; i < n; ++i) {
    docRegion* r = read_region_reference(ar, seen);
    held.regions.push_back(r);
    r->setBox(moved(r->getBox(), offset));
    boxes.push_back(r->getBox());
  }
  if (document == nullptr || document->locked_areas().overlaps_locked(boxes, shpPoint(0, 0)) != 0) return;
  std::vector<docRegion*> regions = std::move(held.regions);
  held.regions.clear();
  std::vector<docRegion*> merging = regions;
  document->MergeRegions(merging, 1);
  for (docRegion* r = document->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    if (!seen.contains(r)) continue;
    r->invalidate_window_rect(1);
    if (FrameworkDocument* framework = document->framework())
      framework->undo_manager().Add(create_rgn_create_undo_unit(*document, *r));
    ++inserted;
  }
}
