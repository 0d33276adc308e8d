// Keys typed into a worksheet: in free space a key starts a region of the kind it implies, arrows
// move the crosshair, and inside a region the key goes to the region.
#include <string>

#include "app/busy_section.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/equation_maker.h"
#include "sheetcore/key_entry.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "framework_undo.h"

namespace {

KeyTarget* key_target(docRegion* r) { return dynamic_cast<KeyTarget*>(r); }

bool removes_backwards_or_forwards(int code) { return code == KEY_BACKSPACE || code == KEY_DELETE; }

}  // namespace

bool is_line_free(docDocument* doc, int32_t, int32_t y) {
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const shpBox b = r->getBox();
    if (b.top() < y && y < b.bottom()) return false;
  }
  return true;
}

docRegion* docDocument::new_equation_at_cursor() {
  const shpBox box(cursor_.x, cursor_.y, cursor_.x, cursor_.y, cursor_.x, cursor_.y);
  docRegion* eq = equation_maker_ ? equation_maker_(box) : make_plain_equation(box);
  if (eq == nullptr) return nullptr;
  invalidate_cursor();
  // Nothing to compute yet: the equation reaches the engine with its first content.
  insert_region(eq, 1, false, true);
  current_ = eq;
  return eq;
}

int docDocument::do_alignment(docRegion* region, shpBox box) {
  if (region == nullptr) return 1;
  const shpPoint inside = cursor_ - box.UL();
  current_ = region;
  region->enter(inside.x, inside.y, 0);
  return 0;
}

void docDocument::move_cursor_to_tab(int direction) {
  int32_t best = cursor_.x;
  for (const TabStop& stop : tab_stops_) {
    if (direction > 0 && stop.position > cursor_.x && (best == cursor_.x || stop.position < best)) best = stop.position;
    if (direction < 0 && stop.position < cursor_.x && (best == cursor_.x || stop.position > best)) best = stop.position;
  }
  if (best != cursor_.x) move_limbo_cursor({best, cursor_.y}, 0);
}

shpBox docDocument::crosshair_box() const {
  const shpPoint half = cursor_size();
  return {cursor_.x - half.x, cursor_.y - half.y, cursor_.x + half.x, cursor_.y + half.y, cursor_.x, cursor_.y};
}

void docDocument::keep_crosshair_clear_of(docRegion& region, const shpBox& before) {
  if (current_ != nullptr || !region.getBox().overlaps(crosshair_box()) || before.overlaps(crosshair_box())) return;
  move_limbo_cursor({cursor_.x, region.getBox().bottom() + 4 * grid_y_}, 1);
}

// Free space: answers false when the key is dropped or needs nothing further. Why a key is
// dropped goes to the status line: a box would take the keys typed after it.
bool docDocument::key_in_free_space(int code, docRegion*& created_text) {
  if (code == KEY_INSERT || protection_ == 3) return false;
  if (locks_.locked_at(cursor_, 0)) {
    set_busy_status_message("Locked");
    return false;
  }
  if (locate(crosshair_box(), nullptr)) {
    set_busy_status_message("TooCloseToARegion");
    return false;
  }
  unmark_regions();
  selection_.reset();
  const shpBox box(cursor_.x, cursor_.y, cursor_.x, cursor_.y, cursor_.x, cursor_.y);
  UndoUnits* undo = framework_ != nullptr ? &framework_->undo_manager() : nullptr;
  // Put into the worksheet at the cursor, its creation recorded for undo.
  const auto insert_recorded = [&](docRegion& r) {
    insert_region(&r, 1, false, true);
    if (undo != nullptr) undo->Add(create_rgn_create_undo_unit(*this, r));
  };
  docRegion* made = nullptr;
  switch (code) {
    case KEY_BLANK:
    case KEY_CLEAR_SELECTION:
      return false;
    case KEY_QUOTE: {
      auto* text = RegionObj<TextRegion>::create();
      if (text == nullptr) return false;
      text->setBox(box);
      insert_recorded(*text);
      if (protection_ == 2) text->set_protected(false);
      created_text = made = text;
      break;
    }
    case KEY_PAGEBREAK:
    case KEY_TWIDTH: {
      auto* brk = RegionObj<PageBreak>::create();
      if (brk == nullptr) return false;
      brk->Init(box);
      insert_recorded(*brk);
      current_ = brk;
      go_into_limbo();
      handle_arrow(KEY_DOWN, nullptr);
      handle_arrow(KEY_DOWN, nullptr);
      document_changed(1);
      return false;
    }
    default:
      made = new_equation_at_cursor();
      if (made == nullptr) return false;
      if (undo != nullptr) undo->Add(create_rgn_create_undo_unit(*this, *made));
      break;
  }
  current_ = made;
  do_alignment(made, made->getBox());
  return true;
}

docRegion* docDocument::insert_equation_at_cursor() {
  docRegion* text = nullptr;
  // Code 0 is no key of a region kind of its own: free space makes an equation for it.
  if (current_ != nullptr || protection_ > 1 || !key_in_free_space(0, text)) return nullptr;
  UpdateAllViews(HINT_REDRAW);
  return current_;
}

