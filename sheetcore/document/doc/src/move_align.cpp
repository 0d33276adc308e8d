// Moving marked regions by an offset and aligning them on one baseline or one left edge. Both
// put every moved region back at its place in reading order, which is the engine's order of
// definitions.
#include <algorithm>
#include <vector>

#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/message_boxes.h"
#include "framework_undo.h"

namespace {

// Moves in progress; a move does not start inside another in automatic mode.
int g_moves_in_progress = 0;

class MoveNesting {
 public:
  MoveNesting() { ++g_moves_in_progress; }
  ~MoveNesting() { --g_moves_in_progress; }
  MoveNesting(const MoveNesting&) = delete;
  MoveNesting& operator=(const MoveNesting&) = delete;
};

enum : int { ALIGN_ACROSS = -2, ALIGN_DOWN = -3 };
constexpr uint32_t kResendBits = docRegion::CHANGED | docRegion::UNITS_CHANGED;
constexpr uint32_t kRedisplayBit = docRegion::DISPLAY_CHANGED;

// The regions of the marked run in selection state 2.
std::vector<docRegion*> marked_in_run(docRegion* first, docRegion* last) {
  std::vector<docRegion*> out;
  for (docRegion* r = first; r != nullptr; r = docDocument::next_region(r)) {
    if (r->getSelectState() == 2) out.push_back(r);
    if (r == last) break;
  }
  return out;
}

bool takes_part_in_alignment(const docDocument& doc, docRegion* r) {
  if (r->getSelectState() != 2) return false;
  if (doc.is_handbook() && r->origional_handbook_region()) return false;
  const int kind = r->region_type();
  return kind != RK_PAGEBREAK && kind != RK_LOCK;
}

}  // namespace

void docDocument::reposition_region(docRegion* region, const shpBox& box) {
  if (region->calculates()) region->set_calc_status(region->calc_status() | kResendBits);
  const bool was_current = current_ == region;
  const shpBox old = region->getBox();
  unlink_region(region);
  region->remove_from_compute_list(this);
  const bool inhibited = InhibitComp();
  InhibitComp(true);
  invalidate_rect(shpRect(old.left(), old.top(), old.right() + 1, old.bottom() + 1), 1);
  InhibitComp(inhibited);
  region->setBox(box);
  invalidate_rect(box, 1);
  insert_region(region, 0, true, false);
  region->UpdateToComputeEngine(engine_);
  if (was_current) current_ = region;
}

void docDocument::remark_run_from_states() {
  first_marked_ = last_marked_ = nullptr;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->getSelectState() != 2) continue;
    if (first_marked_ == nullptr) first_marked_ = r;
    last_marked_ = r;
  }
}

void docDocument::move_cmd(shpPoint& delta) {
  if (is_handbook() || protection_ == 3 || (protection_ == 2 && selection_has_protected_region() != 0)) {
    delta = {0, 0};
    return;
  }
  delta = gr_snap(delta);
  shpBox span;
  if (get_marked_regions_box(span, 2) == 0) {
    delta = {0, 0};
    return;
  }
  if (delta.x < 0 && span.left() + delta.x < 0) delta.x = -span.left();
  if (delta.y < 0 && span.top() + delta.y < 0) delta.y = -span.top();
  if (delta.x == 0 && delta.y == 0) return;

  const std::vector<docRegion*> moving = marked_in_run(first_marked_, last_marked_);
  if (!get_inhibit()) {
    if (g_moves_in_progress != 0) return;
    for (docRegion* r : moving)
      if ((r->calc_status() & docRegion::PENDING) != 0) return;
  }

  MoveNesting nesting;
  UndoUnits* undo = undo_of(framework_);
  if (undo != nullptr) undo->Open("CMultiRgnMoveUndoUnit");
  bool moved = false;
  try {
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) {
      docRegion* r = *it;
      shpBox box = r->getBox();
      box.translate(delta);
      if (undo != nullptr) undo->Add(create_rgn_move_undo_unit(*this, *r));
      reposition_region(r, box);
      moved = true;
    }
  } catch (...) {
    if (undo != nullptr) undo->Close(moved);
    remark_run_from_states();
    throw;
  }
  if (undo != nullptr) undo->Close(moved);
  remark_run_from_states();
  if (moved) {
    // The first view follows the regions the keys move out of its sight.
    shpBox moved_box;
    if (framework_ != nullptr && get_marked_regions_box(moved_box, 2) != 0) framework_->host().ensure_visible(moved_box);
    document_changed(1);
  }
  UpdateAllViews(HINT_RESULTS);
}

void docDocument::align_cmd(int kind) {
  if (kind != ALIGN_ACROSS && kind != ALIGN_DOWN) return;
  if (first_marked_ == nullptr || locks_.locked_at(cursor_, 0)) return;

  std::vector<docRegion*> aligning;
  shpBox acc;
  int32_t min_left = 0, max_left = 0, min_y = 0, max_y = 0;
  bool overlap = false;
  for (docRegion* r : marked_in_run(first_marked_, last_marked_)) {
    if (!takes_part_in_alignment(*this, r)) continue;
    r->setSelectState(3);
    const shpBox b = r->getBox();
    if (aligning.empty()) {
      acc = b;
      min_left = max_left = b.left();
      min_y = max_y = b.alignPtY();
    } else {
      const bool meet = kind == ALIGN_ACROSS
                            ? b.right() >= acc.left() && acc.right() >= b.left()
                            : b.bottom() >= acc.top() && acc.bottom() >= b.top();
      overlap = overlap || meet;
      acc.bound(shpBox(acc), b);
      min_left = std::min(min_left, b.left());
      max_left = std::max(max_left, b.left());
      min_y = std::min(min_y, b.alignPtY());
      max_y = std::max(max_y, b.alignPtY());
    }
    aligning.push_back(r);
  }
  if (aligning.empty()) return;
  if (overlap && ask_yes_no(Msg("AlignMayOverlap")) == 0) return;

  const shpPoint target = gr_snap({(min_left + max_left) / 2, (min_y + max_y) / 2});
  UndoUnits* undo = undo_of(framework_);
  if (undo != nullptr) undo->Open("CAlignRegionsUndoUnit");
  current_ = last_marked_;
  bool added = false;
  for (auto it = aligning.rbegin(); it != aligning.rend(); ++it) {
    docRegion* r = *it;
    shpBox box = r->getBox();
    box.translate(kind == ALIGN_ACROSS ? shpPoint{0, target.y - box.alignPtY()}
                                       : shpPoint{target.x - box.left(), 0});
    if (undo != nullptr) {
      undo->Add(create_rgn_move_undo_unit(*this, *r));
      added = true;
    }
    reposition_region(r, box);
    r->setSelectState(2);
  }
  if (undo != nullptr) undo->Close(added);

  remark_run_from_states();
  Parsed(false);
  for (docRegion* r : marked_in_run(first_marked_, last_marked_)) {
    if (r->calculates()) r->set_calc_status(r->calc_status() | kRedisplayBit);
    if (r->region_type() == RK_TEXT) r->invalidate_window_rect(1);
  }
  document_changed(1);
}

docRegion* docDocument::one_region_selected() {
  docRegion* found = nullptr;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->getSelectState() != 2) continue;
    if (found != nullptr) return nullptr;
    found = r;
  }
  return found;
}
