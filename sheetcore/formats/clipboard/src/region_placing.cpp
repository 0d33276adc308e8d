#include "region_placing.h"

#include "sheetcore/document.h"
#include "sheetcore/region.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/text_region.h"

shpBox box_at_point(docRegion& region, int32_t x, int32_t y) {
  const shpBox own = region.getBox();
  shpBox b = own;
  b.translate({x - own.left(), y - own.top()});
  return b;
}

void add_creation_undo_unit(docDocument& doc, docRegion& region) {
  if (doc.framework() != nullptr) doc.framework()->undo_manager().Add(create_rgn_create_undo_unit(doc, region));
}

docRegion* place_new_region(docDocument& doc, RegionPtr region, shpBox box, bool enter) {
  doc.snap_box_to_grid(box);
  region->setBox(box);
  docRegion* placed = region.release();
  doc.insert_region(placed, 1, true, true);
  if (enter) doc.enter_region(placed);
  placed->invalidate_window_rect(1);
  add_creation_undo_unit(doc, *placed);
  return placed;
}

TextRegionPtr new_text_region(docDocument& doc, shpBox& box) {
  doc.snap_box_to_grid(box);
  TextRegionPtr made(RegionObj<TextRegion>::create());
  if (made == nullptr) return made;
  made->Init(doc.page_model(), doc.guiservice(), &doc.text_state(), &box);
  made->Attach(&doc);
  return made;
}