void docDocument::key(int code, char* modifiers) {
  const char* mods = modifiers != nullptr ? modifiers : kNoModifiers;
  if (is_arrow_key(code)) {
    handle_arrow(code, modifiers);
    return;
  }
  if (current_ == nullptr && (code == KEY_TAB || code == KEY_BACKTAB)) {
    move_cursor_to_tab(code == KEY_TAB ? 1 : -1);
    return;
  }
  docRegion* created_text = nullptr;
  if (current_ == nullptr && !key_in_free_space(code, created_text)) return;
  if (current_ == nullptr) return;

  docRegion* eq = current_->calculates() ? current_ : nullptr;
  KeyTarget* target = key_target(current_);
  if (code == KEY_EQUALS && eq != nullptr && target != nullptr && target->top_is_evaluation()) {
    eq->set_calc_status(eq->calc_status() | docRegion::CHANGED);
    eq->UpdateToComputeEngine(engine_);
    if ((eq->calc_status() & docRegion::ANSWER_DUE) != 0) answers_.fetch(*eq);
    return;
  }
  if (removes_backwards_or_forwards(code) && current_->region_type() == RK_INCLUDE) {
    remove_for_key(current_);
    return;
  }
  if (removes_backwards_or_forwards(code)) {
    if (Lock* lock = current_->castToLock()) {
      const int area = locks_.handle_of(lock);
      if (locks_.state_of(area, 0) != 0 || lock->locked()) return;
      locks_.remove_for_region(area);
      Lock* partner = lock->partner();
      // Both markers go in one undo step.
      UndoUnits* undo = undo_of(framework_);
      if (undo != nullptr) undo->Open("delete regions");
      remove_for_key(lock);
      if (partner != nullptr && partner->document() == this) remove_for_key(partner);
      if (undo != nullptr) undo->Close(true);
      return;
    }
  }

  bool consumed = false;
  if (code == KEY_BLANK && eq != nullptr && target != nullptr && !eq->slave_region() &&
      !target->bare_name().empty())
    consumed = convert_eqn_to_text(eq) != 0;
  if (!consumed && target != nullptr && (eq == nullptr || target->knows_key(code))) {
    docRegion* r = current_;
    target->key(code, mods);
    if ((r->flags() & RF_REMOVE_AFTER_KEY) != 0 && r == current_) {
      const shpBox b = r->getBox();
      current_ = nullptr;
      remove_region(r);
      move_limbo_cursor({b.left(), b.bottom()}, 1);
    } else {
      UpdateAllViews(HINT_REDRAW);
    }
  }

  // An empty equation embedded in text stays being edited (the math-region key makes one).
  if (current_ != nullptr && current_->empty_region() && current_ != created_text && !current_->slave_region()) {
    const shpPoint at = go_into_limbo();
    move_limbo_cursor(at, 1);
  }
}

void docDocument::remove_for_key(docRegion* region) {
  region->DeleteForCut();
  if (region == current_) current_ = nullptr;
  region->invalidate_window_rect(1);
  remove_region_recorded(*this, region);
  selection_.reset();
  current_ = nullptr;
  document_changed(1);
}

void docDocument::handle_arrow(int code, char* modifiers) {
  if (current_ != nullptr) {
    const int kind = current_->region_type();
    KeyTarget* target = key_target(current_);
    if ((kind == RK_EQUATION || kind == RK_TEXT) && target != nullptr) {
      shpPoint leave;
      if (!target->handle_arrow(code, modifiers != nullptr ? modifiers : kNoModifiers, leave)) return;
      const shpRect at = from_child_coords(current_, shpRect(leave.x, leave.y, leave.x, leave.y));
      transit(at.UL(), 0);
      return;
    }
  }
  shpPoint p = cursor_;
  switch (code) {
    case KEY_RIGHT: p.x += grid_x_; break;
    case KEY_LEFT:
      if (p.x < grid_x_) return;
      p.x -= grid_x_;
      break;
    case KEY_DOWN: p.y += grid_y_; break;
    case KEY_UP:
      if (p.y < grid_y_) return;
      p.y -= grid_y_;
      break;
    default: return;
  }
  transit(p, code == KEY_RIGHT ? 1 : 2);
}

int docDocument::convert_eqn_to_text(docRegion* region) {
  KeyTarget* target = key_target(region);
  if (target == nullptr) return 0;
  const std::string name = target->bare_name();
  if (name.empty() || name.find('\\') != std::string::npos) return 0;
  auto* text = RegionObj<TextRegion>::create();
  if (text == nullptr) return 0;
  const shpPoint at = cursor_;
  const shpBox box = region->getBox();
  UndoUnits* undo = framework_ != nullptr ? &framework_->undo_manager() : nullptr;
  if (undo != nullptr) undo->Open("convert to text");
  region->invalidate_window_rect(1);
  if (current_ == region) current_ = nullptr;
  remove_region_recorded(*this, region);
  unmark_regions();
  selection_.reset();
  text->setBox(box);
  insert_region(text, 1, false, false);
  if (undo != nullptr) {
    undo->Add(create_rgn_create_undo_unit(*this, *text));
    undo->Close(true);
  }
  current_ = text;
  text->insert_text(name + " ");
  if (protection_ == 2) text->set_protected(false);
  do_alignment(text, box);
  cursor_ = at;
  text->key(KEY_QUOTE, kNoModifiers);
  // Typing goes on after the name and its blank (Ctrl+End: the text's end).
  text->key(KEY_END, "0 1 0");
  return 1;
}

void docDocument::tsEXIT_DOWN() {
  if (current_ == nullptr || current_->region_type() != RK_TEXT) return;
  const shpBox b = current_->getBox();
  shpPoint below{b.left(), b.bottom() + 4 * grid_y_};
  snap_point_to_grid(below);
  docRegion* r = current_;
  current_ = nullptr;
  r->leave();
  cursor_ = below;
  invalidate_cursor();
}
