#include "clipboard/new_regions.h"

#include "region_placing.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"

eqRegion* insert_empty_equation(docDocument& doc, shpPoint at) {
  auto* eq = RegionObj<eqRegion>::create();
  if (eq == nullptr) return nullptr;
  eq->Attach(&doc);
  eq->setBox(shpBox(at.x, at.y, at.x, at.y, at.x, at.y));
  doc.insert_region(eq, 1, true, true);
  doc.enter_region(eq);
  return eq;
}

void record_region_creation(docDocument& doc, docRegion& region) { add_creation_undo_unit(doc, region); }
