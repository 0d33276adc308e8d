// Resizing the whole control: the size always holds a whole number of cells, and a drag
// changes the numbers of visible rows and columns.
#include <algorithm>

#include "gridctrl/grid_ctrl.h"

CGridCtrl::Fit CGridCtrl::FittingCounts(int32_t width, int32_t height) const {
  const int32_t cw = std::max(1, to_container_x(cell_width_)), ch = std::max(1, to_container_y(cell_height_));
  const int32_t lw = show_labels_ ? to_container_x(row_label_width_) : 0;
  const int32_t lh = show_labels_ ? to_container_y(column_label_height_) : 0;
  Fit f;
  f.columns = std::clamp((width - lw) / cw, 1, kMaxShown);
  f.rows = std::clamp((height - lh) / ch, 1, kMaxShown);
  f.width = f.columns * cw + lw;
  f.height = f.rows * ch + lh;
  if (bars_enabled_ && (f.rows < data_rows_ || first_row_ > 0)) f.width += kBarThickness;
  if (bars_enabled_ && (f.columns < data_columns_ || first_column_ > 0)) f.height += kBarThickness;
  return f;
}

LWRect CGridCtrl::AdjustRect(int32_t handle, const LWRect& rect) const {
  const int32_t cw = std::max(1, to_container_x(cell_width_)), ch = std::max(1, to_container_y(cell_height_));
  const int32_t lw = show_labels_ ? to_container_x(row_label_width_) : 0;
  const int32_t lh = show_labels_ ? to_container_y(column_label_height_) : 0;
  const int32_t vbar = vertical_needed() ? kBarThickness : 0, hbar = horizontal_needed() ? kBarThickness : 0;
  const int32_t width = std::max(cw, (rect.width() - lw - vbar) / cw * cw) + lw + vbar + 1;
  const int32_t height = std::max(ch, (rect.height() - lh - hbar) / ch * ch) + lh + hbar + 1;
  LWRect r = rect;
  const bool moves_left = handle == 0 || handle == 3 || handle == 7;
  const bool moves_right = handle == 1 || handle == 2 || handle == 5;
  const bool moves_top = handle == 0 || handle == 1 || handle == 4;
  const bool moves_bottom = handle == 2 || handle == 3 || handle == 6;
  if (moves_left) r.left = r.right - width;
  if (moves_right) r.right = r.left + width;
  if (moves_top) r.top = r.bottom - height;
  if (moves_bottom) r.bottom = r.top + height;
  return r;
}

void CGridCtrl::FitToRect(const LWRect& rect) {
  const Fit f = FittingCounts(rect.width(), rect.height());
  if (f.rows != rows_visible_ || f.columns != columns_visible_) {
    ctrl_size_changed_ = true;
    NotifyHost(1);
    SetModifiedFlag();
  }
  const bool rows_changed = f.rows != rows_visible_;
  rows_visible_ = f.rows;
  columns_visible_ = f.columns;
  if (rows_changed) UpdateRowLabelWidth();
  UpdateNaturalSize();
  extent_ = {f.width, f.height};
  SetObjectRect({rect.left, rect.top, rect.left + f.width, rect.top + f.height});
  UpdateScrollBars();
  NotifyChanged(LWCHANGE_SIZE);
}

namespace {

struct DraggedEdges {
  bool left, right, top, bottom;
};

DraggedEdges edges_of(int32_t handle) {
  return {handle == 0 || handle == 3 || handle == 7, handle == 1 || handle == 2 || handle == 5,
          handle == 0 || handle == 1 || handle == 4, handle == 2 || handle == 3 || handle == 6};
}

}  // namespace

LWRect CGridCtrl::TrackHandle(int32_t handle, const LWRect& start, int32_t x, int32_t y) const {
  const DraggedEdges e = edges_of(handle);
  LWRect r = start;
  if (e.left) r.left = x;
  if (e.right) r.right = x;
  if (e.top) r.top = y;
  if (e.bottom) r.bottom = y;
  const Fit f = FittingCounts(r.width(), r.height());
  if (e.left) r.left = r.right - f.width;
  if (e.right) r.right = r.left + f.width;
  if (e.top) r.top = r.bottom - f.height;
  if (e.bottom) r.bottom = r.top + f.height;
  return r;
}

HRESULT CGridCtrl::SnapTrackedRect(int32_t handle, LWRect* rect) {
  if (rect == nullptr) return E_POINTER;
  if (handle < 0 || handle > 7) return E_INVALIDARG;
  const DraggedEdges e = edges_of(handle);
  *rect = TrackHandle(handle, *rect, e.left ? rect->left : rect->right, e.top ? rect->top : rect->bottom);
  return S_OK;
}

HRESULT CGridCtrl::EndTracking(const LWRect* rect) {
  if (rect == nullptr) return E_POINTER;
  if (rect->width() < 0 || rect->height() < 0) return E_INVALIDARG;
  FitToRect(*rect);
  return S_OK;
}

void* CGridCtrl::query_more(REFIID riid) {
  if (riid == ILWSizeTracking::iid) return static_cast<ILWSizeTracking*>(this);
  return CLWOleControl::query_more(riid);
}
