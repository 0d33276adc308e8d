#include "sheetcore/region_hits.h"

#include "sheetcore/document.h"

namespace {

// Selection info by region hit code 10 to 17.
constexpr int kInfoOfRegionHit[] = {SI_LEFT,      SI_RIGHT,  SI_TOP,       SI_CORNER_TL,
                                    SI_CORNER_BL, SI_BOTTOM, SI_CORNER_TR, SI_CORNER};

}  // namespace

int info_for_hit_code(int hit) { return hit >= 10 && hit <= 17 ? kInfoOfRegionHit[hit - 10] : SI_NOTHING; }

bool inside_inclusive(const shpRect& r, shpPoint p) {
  return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
}

shpRect region_window_rect(docRegion* region) {
  const shpBox w = region->getWindowBox();
  return {w.left(), w.top(), w.right(), w.bottom()};
}

int get_region_info(docDocument& doc, shpPoint p, int) {
  docRegion* current = doc.current_region();
  if (current != nullptr) {
    shpRect w = region_window_rect(current);
    if (!inside_inclusive(w, p) || current->slave_region()) return SI_NOTHING;
    if (const int handle = info_for_hit_code(current->HitTest(p)); handle != SI_NOTHING) return handle;
    const shpRect inner(w.left() + 4, w.top() + 4, w.right() - 4, w.bottom() - 4);
    return inside_inclusive(inner, p) ? SI_INSIDE : SI_BORDER;
  }
  for (const SelectionBox& b : doc.selection().boxes())
    if (inside_inclusive(b.box, p)) return SI_MARKED;
  return SI_NOTHING;
}
