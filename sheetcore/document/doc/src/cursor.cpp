// The cursor: in a region (the current region) or in free space (the free cursor, snapped to
// the grid); picking by document point, the Enter key and command routing by number.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "app/busy_section.h"
#include "locators/locator_helpers.h"
#include "sheetcore/equation_maker.h"
#include "press_targets.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_kinds.h"

namespace {

// Command numbers.
enum : unsigned {
  CMD_BRING_TO_TOP = 334, CMD_PUSH_TO_BACK = 335, CMD_COLLAPSE = 625, CMD_SHOW_GRID = 626,
  CMD_HIDE_GRID = 627, CMD_EXPAND = 635, CMD_TEST_DUMP = 638, CMD_MATH_FIRST = 700,
  CMD_MATH_LAST = 999,
};

bool redraw_command(unsigned id) {
  return id == 137 || (id >= 32917 && id <= 32921) || id == 32923 || (id >= 32944 && id <= 32948) ||
         id == 32961 || id == 32965 || id == 32997;
}

// A remainder with the sign of the dividend: negative coordinates snap toward 0.
int32_t snap_toward_zero(int32_t v, int32_t step) { return v - v % step; }

}  // namespace

shpPoint docDocument::gr_snap(const shpPoint& p) const {
  return {snap_toward_zero(p.x, grid_x_), snap_toward_zero(p.y, grid_y_)};
}

docRegion* docDocument::locate(shpPoint p, int lock_aware) {
  if (lock_aware != 0 && locks_.locked_at(p, 0)) {
    for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
      if (r->contains(nullptr, p) && (r->castToLock() != nullptr || r->castToCollapseBar() != nullptr))
        return r;
    return nullptr;
  }
  docRegion* best = nullptr;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (r->contains(nullptr, p) && (best == nullptr || r->layer() > best->layer())) best = r;
  return best;
}

int docDocument::transit(shpPoint p, int mode) {
  docRegion* target = locate(p, 1);
  docRegion* left = nullptr;
  if (current_ != nullptr && current_ != target && !test_flag(DF_NOLEAVE)) {
    passing_ = true;
    left = current_;
    current_ = nullptr;
    left->leave();
    if (left->empty_region() && !left->slave_region()) {
      remove_region_recorded(*this, left);
      left = nullptr;
    } else {
      left->invalidate_window_rect(1);
    }
  }
  if (target != nullptr && target != left && target != current_ &&
      should_enter_on_selectend(target) != 0) {
    current_ = target;
    const shpRect inside = to_child_coords(target, shpRect(p.x, p.y, p.x, p.y));
    passing_ = false;
    return target->enter(inside.left(), inside.top(), mode);
  }
  if (target != nullptr && target == current_) return 1;
  return move_limbo_cursor(p, 1);
}

shpPoint docDocument::go_into_limbo() {
  if (current_ == nullptr) return {0, 0};
  docRegion* r = current_;
  r->leave();
  if (current_ != r) return {0, 0};
  const shpPoint at = r->getBox().alignPt();
  set_busy_status_message("PressF1ForHelp");
  current_ = nullptr;
  if (r->empty_region() && !r->slave_region()) remove_region_recorded(*this, r);
  return at;
}

int docDocument::move_limbo_cursor(shpPoint p, int snap) {
  if (locks_.locked_at(p, 0)) return 0;
  if (snap != 0) snap_point_to_grid(p);
  if (current_ == nullptr) invalidate_cursor();
  cursor_ = p;
  if (current_ == nullptr) invalidate_cursor();
  return 1;
}

void docDocument::invalidate_cursor() {
  invalidate_rect(shpRect(cursor_.x - grid_x_ / 2, cursor_.y - grid_y_ / 2, cursor_.x + grid_x_ / 2,
                          cursor_.y + grid_y_ / 2),
                  1);
}

void docDocument::enter_region(docRegion* region) {
  if (current_ != nullptr) current_->leave();
  region->enter(0, 0, 0);
  current_ = region;
}

int docDocument::insert_or_delete_lines(int delta, int y) {
  if (empty()) return 0;
  if (locks_.locked_at(cursor_, 0)) return 1;
  bool any = false;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (r->getBox().top() >= y) {
      r->translate({0, delta});
      any = true;
    }
  if (!any) return 1;
  // The areas below move with their markers.
  locks_.shift_below(delta, y - 1);
  document_changed(1);
  return 0;
}

void docDocument::enter_cmd() {
  if (current_ != nullptr) {
    if (!current_->calculates()) return;  // other regions take the key themselves
    if (protection_ >= 2 && protected_region(current_)) return;
    docRegion* r = current_;
    if ((r->calc_status() & (docRegion::CHANGED | docRegion::ANSWER_DUE)) != 0 && !get_inhibit()) {
      r->UpdateToComputeEngine(engine_);
      if ((r->calc_status() & docRegion::ANSWER_DUE) != 0) answers_.fetch(*r);
      if (r->calc_error()) return;  // a region with an error keeps the cursor
      UpdateAllViews(HINT_RESULTS);
    }
    const shpBox b = r->getBox();
    current_ = nullptr;
    r->leave();
    move_limbo_cursor({b.left(), b.bottom() + 4 * grid_y_}, 1);
    invalidate_cursor();
    return;
  }
  if (protection_ > 1) return;
  const docRegion* before = current_;
  transit(cursor_, 2);
  if (current_ != before) return;
  if (insert_or_delete_lines(grid_y_, cursor_.y) == 0 && framework_ != nullptr)
    framework_->undo_manager().Add(create_lines_undo_unit(*this, true, grid_y_, cursor_.y));
  shpPoint next{grid_x_, cursor_.y + grid_y_};
  snap_point_to_grid(next);
  cursor_ = next;
}

