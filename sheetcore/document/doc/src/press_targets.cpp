#include "press_targets.h"

#include "sheetcore/document.h"
#include "sheetcore/region_hits.h"

bool press_starts_drag(docDocument& doc, shpPoint p) {
  const int info = get_region_info(doc, p);
  return info == SI_BORDER || (info == SI_MARKED && !doc.selection().boxes().empty());
}

void docDocument::tsONRBUTTONDOWN(dspGraphicsContext* gc, const shpPoint& p) {
  if (press_starts_drag(*this, p)) return;
  mouse_pick_cmd(gc, p.x, p.y, 1);
}
