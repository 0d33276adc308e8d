// Drawing the table onto the container's canvas: labels, grid lines, cell texts with raised
// exponents, the selection and the windowless bars.
#include <algorithm>
#include <cmath>

#include "gridctrl/grid_ctrl.h"

namespace griddraw {

constexpr uint32_t kBack = lw_rgb(255, 255, 255);
constexpr uint32_t kFore = lw_rgb(0, 0, 0);
constexpr uint32_t kButtonFace = lw_rgb(0xF0, 0xF0, 0xF0);
constexpr uint32_t kLine = lw_rgb(0xA0, 0xA0, 0xA0);
constexpr uint32_t kHighlight = lw_rgb(0xC8, 0xDC, 0xF5);
constexpr uint32_t kBorder = lw_rgb(0x33, 0x66, 0xCC);

// Natural pixels to the canvas: scale and shift.
struct Mapping {
  double sx, sy;
  int32_t ox, oy;
  int32_t x(double v) const { return ox + static_cast<int32_t>(std::lround(v * sx)); }
  int32_t y(double v) const { return oy + static_cast<int32_t>(std::lround(v * sy)); }
};

}  // namespace griddraw

HRESULT CGridCtrl::Draw(ILWCanvas* canvas, const LWRect* bounds) {
  if (canvas == nullptr || bounds == nullptr) return E_POINTER;
  const LWRect& o = object_rect_;
  if (o.width() != bounds->width() || o.height() != bounds->height() || o.left != bounds->left || o.top != bounds->top)
    SetObjectRect(*bounds);
  OnDraw(*canvas, *bounds);
  return S_OK;
}

void CGridCtrl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  LWRect r = bounds;
  if (hbar_shown_) r.bottom -= kBarThickness;
  if (vbar_shown_) r.right -= kBarThickness;
  if (hbar_ && hbar_shown_) hbar_->Draw(canvas, bounds.left, bounds.top);
  if (vbar_ && vbar_shown_) vbar_->Draw(canvas, bounds.left, bounds.top);
  PaintTable(canvas, r, false);
}

void CGridCtrl::DrawMetafile(ILWCanvas& canvas, const LWRect& bounds) {
  LWRect r = bounds;
  if (hbar_shown_) r.bottom -= kBarThickness;
  if (vbar_shown_) r.right -= kBarThickness;
  PaintTable(canvas, r, true);
}

void CGridCtrl::draw_cell_text(ILWCanvas& canvas, const LWRect& cell, const GridCellRecord& record,
                               const std::string& text, double sx, double sy, int32_t, int32_t) {
  const int32_t y = cell.top + static_cast<int32_t>(std::lround(text_offset_ * sy));
  const int32_t pad = static_cast<int32_t>(std::lround(5 * sx));
  auto start_x = [&](int32_t width) {
    switch (align_) {
      case GridAlign::left: return cell.left + pad;
      case GridAlign::centre: return (cell.left + cell.right - width) / 2;
      case GridAlign::right: break;
    }
    return cell.right - pad - width;
  };
  if (!record.shows_record()) {
    if (!text.empty()) canvas.Text(start_x(text_extent(main_font_, text).cx), y, text.c_str(), griddraw::kFore);
    return;
  }
  const std::string real = real_part_text(record);
  const std::string imag = imag_part_text(record, !real.empty());
  const std::string composed = real + imag;
  const int32_t x = start_x(text_extent(main_font_, composed).cx);
  canvas.Text(x, y, composed.c_str(), griddraw::kFore);
  const int32_t ey = y - static_cast<int32_t>(std::lround(exponent_raise_ * sy));
  if (!record.exponent.empty()) {
    // The exponent sits over the blanks that follow the base.
    const int32_t at = x + text_extent(main_font_, real).cx - text_extent(main_font_, std::string(2 * record.exponent.size(), ' ')).cx;
    canvas.Text(at, ey, record.exponent.c_str(), griddraw::kFore);
  }
  if (!record.imag_exponent.empty()) {
    const int32_t at = x + text_extent(main_font_, composed).cx -
                       text_extent(main_font_, std::string(2 * record.imag_exponent.size(), ' ')).cx;
    canvas.Text(at, ey, record.imag_exponent.c_str(), griddraw::kFore);
  }
}

