// Hit testing, the mouse, the keyboard, the selection, drill-down and the table's commands.
#include <algorithm>
#include <cstdlib>

#include "auto_scroll_slot.h"
#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_host.h"
#include "gridctrl/grid_data.h"

namespace gridmouse {

LWRect normalised(int32_t c0, int32_t r0, int32_t c1, int32_t r1) {
  return {std::min(c0, c1), std::min(r0, r1), std::max(c0, c1), std::max(r0, r1)};
}

bool same(const LWRect& a, const LWRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

LWRect inflated(const LWRect& r, int32_t d) { return {r.left - d, r.top - d, r.right + d, r.bottom + d}; }

bool inside_closed(const LWRect& r, int32_t x, int32_t y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Cells a block spans, as the product of its column and row spans.
int64_t block_spans(const LWRect& b) { return int64_t{b.right - b.left} * (b.bottom - b.top); }

}  // namespace gridmouse

uint32_t CGridCtrl::HitTest(int32_t x, int32_t y, int32_t& row, int32_t& column) const {
  row = column = -1;
  if (x < 0 || y < 0) return (x < 0 ? HIT_LEFT : 0u) | (y < 0 ? HIT_ABOVE : 0u);
  // The windowless bars lie beside the cells.
  if (hbar_ && hbar_shown_ && hbar_->HitTest(x, y) >= 0) return HIT_HBAR;
  if (vbar_ && vbar_shown_ && vbar_->HitTest(x, y) >= 0) return HIT_VBAR;
  int32_t nx = to_natural_x(x), ny = to_natural_y(y);
  if (show_labels_) {
    nx -= row_label_width_;
    ny -= column_label_height_;
  }
  const int32_t ri = ny >= 0 ? ny / std::max(cell_height_, 1) : ny / std::max(column_label_height_, 1);
  const int32_t ci = nx >= 0 ? nx / std::max(cell_width_, 1) : nx / std::max(row_label_width_, 1);
  if (show_labels_ && nx < -4 && ny < -4 && ri >= -1 && ci >= -1) return HIT_CORNER;
  if (ri < 0 || ci < 0) return (ri < 0 ? HIT_ABOVE : 0u) | (ci < 0 ? HIT_LEFT : 0u);
  uint32_t outside = 0;
  if (ri >= rows_visible_) outside |= HIT_BELOW;
  if (ci >= columns_visible_) outside |= HIT_RIGHT;
  if (outside != 0) return outside;
  row = first_row_ + ri;
  column = first_column_ + ci;
  const bool has_data = value_.IsValid();
  if (nx < 0 && ny >= -4) {
    const int32_t offset = ny - ri * cell_height_;
    if (offset <= 3) return HIT_ROW_BOUNDARY;
    if (cell_height_ - offset < 4) {
      ++row;
      return HIT_ROW_BOUNDARY;
    }
    return has_data && row < data_rows_ ? HIT_ROW_LABEL : HIT_BEYOND_DATA;
  }
  if (nx >= -4 && ny < 0) {
    const int32_t offset = nx - ci * cell_width_;
    if (offset <= 3) return HIT_COL_BOUNDARY;
    if (cell_width_ - offset <= 3) {
      ++column;
      return HIT_COL_BOUNDARY;
    }
    return has_data && column < data_columns_ ? HIT_COL_LABEL : HIT_BEYOND_DATA;
  }
  return has_data && row < data_rows_ && column < data_columns_ ? HIT_CELL : HIT_BEYOND_DATA;
}

LWRect CGridCtrl::BlockRect(const LWRect& b) const {
  const int32_t lw = label_width_shown(), lh = label_height_shown();
  LWRect r;
  r.left = lw + std::max(0, b.left - first_column_) * cell_width_;
  r.top = lh + std::max(0, b.top - first_row_) * cell_height_;
  r.right = std::min(natural_width_, lw + std::max(0, b.right - first_column_ + 1) * cell_width_);
  r.bottom = std::min(natural_height_, lh + std::max(0, b.bottom - first_row_ + 1) * cell_height_);
  return r;
}

GridCursor CGridCtrl::CursorAt(int32_t x, int32_t y) const {
  if (resizing_rows_) return GridCursor::row_boundary;
  if (resizing_columns_) return GridCursor::column_boundary;
  if (sel_.present && gridmouse::inside_closed(gridmouse::inflated(sel_.border, 3), x, y) &&
      !gridmouse::inside_closed(sel_.border, x, y))
    return GridCursor::selection_border;
  int32_t row = 0, column = 0;
  const uint32_t hit = HitTest(x, y, row, column);
  if (hit == HIT_ROW_BOUNDARY) return GridCursor::row_boundary;
  if (hit == HIT_COL_BOUNDARY) return GridCursor::column_boundary;
  return GridCursor::standard;
}

void CGridCtrl::set_block(const LWRect& block) {
  if (!gridmouse::same(block, sel_.block)) NotifyChanged(LWCHANGE_REDRAW);
  sel_.block = block;
}

void CGridCtrl::stop_timer() {
  timer_running_ = false;
  if (grid_auto_scroll_slot() == this) grid_auto_scroll_slot() = nullptr;
}

void CGridCtrl::OnLButtonDown(uintptr_t flags, int32_t x, int32_t y) {
  if (!ui_active()) return;
  if (sel_.present) {
    const LWRect inner = sel_.border;
    if (gridmouse::inside_closed(gridmouse::inflated(inner, 3), x, y) && !gridmouse::inside_closed(inner, x, y)) {
      if (gridmouse::block_spans(sel_.block) <= 16384) {
        GridDataSource source;
        dragging_own_data_ = true;
        if (BuildDataSource(source)) table_host().StartDrag(source);
        dragging_own_data_ = false;
      }
      return;
    }
  }
  int32_t row = 0, column = 0;
  const uint32_t hit = HitTest(x, y, row, column);
  sel_.last_hit = hit;
  if (hit == HIT_HBAR || hit == HIT_VBAR) {
    (hit == HIT_HBAR ? hbar_ : vbar_)->OnLButtonDown(x, y);
  } else {
    const bool extend = (flags & MK_SHIFT) != 0 && sel_.anchor_row >= 0 && sel_.anchor_column >= 0;
    bool set = false;
    LWRect block = sel_.block;
    switch (hit) {
      case HIT_ROW_LABEL:
        if (!extend) sel_.anchor_row = row;
        sel_.anchor_column = 0;
        block = gridmouse::normalised(0, sel_.anchor_row, std::max(data_columns_ - 1, 0), row);
        set = true;
        break;
      case HIT_COL_LABEL:
        if (!extend) sel_.anchor_column = column;
        sel_.anchor_row = 0;
        block = gridmouse::normalised(sel_.anchor_column, 0, column, std::max(data_rows_ - 1, 0));
        set = true;
        break;
      case HIT_CORNER:
        if (sel_.allowed) {
          sel_.present = true;
          set_block({0, 0, data_columns_ - 1, data_rows_ - 1});
        }
        if (!extend) sel_.anchor_row = sel_.anchor_column = 0;
        break;
      case HIT_ROW_BOUNDARY:
        resizing_rows_ = true;
        resize_start_ = to_natural_y(y);
        resize_index_ = row - first_row_;
        break;
      case HIT_COL_BOUNDARY:
        resizing_columns_ = true;
        resize_start_ = to_natural_x(x);
        resize_index_ = column - first_column_;
        break;
      case HIT_CELL:
      case HIT_BEYOND_DATA:
        if (row < 0 || column < 0) break;
        if (!extend) {
          sel_.anchor_row = row;
          sel_.anchor_column = column;
        }
        block = gridmouse::normalised(sel_.anchor_column, sel_.anchor_row, column, row);
        set = true;
        break;
      default: break;
    }
    if (set && sel_.allowed) {
      sel_.present = true;
      sel_.selecting = true;
      set_block(block);
    }
  }
  if (!timer_running_) timer_running_ = true;
  grid_auto_scroll_slot() = this;
}

void CGridCtrl::OnMouseMove(uintptr_t flags, int32_t x, int32_t y) {
  int32_t row = 0, column = 0;
  const uint32_t hit = HitTest(x, y, row, column);
  sel_.last_hit = hit;
  const bool held = (flags & MK_LBUTTON) != 0;
  if (hbar_ && (hit == HIT_HBAR || hbar_->dragging())) hbar_->OnMouseMove(held, x, y);
  if (vbar_ && (hit == HIT_VBAR || vbar_->dragging())) vbar_->OnMouseMove(held, x, y);
  if (!held && (resizing_rows_ || resizing_columns_ || sel_.selecting)) {
    OnLButtonUp(flags, x, y);
    return;
  }
  if (!sel_.selecting) return;
  LWRect b = sel_.block;
  const int32_t ar = sel_.anchor_row, ac = sel_.anchor_column;
  switch (hit) {
    case HIT_CELL: b = gridmouse::normalised(ac < 0 ? b.left : ac, ar < 0 ? b.top : ar, column, row); break;
    case HIT_ROW_LABEL:
      b = gridmouse::normalised(ac < 0 ? b.left : ac, ar < 0 ? b.top : ar, data_columns_ - 1, row);
      break;
    case HIT_COL_LABEL:
      b = gridmouse::normalised(ac < 0 ? b.left : ac, ar < 0 ? b.top : ar, column, data_rows_ - 1);
      break;
    default: return;
  }
  set_block(b);
}

void CGridCtrl::OnLButtonUp(uintptr_t, int32_t x, int32_t y) {
  stop_timer();
  if (hbar_ && hbar_shown_) hbar_->OnLButtonUp(x, y);
  if (vbar_ && vbar_shown_) vbar_->OnLButtonUp(x, y);
  if (sel_.selecting || sel_.present) {
    sel_.selecting = false;
    const LWRect r = BlockRect(sel_.block);
    if (r.right > r.left && r.bottom > r.top)
      sel_.border = {to_container_x(r.left), to_container_y(r.top), to_container_x(r.right), to_container_y(r.bottom)};
  }
  if (resizing_rows_ || resizing_columns_) end_resize(x, y);
}

void CGridCtrl::end_resize(int32_t x, int32_t y) {
  const bool rows = resizing_rows_;
  resizing_rows_ = resizing_columns_ = false;
  const int64_t moved = int64_t{rows ? to_natural_y(y) : to_natural_x(x)} - resize_start_;
  if (resize_index_ <= 0) {
    int32_t& band = rows ? column_label_height_ : row_label_width_;
    band = static_cast<int32_t>(std::clamp<int64_t>(band + moved, 0, kMaxPixels));
    label_size_changed_ = true;
  } else {
    const int64_t c = -moved / resize_index_;
    if (c == 0) {
      NotifyChanged(LWCHANGE_REDRAW);
      return;
    }
    int32_t& size = rows ? cell_height_ : cell_width_;
    size = static_cast<int32_t>(std::clamp<int64_t>(size - c, INT32_MIN, kMaxPixels));
    if (rows) text_offset_ = TextOffsetForHeight(cell_height_);
    if (size < 5) {
      size = 5;
      if (rows) text_offset_ = 0;
    }
    cell_size_changed_ = true;
  }
  SetModifiedFlag();
  ApplySizeChange(true);
}

void CGridCtrl::OnLButtonDblClk(uintptr_t, int32_t x, int32_t y) {
  int32_t row = 0, column = 0;
  const uint32_t hit = HitTest(x, y, row, column);
  if (hit == HIT_HBAR) hbar_->OnLButtonDown(x, y);
  else if (hit == HIT_VBAR) vbar_->OnLButtonDown(x, y);
}

void CGridCtrl::OnAutoScrollTimer() {
  if (!timer_running_) return;
  if (sel_.last_hit == HIT_HBAR && hbar_) {
    hbar_->OnTimer();
    return;
  }
  if (sel_.last_hit == HIT_VBAR && vbar_) {
    vbar_->OnTimer();
    return;
  }
  if (!sel_.selecting) return;
  LWRect b = sel_.block;
  switch (sel_.last_hit) {
    case HIT_BELOW:
      ScrollByCode(1, SB_LINEDOWN, 0, nullptr);
      ++b.bottom;
      break;
    case HIT_RIGHT:
      ScrollByCode(0, SB_LINEDOWN, 0, nullptr);
      ++b.right;
      break;
    case HIT_ABOVE:
      ScrollByCode(1, SB_LINEUP, 0, nullptr);
      b.top = std::max(0, b.top - 1);
      break;
    case HIT_LEFT:
      ScrollByCode(0, SB_LINEUP, 0, nullptr);
      b.left = std::max(0, b.left - 1);
      break;
    default: return;
  }
  set_block(b);
}

// Keyboard.

bool CGridCtrl::OnWindowlessKey(uint32_t message, uintptr_t key) {
  if (message != LWM_KEYDOWN) return false;
  const uint32_t code = static_cast<uint32_t>(key & 0xFFFF);
  const bool ctrl = (key & kGridCtrl) != 0;
  if (code == VK_C || code == VK_V || code == VK_X) {
    if (!ctrl) return false;
    if (code == VK_C) CopySelection();
    else if (code == VK_V) Paste();
    else Cut();
    return true;
  }
  if (code >= VK_LEFT && code <= VK_DOWN) {
    if ((key & kGridShift) != 0) ExtendSelection(code);
    else MoveSelection(code);
    return true;
  }
  return false;
}

void CGridCtrl::MoveSelection(uint32_t key) {
  LWRect b = sel_.block;
  const int32_t last_visible_column = first_column_ + columns_visible_ - 1;
  const int32_t last_visible_row = first_row_ + rows_visible_ - 1;
  switch (key) {
    case VK_LEFT:
      if (b.left <= 0) return;
      if (first_column_ > 0 && first_column_ >= b.left) ScrollByCode(0, SB_LINEUP, 0, nullptr);
      --b.left, --b.right;
      break;
    case VK_UP:
      if (b.top <= 0) return;
      if (first_row_ > 0 && first_row_ >= b.top) ScrollByCode(1, SB_LINEUP, 0, nullptr);
      --b.top, --b.bottom;
      break;
    case VK_RIGHT:
      if (b.right >= std::max(data_columns_ - 1, last_visible_column)) return;
      if (b.right >= last_visible_column) ScrollByCode(0, SB_LINEDOWN, 0, nullptr);
      ++b.left, ++b.right;
      break;
    case VK_DOWN:
      if (b.bottom >= std::max(data_rows_ - 1, last_visible_row)) return;
      if (b.bottom >= last_visible_row) ScrollByCode(1, SB_LINEDOWN, 0, nullptr);
      ++b.top, ++b.bottom;
      break;
    default: return;
  }
  sel_.anchor_row = b.top;
  sel_.anchor_column = b.left;
  if (sel_.allowed) sel_.present = true;
  set_block(b);
  const LWRect r = BlockRect(b);
  sel_.border = {to_container_x(r.left), to_container_y(r.top), to_container_x(r.right), to_container_y(r.bottom)};
}

void CGridCtrl::ExtendSelection(uint32_t key) {
  LWRect b = sel_.block;
  const int32_t ac = sel_.anchor_column < 0 ? b.left : sel_.anchor_column;
  const int32_t ar = sel_.anchor_row < 0 ? b.top : sel_.anchor_row;
  const int32_t last_visible_column = first_column_ + columns_visible_ - 1;
  const int32_t last_visible_row = first_row_ + rows_visible_ - 1;
  switch (key) {
    case VK_LEFT:
      if (ac < b.right) {
        --b.right;
      } else if (b.left > 0) {
        if (first_column_ > b.left - 1) ScrollByCode(0, SB_LINEUP, 0, nullptr);
        --b.left;
      }
      break;
    case VK_UP:
      if (ar < b.bottom) {
        --b.bottom;
      } else if (b.top > 0) {
        if (first_row_ > b.top - 1) ScrollByCode(1, SB_LINEUP, 0, nullptr);
        --b.top;
      }
      break;
    case VK_RIGHT:
      if (b.left == b.right || ac < b.right) {
        if (b.right < std::max(data_columns_ - 1, last_visible_column)) {
          if (b.right >= last_visible_column) ScrollByCode(0, SB_LINEDOWN, 0, nullptr);
          ++b.right;
        }
      } else {
        ++b.left;
      }
      break;
    case VK_DOWN:
      if (b.top == b.bottom || ar < b.bottom) {
        if (b.bottom < std::max(data_rows_ - 1, last_visible_row)) {
          if (b.bottom >= last_visible_row) ScrollByCode(1, SB_LINEDOWN, 0, nullptr);
          ++b.bottom;
        }
      } else {
        ++b.top;
      }
      break;
    default: return;
  }
  if (sel_.allowed) sel_.present = true;
  set_block(b);
  const LWRect r = BlockRect(b);
  sel_.border = {to_container_x(r.left), to_container_y(r.top), to_container_x(r.right), to_container_y(r.bottom)};
}

void CGridCtrl::ClearSelection() {
  sel_.present = false;
  sel_.selecting = false;
  NotifyChanged(LWCHANGE_REDRAW);
}

void CGridCtrl::SelectAll() {
  sel_.block = {0, 0, data_columns_ - 1, data_rows_ - 1};
  if (sel_.allowed) sel_.present = true;
  NotifyChanged(LWCHANGE_REDRAW);
}

bool CGridCtrl::DrillDown() {
  if (!sel_.present || sel_.block.left != sel_.block.right || sel_.block.top != sel_.block.bottom) return false;
  ILWDataType* nested = grid_nested_array(value_, sel_.block.top, sel_.block.left);
  if (nested == nullptr) return false;
  parents_.emplace_back(value_.Get());
  value_.Destroy();
  value_.Attach(nested);
  nested->Release();
  ScrollHome();
  sel_.present = false;
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

bool CGridCtrl::DrillUp() {
  if (parents_.empty()) return false;
  value_.Destroy();
  value_.Attach(parents_.back().Get());
  parents_.pop_back();
  ScrollHome();
  sel_.present = false;
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

// Commands.

bool CGridCtrl::CommandEnabled(uint32_t id) {
  const bool one_cell = sel_.present && sel_.block.left == sel_.block.right && sel_.block.top == sel_.block.bottom;
  switch (id) {
    case ID_EDIT_COPY: return value_.IsValid() && sel_.present;
    case ID_GRID_COPY: return value_.IsValid();
    case ID_EDIT_CUT: return true;
    case ID_EDIT_PASTE: {
      std::string text;
      return table_host().ClipboardText(text);
    }
    case ID_EDIT_CLEAR:
    case ID_EDIT_SELECT_ALL: return ui_active() && !IsPaused();
    case ID_GRID_DRILLDOWN: {
      if (!one_cell) return false;
      ILWDataType* nested = grid_nested_array(value_, sel_.block.top, sel_.block.left);
      if (nested != nullptr) nested->Release();
      return nested != nullptr;
    }
    case ID_GRID_DRILLUP: return !parents_.empty();
    case ID_GRID_PROPERTIES: return true;
    default: return false;
  }
}

bool CGridCtrl::RunCommand(uint32_t id) {
  switch (id) {
    case ID_EDIT_COPY:
    case ID_GRID_COPY: CopySelection(); return true;
    case ID_EDIT_CUT: Cut(); return true;
    case ID_EDIT_PASTE: Paste(); return true;
    case ID_EDIT_CLEAR: ClearSelection(); return true;
    case ID_EDIT_SELECT_ALL: SelectAll(); return true;
    case ID_GRID_DRILLDOWN: DrillDown(); return true;
    case ID_GRID_DRILLUP: DrillUp(); return true;
    case ID_GRID_PROPERTIES: return true;
    default: return false;
  }
}

void CGridCtrl::OnCommand(uint32_t id) { RunCommand(id); }

void CGridCtrl::OnUpdateCommand(LWMenuItem& item) { item.enabled = CommandEnabled(item.id); }

void CGridCtrl::LoadTableMenu(LWMenu menu) {
  for (LWMenuItem& item : menu) {
    if (item.kind != LWMenuItem::popup) continue;
    const bool has = std::any_of(item.items.begin(), item.items.end(),
                                 [](const LWMenuItem& i) { return i.id == ID_GRID_PROPERTIES; });
    if (!has) item.items.push_back({LWMenuItem::command, ID_GRID_PROPERTIES, "Properties", true, false, {}});
    break;
  }
  LoadContextMenu(std::move(menu));
}

// Activation and messages.

void CGridCtrl::OnActivateInPlace() {
  bars_enabled_ = true;
  RefreshDataSize();
  UpdateScrollBars();
  if (hbar_) hbar_->SetScrollPos(first_column_);
  if (vbar_) vbar_->SetScrollPos(first_row_);
}

void CGridCtrl::RemoveFrameLevelUI() {
  while (DrillUp()) {
  }
  HideScrollBars();
}

HRESULT CGridCtrl::DoVerb(int32_t verb) {
  const bool was_active = ui_active();
  const HRESULT hr = CLWOleControl::DoVerb(verb);
  if (SUCCEEDED(hr)) {
    if (!was_active && ui_active()) OnActivateInPlace();
    if (was_active && !ui_active()) {
      EndUIActivation();
      RemoveFrameLevelUI();
    }
  }
  return hr;
}

HRESULT CGridCtrl::OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) {
  if (message >= LWM_MOUSEMOVE && message <= LWM_RBUTTONUP) mouse_flags_ = wparam;
  return CLWOleControl::OnWindowMessage(message, wparam, x, y);
}

bool CGridCtrl::OnMouse(uint32_t message, int32_t x, int32_t y) {
  switch (message) {
    case LWM_LBUTTONDOWN: OnLButtonDown(mouse_flags_, x, y); return true;
    case LWM_MOUSEMOVE: OnMouseMove(mouse_flags_, x, y); return true;
    case LWM_LBUTTONUP: OnLButtonUp(mouse_flags_, x, y); return true;
    case LWM_LBUTTONDBLCLK: OnLButtonDblClk(mouse_flags_, x, y); return true;
    default: return false;
  }
}

bool CGridCtrl::OnKey(uint32_t message, uintptr_t key) { return OnWindowlessKey(message, key); }
