// Whether Delete, Copy and Cut have something to act on at the current region or selection.
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"

namespace {

// A current bar that can be locked answers whether it is; -1 for any other region.
int locked_bar(docRegion* r) {
  if (Lock* l = r->castToLock()) return l->locked() ? 1 : 0;
  if (CollapseBar* c = r->castToCollapseBar()) return c->locked() ? 1 : 0;
  return -1;
}

}  // namespace

int docDocument::selection_has_original_handbook_region() {
  if (!is_handbook()) return 0;
  if (current_ != nullptr) return current_->origional_handbook_region() ? 1 : 0;
  std::vector<docRegion*> marked;
  get_marked_regions(marked);
  for (docRegion* r : marked)
    if (r->origional_handbook_region()) return 1;
  return 0;
}

int docDocument::check_delete() {
  if (current_ == nullptr) return 0;
  if (current_->region_type() == RK_TEXT) return current_->empty_region() ? 1 : 0;
  return current_->grays_delete();
}

int docDocument::should_gray_IDM_COPY() {
  if (mouse_selection_ != 0) return 1;
  if (current_ != nullptr) {
    if (const int locked = locked_bar(current_); locked >= 0) return locked;
    if (const int grey = current_->grays_copy(); grey >= 0) return grey;
    return check_delete();
  }
  if (selection_has_unpaired_lock() != 0 || selection_is_in_lock_area() != 0) return 1;
  if (first_marked_ != nullptr || selection_.marked_count() > 0) return 0;
  switch (selection_.kind()) {
    case selection_type::NONE: return is_handbook() ? 0 : 1;
    case selection_type::REGIONS: return 0;
    case selection_type::TEXT: return 1;
    default: return check_delete();
  }
}

int docDocument::should_gray_IDM_CUT() {
  if (protection_ > 1 || selection_has_original_handbook_region() != 0) return 1;
  if (locks_.locked_at(cursor_, 0)) return 1;
  if (current_ == nullptr) {
    if (mouse_selection_ != 0) return 1;
    if (selection_has_unpaired_lock() != 0 || selection_is_in_lock_area() != 0) return 1;
    if (first_marked_ != nullptr || selection_.marked_count() > 0) return 0;
    const int kind = selection_.kind();
    return kind == selection_type::NONE || kind == selection_type::TEXT ? 1 : 0;
  }
  if (current_->region_type() == RK_TEXT) return current_->empty_region() ? 1 : 0;
  if (const int locked = locked_bar(current_); locked >= 0) return locked;
  if (!current_->calculates()) return 0;
  return current_->grays_cut(check_delete());
}

void docDocument::ClearCustomOperatorBits() {
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) r->clear_custom_operator_bits();
  UpdateAllViews(HINT_REDRAW);
}