void CGridCtrl::PaintTable(ILWCanvas& canvas, const LWRect& R, bool metafile) {
  if (natural_width_ <= 0 || natural_height_ <= 0 || R.width() <= 0 || R.height() <= 0) return;
  const griddraw::Mapping m{static_cast<double>(R.width()) / natural_width_,
                            static_cast<double>(R.height()) / natural_height_, R.left, R.top};
  canvas.FillRect(R, griddraw::kBack);
  const bool has_data = value_.IsValid();
  const int32_t first_row = has_data ? first_row_ : 0, first_column = has_data ? first_column_ : 0;
  const int32_t lw = label_width_shown(), lh = label_height_shown();

  // The selection, under the texts.
  const bool visible_block = sel_.present && ui_active() && sel_.block.right >= first_column_ &&
                             sel_.block.bottom >= first_row_ && sel_.block.left < first_column_ + columns_visible_ &&
                             sel_.block.top < first_row_ + rows_visible_;
  LWRect block_px{};
  if (visible_block && !metafile) {
    const LWRect b = BlockRect(sel_.block);
    block_px = {m.x(b.left), m.y(b.top), m.x(b.right), m.y(b.bottom)};
    canvas.FillRect(block_px, griddraw::kHighlight);
  }

  if (show_labels_) {
    canvas.FillRect({R.left, R.top, m.x(lw), m.y(lh)}, griddraw::kButtonFace);
    canvas.FillRect({m.x(lw), R.top, R.right, m.y(lh)}, griddraw::kButtonFace);
    canvas.FillRect({R.left, m.y(lh), m.x(lw), R.bottom}, griddraw::kButtonFace);
    canvas.Line(R.left, R.top, R.right, R.top, griddraw::kFore);
    canvas.Line(R.left, R.top, R.left, R.bottom, griddraw::kFore);
    const int32_t label_offset = TextOffsetForHeight(column_label_height_);
    for (int32_t j = 0; j < columns_visible_; ++j) {
      const int32_t left = m.x(lw + cell_width_ * j);
      if (left >= R.right - 1) break;
      const std::string label = std::to_string(int64_t{first_column} + j + origin_);
      const int32_t centre = m.x(lw + cell_width_ * j + cell_width_ / 2.0);
      canvas.Text(centre - text_extent(main_font_, label).cx / 2, m.y(label_offset), label.c_str(), griddraw::kFore);
    }
    for (int32_t i = 0; i < rows_visible_; ++i) {
      const int32_t top = m.y(lh + cell_height_ * i);
      if (top >= R.bottom - 1) break;
      const std::string label = std::to_string(int64_t{first_row} + i + origin_);
      canvas.Text(m.x(lw / 2.0) - text_extent(main_font_, label).cx / 2, m.y(lh + cell_height_ * i + text_offset_),
                  label.c_str(), griddraw::kFore);
    }
    if (nesting_depth() > 0) {
      const std::string depth = std::to_string(nesting_depth());
      canvas.Text(m.x(lw / 2.0) - text_extent(main_font_, depth).cx / 2 + 1, m.y(label_offset) + 1, depth.c_str(),
                  griddraw::kFore);
    }
  }

  for (int32_t i = 0; i <= rows_visible_; ++i) {
    const int32_t y = m.y(lh + cell_height_ * i);
    if (y > R.bottom) continue;
    canvas.Line(R.left, y, R.right, y, griddraw::kLine);
  }
  for (int32_t j = 0; j <= columns_visible_; ++j) {
    const int32_t x = m.x(lw + cell_width_ * j);
    if (x > R.right) continue;
    canvas.Line(x, R.top, x, R.bottom, griddraw::kLine);
  }

  GridCellRecord record;
  std::string text;
  for (int32_t i = 0; i < rows_visible_; ++i) {
    const int32_t top = m.y(lh + cell_height_ * i);
    if (top >= R.bottom) break;
    for (int32_t j = 0; j < columns_visible_; ++j) {
      const int32_t left = m.x(lw + cell_width_ * j);
      if (left >= R.right) break;
      LWRect cell{left, top, std::min(m.x(lw + cell_width_ * (j + 1)), R.right),
                  std::min(m.y(lh + cell_height_ * (i + 1)), R.bottom)};
      const int32_t row = first_row + i, column = first_column + j;
      if (has_data && row < data_rows_ && column < data_columns_ && FormatCell(row, column, record, text))
        draw_cell_text(canvas, cell, record, text, m.sx, m.sy, m.ox, m.oy);
    }
  }

  if (visible_block && !metafile) {
    canvas.FrameRect(block_px, griddraw::kBorder);
    sel_.border = {block_px.left - object_rect_.left, block_px.top - object_rect_.top,
                   block_px.right - object_rect_.left, block_px.bottom - object_rect_.top};
  }
}
