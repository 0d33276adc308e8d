// The document's redraw requests beyond plain invalidation: outlines of the regions caught by
// a selection rectangle, large redraws, and invalidation of regions outside a box or in error.
#include "draw/graphics_context.h"
#include "sheetcore/document.h"

void docDocument::invalidate_regions_outside_box(const shpBox& box) {
  if (first_marked_ == nullptr) return;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (!r->getBox().overlaps(box)) r->invalidate_window_rect(1);
}

void docDocument::invalidate_error_regions() {
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (r->calc_error()) r->invalidate_window_rect(1);
}

void docDocument::redraw_large_regions(const shpBox& box) {
  // A calculating region whose layout was put off, or another that wants its large redraw.
  const auto wanted = [](docRegion* r) {
    return r->calculates() ? (r->calc_status() & docRegion::LAYOUT_DEFERRED) != 0 : r->wants_large_redraw();
  };
  std::vector<docRegion*> caught;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (r->getBox().overlaps(box) && wanted(r)) caught.push_back(r);
  if (caught.empty()) return;
  try {
    walk_alive(caught, [&](docRegion* r) {
      if (!wanted(r)) return;
      if (r->calculates()) r->set_calc_status(r->calc_status() & ~uint32_t{docRegion::LAYOUT_DEFERRED});
      r->redraw_self();
    });
  } catch (...) {
    // A failing redraw ends the walk; the rest is redrawn with the next paint.
  }
}

int docDocument::draw_regions_in_box(dspGraphicsContext* gc, const shpBox& box) {
  docRegion* const current = current_;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    const shpBox b = r->getBox();
    if (r == last_marked_) {
      if (b.isIn(box)) r->showBox(gc);
      break;
    }
    if (b.overlaps(box)) r->showBox(gc);
  }
  current_ = current;
  return 1;
}
