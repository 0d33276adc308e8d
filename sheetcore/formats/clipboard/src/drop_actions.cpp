// The drop action at a point: the rules for the program's own regions, dragged within one
// worksheet or between worksheets, and for data of other programs.
#include "clipboard/drop_actions.h"

#include <algorithm>

#include "docfile/document_body.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/lock_box_list.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_selection.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace drop_actions {
namespace {

DragSourceRecord& the_drag_source() {
  static DragSourceRecord record;
  return record;
}

// Whether `node` is `top` or lies below it.
bool drop_node_within(const tree* node, const tree* top) {
  for (const tree* t = node; t != nullptr; t = t->parent)
    if (t == top) return true;
  return false;
}

void place_in_target(docDocument& target, DropPlace& p, bool ctrl) {
  p.region = target.locate(p.point, 1);
  if (p.region == nullptr) return;
  if (p.region->region_type() == RK_TEXT) {
    p.text = static_cast<TextRegion*>(p.region);
    const int32_t at = txt::GetInsertionPointAtPosition(*p.text, p.point - p.region->getBox().UL());
    p.text_start = p.text_end = at;
    const auto selection = p.text->GetCurrentSelection();
    const auto* range = dynamic_cast<const txtSelection*>(selection.get());
    if (at >= 0 && range != nullptr) {
      const auto lo = static_cast<int32_t>(std::min(range->start(), range->end()));
      const auto hi = static_cast<int32_t>(std::max(range->start(), range->end()));
      if (lo < hi && at >= lo && at <= hi) {
        p.text_start = lo;
        p.text_end = hi;
      }
    }
    return;
  }
  p.equation = p.region->castToEq();
  if (p.equation == nullptr) return;
  p.placeholder_is_cursor = false;
  tree* node = p.equation->node_at(p.point);
  if (node == nullptr) return;
  if (node->NTYPE() == nw::STRING) p.string_node = node;
  if (node->NTYPE() != nw::NULLO || p.region != target.current_region()) return;
  // A part is not dropped into itself: a placeholder inside the dragged part counts only with Ctrl.
  tree* current = p.equation->getCurrentNode();
  if (!ctrl && current != nullptr && drop_node_within(node, current)) return;
  p.placeholder = node;
}

}  // namespace

bool marker_keeps_its_side(Lock& marker, int32_t new_top) {
  Lock* partner = marker.partner();
  if (partner == nullptr) return true;
  const shpBox b = marker.getBox();
  const shpBox other = partner->getBox();
  if (marker.is_start()) return other.top() >= new_top + (b.bottom() - b.top());
  return new_top >= other.bottom();
}

}  // namespace drop_actions

DragSourceRecord& drag_source() { return drop_actions::the_drag_source(); }

void reset_drag_source() { drop_actions::the_drag_source() = DragSourceRecord{}; }

DropPlace drop_place_at(docDocument& target, const ClipDataObject& data, shpPoint doc_point, shpPoint drag_offset,
                        bool ctrl) {
  DropPlace p;
  p.own_data = is_own_data(data);
  p.point = doc_point;
  p.drag_offset = drag_offset;
  p.offset_point = p.move_target = doc_point - drag_offset;
  p.move_disabled = target.framework() != nullptr && target.framework()->moving_forbidden();
  drop_actions::place_in_target(target, p, ctrl);
  const DragSourceRecord& source = drag_source();
  if (!p.own_data) return p;
  p.source = source.document;
  p.same_document = p.source == &target;
  p.several_boxes = source.boxes.size() > 1;
  p.locked_overlap = !source.boxes.empty() && target.locked_areas().overlaps_locked(source.boxes, p.offset_point) != 0;
  if (p.source == nullptr) return p;
  p.source_ebook = p.source->is_handbook();
  p.unchanged_ebook_regions = p.source->selection_has_original_handbook_region() != 0;
  p.source_forbids_copying = body_fields_of(*p.source).cancopy == 0;
  p.in_lock_area = p.source->selection_is_in_lock_area() != 0;
  p.locked_lock = p.source->selection_is_locked_lock() != 0;
  p.protected_selection = p.source->selection_has_protected_region() != 0;
  return p;
}

int choose_drop_action(docDocument& target, const DropPlace& p, const PasteFormats& f, bool ctrl) {
  if (f.own_files) return kPasteOpenFiles;
  if (p.locked_overlap || p.locked_lock) return kPasteNothing;
  if (p.own_data && p.same_document && p.source_ebook && p.unchanged_ebook_regions) return kPasteNothing;
  // An e-book that forbids copying keeps its own regions.
  if (p.own_data && !p.same_document && p.source_ebook && p.unchanged_ebook_regions && p.source_forbids_copying)
    return kPasteNothing;
  if (target.get_protected() > 2) return kPasteNothing;
  if (p.own_data) {
    if (p.same_document && target.get_protected() == 2 && p.protected_selection) return kPasteNothing;
    if (p.several_boxes) {
      if (!p.same_document) return kPasteRegionsFormat;
      return p.in_lock_area || ctrl ? kPasteRegionsFormat : kPasteMoveRegions;
    }
  }
  if (f.lock_region) {
    // A lock marker moves only within its own worksheet, as the current region, and stays on
    // its side of its partner.
    docRegion* current = target.current_region();
    Lock* marker = current != nullptr ? current->castToLock() : nullptr;
    if (!p.same_document || marker == nullptr) return kPasteNothing;
    return drop_actions::marker_keeps_its_side(*marker, p.offset_point.y) ? kPasteMoveRegions : kPasteNothing;
  }
  if (!p.own_data) {
    if (p.text != nullptr) {
      if (f.own_rtf) return kPasteOwnRtfIntoText;
      if (f.rich_text) return kPasteRtfIntoText;
      if (f.plain_text) return kPasteTextIntoText;
    }
    if (f.tree_node && p.placeholder != nullptr) return kPasteTreeIntoNode;
    if (p.region != nullptr) return kPasteNothing;
    return first_offered_action({
        {f.tree_node, kPasteTreeAsEquation}, {f.equation_region, kPasteEquationRegionFormat},
        {f.docitem_region, kPasteDocItemRegion}, {f.matrix, kPasteMatrix},
        {f.table, kPasteTable}, {f.text_region, kPasteTextRegionFormat},
        {f.regions, kPasteRegionsFormat}, {f.picture, kPasteMetafileAsPicture},
        {f.bitmap, kPasteDibAsBitmap}, {f.rich_text, kPasteRtfAsTextRegion},
    });
  }
  if (p.equation != nullptr) {
    if (!p.several_boxes && p.source != nullptr && !ctrl && p.source->current_region() == p.equation)
      return kPasteMoveRegions;
    if (f.tree_node && p.placeholder != nullptr) return kPasteTreeIntoNode;
  }
  if (!p.same_document) {
    if (p.region != nullptr) return kPasteNothing;
    return f.regions ? kPasteRegionsFormat : kPasteNothing;
  }
  return p.in_lock_area || ctrl ? kPasteRegionsFormat : kPasteMoveRegions;
}

DropEffect drop_effect_of(int action, bool final, bool ctrl, const docDocument* source) {
  if (action == kPasteNothing) return DropEffect::none;
  // The target moved the regions itself, or made a copy: the source must keep its own.
  if ((action == kPasteMoveRegions && final) || ctrl) return DropEffect::copy;
  if (source == nullptr) return DropEffect::move;
  if (source->get_protected() >= 3) return DropEffect::none;
  if (source->get_protected() == 2 && const_cast<docDocument*>(source)->selection_has_protected_region() != 0)
    return DropEffect::copy;
  return DropEffect::move;
}