void docDocument::mouse_pick_cmd(dspGraphicsContext*, long x, long y, int right_button) {
  const shpPoint p(static_cast<int32_t>(x), static_cast<int32_t>(y));
  // A press on the current region's border or on the marked selection drags the regions.
  if (ComputeBusy() == 0 && press_starts_drag(*this, p)) {
    if (framework_ != nullptr) framework_->initiate_drag_drop(p);
    return;
  }
  if (locks_.locked_at(p, 0)) return;
  docRegion* picked =
      current_ != nullptr && current_->contains(nullptr, p) ? current_ : locate(p, 1);
  // Single-click navigation: a left click on a link follows it and moves nothing.
  if (right_button == 0 && single_click_ != 0 && picked != nullptr && in_context_help_mode() == 0) {
    const shpRect inside = to_child_coords(picked, shpRect(p.x, p.y, p.x, p.y));
    docRegionAttribute* a = picked->region_type() == RK_TEXT ? picked->attribute_at(inside.UL())
                                                             : picked->first_attribute();
    if (a != nullptr && a->applied_by_click()) {
      picked->apply_region_attribute(*a);
      return;
    }
  }
  if (picked == nullptr) {
    if (current_ != nullptr) current_->setSelectState(0);
    unmark_regions();
    go_into_limbo();
    selection_.reset();
  }
  cursor_ = p;
  bool entered = false;
  if (picked != nullptr && picked != current_ && picked->getSelectState() != 2 &&
      should_enter_on_selectend(picked) != 0) {
    transit(p, 0);
    entered = current_ == picked;
  }
  if (current_ == nullptr) {
    shpPoint free{std::max<int32_t>(p.x, 0), p.y};
    move_limbo_cursor(free, 1);
  }
  if (right_button == 0 || entered) mouse_selection_ = 1;
}

docRegionAttribute* docDocument::get_region_attribute(docRegion** out, shpPoint p) {
  docRegion* r = locate(p, 1);
  if (out != nullptr) *out = r;
  if (r == nullptr) return nullptr;
  if (r->region_type() != RK_TEXT) return r->first_attribute();
  return r->attribute_at(to_child_coords(r, shpRect(p.x, p.y, p.x, p.y)).UL());
}

void docDocument::dblclick(const shpPoint& p) {
  if (current_ == nullptr) return;
  docRegion* r = current_;
  const int kind = r->region_type();
  const bool text = kind == RK_TEXT || kind == 4;
  docRegionAttribute* a = text ? r->attribute_at_selection() : nullptr;
  if (a == nullptr) a = r->first_attribute();
  if (a != nullptr && a->applied_by_click()) {
    r->apply_region_attribute(*a);
    return;
  }
  if (text) r->tsWORDSELECT_CMD("1 0");
  const shpRect inside = to_child_coords(r, shpRect(p.x, p.y, p.x, p.y));
  r->dblclick(inside.UL());
}

int docDocument::OnCmdMsg(unsigned id, int code, void* extra) {
  const bool query = code == -1;
  if (current_ != nullptr) {
    const int handled = current_->OnCmdMsg(id, code, extra);
    if (id == CMD_BRING_TO_TOP || id == CMD_PUSH_TO_BACK) {
      if (!query) id == CMD_BRING_TO_TOP ? On_IDM_BRINGTOTOP() : On_IDM_PUSHTOBACK();
      return 1;
    }
    if (id == CMD_MATH_FIRST && handled != 0) {
      UpdateAllViews(HINT_REDRAW);
      UpdateAllViews(HINT_RESULTS);
    }
    if (redraw_command(id) && !query) UpdateAllViews(HINT_REDRAW);
    if (handled != 0) {
      UpdateAllViews(HINT_REDRAW);
      return 1;
    }
  } else {
    if (id == CMD_SHOW_GRID || id == CMD_HIDE_GRID || id == CMD_TEST_DUMP) {
      if (query) return 0;
      if (id == CMD_SHOW_GRID) tsSHOW_GRID();
      if (id == CMD_HIDE_GRID) tsHIDE_GRID();
      if (id == CMD_TEST_DUMP) {
        // The dump goes to a file of its own in the user's temporary folder; nothing starts.
        const std::string name = make_temp_file_name("tessary-dump-");
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
          std::string text;
          for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
            const shpBox b = r->getBox();
            text += std::string(r->getType()) + " tag " + std::to_string(r->get_region_tag()) + " " +
                    b.to_string() + "\n";
          }
          const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
          close(fd);
          if (written) {
            dump_file_ = name;
            set_busy_status_text(("Test dump written to " + name).c_str());
          }
        }
      }
      UpdateAllViews(HINT_REDRAW);
      return 1;
    }
    if (id >= CMD_MATH_FIRST && id <= CMD_MATH_LAST) {
      if (query) return 1;
      if (locks_.locked_at(cursor_, 0)) {
        show_error_message_fmt(nullptr, "Locked");
        return 1;
      }
      docRegion* eq = make_plain_equation(shpBox(cursor_.x, cursor_.y, cursor_.x, cursor_.y, cursor_.x, cursor_.y));
      if (eq == nullptr) return 0;
      insert_region(eq, 1, true, true);
      enter_region(eq);
      eq->OnCmdMsg(id, code, nullptr);
      UpdateAllViews(HINT_REDRAW);
      return 1;
    }
  }
  if (id == CMD_EXPAND || id == CMD_COLLAPSE) {
    if (!query) UpdateAllViews(HINT_REDRAW);
    return 1;
  }
  return 0;
}
