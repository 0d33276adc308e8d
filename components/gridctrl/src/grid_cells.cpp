// The texts of the table's cells and the cell size measured from them.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gridctrl/grid_ctrl.h"
#include "gridctrl/grid_data.h"

namespace gridcelltext {

std::string nested_text(const GridCell& cell) {
  return "[" + std::to_string(cell.nested_rows) + "," + std::to_string(cell.nested_columns) + "]";
}

std::string quoted(const std::string& text) { return "\"" + text.substr(0, 253) + "\""; }

}  // namespace gridcelltext

bool CGridCtrl::FormatCell(int32_t row, int32_t column, GridCellRecord& record, std::string& text) {
  record.clear();
  text.clear();
  GridCell cell;
  if (!value_.IsValid() || !grid_get_cell(value_, row, column, cell)) return false;
  return format_cell(cell, row, column, record, text);
}

bool CGridCtrl::format_cell(const GridCell& cell, int32_t row, int32_t column, GridCellRecord& record,
                            std::string& text) {
  record.clear();
  text.clear();
  if (cell.nested_rows > 0) {
    text = gridcelltext::nested_text(cell);
    return true;
  }
  if (cell.is_string) {
    text = gridcelltext::quoted(cell.text);
    return true;
  }
  if (value_.IsComplex()) {
    format_complex_record(cell.re, cell.im, NumFormat, record);
  } else if (IsCellFraction(row, column) && cell.re != 0 && std::isfinite(cell.re)) {
    text = fraction_text(cell.re, NumFormat.FPrecision, IsCellMixedNumber(row, column));
    return true;
  } else {
    format_real_record(cell.re, NumFormat, record);
  }
  text = measuring_text(record);
  return true;
}

bool CGridCtrl::GetCellEditText(int32_t row, int32_t column, std::string& text) {
  text.clear();
  GridCell cell;
  if (!value_.IsValid() || !grid_get_cell(value_, row, column, cell)) return false;
  if (cell.nested_rows > 0) text = gridcelltext::nested_text(cell);
  else if (cell.is_string) text = "\"" + cell.text + "\"";
  else if (value_.IsComplex()) text = edit_text_of_complex(cell.re, cell.im, NumFormat);
  else if (IsCellFraction(row, column) && cell.re != 0 && std::fabs(cell.re) < 1e16)
    text = fraction_text(cell.re, NumFormat.FPrecision, IsCellMixedNumber(row, column));
  else text = edit_text_of_real(cell.re, NumFormat);
  return true;
}

LWSize CGridCtrl::sample_size() const {
  const std::string zeros(15, '0');
  const std::string zt = zeros.substr(0, std::min<uint32_t>(NumFormat.threshold, 15));
  const std::string zp = zeros.substr(0, std::min<uint32_t>(NumFormat.dspprecision, 15));
  std::string a, b;
  if (complex_) {
    a = "-0." + zt + "." + zp + "+0." + zt + "." + zp + "i";
    b = "-0." + zp + "e+000+0." + zp + "e+000i";
  } else {
    a = "-" + zt + "." + zp;
    b = "-0." + zp + "e+000";
  }
  const LWSize sa = text_extent(main_font_, a), sb = text_extent(main_font_, b);
  const int32_t w = std::max(sa.cx, sb.cx), h = std::max(sa.cy, sb.cy);
  return {w + (complex_ ? w / 10 : w / 4), h + h / 3};
}

LWSize CGridCtrl::content_size() {
  if (!value_.IsValid()) return {0, 0};
  int32_t rows = 0, columns = 0;
  if (!value_.GetRowCol(rows, columns)) return {0, 0};
  const LWSize zero = text_extent(main_font_, "00");
  int32_t widest = zero.cx;
  GridCellRecord record;
  std::string text;
  GridCell cell;
  const GridCellReader reader(value_);
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r)
      if (reader.get(r, c, cell) && format_cell(cell, r, c, record, text))
        widest = std::max(widest, text_extent(main_font_, text + "  ").cx);
  return {widest + 10, zero.cy + zero.cy / 3};
}

LWSize CGridCtrl::MeasureCellSize(bool measure) {
  if (measure) {
    const LWSize s = sample_size(), c = content_size();
    cell_width_ = std::max(s.cx, c.cx);
    cell_height_ = std::max(s.cy, c.cy);
  }
  return {cell_width_, cell_height_};
}
