#include "data_value_cells.h"

#include "lwfc/text_cells.h"

namespace dataio {

bool make_data_value(const CellMatrix& cells, CLWDataFactory& factory, CLWDataValue& out) {
  const int32_t rows = cells.rows(), columns = cells.columns();
  const bool made = cells.is_complex() ? factory.CreateComplexMatrix(&out, rows, columns)
                                       : factory.CreateRealMatrix(&out, rows, columns);
  if (!made) return false;
  double* re = out.Lock();
  double* im = cells.is_complex() ? out.LockImaginary() : nullptr;
  if (re == nullptr || (cells.is_complex() && im == nullptr)) {
    if (re != nullptr) out.Unlock();
    out.Destroy();
    return false;
  }
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      const Cell& cell = cells.at(r, c);
      const size_t i = static_cast<size_t>(c) * rows + r;
      re[i] = cell.is_text ? 0 : cell.re;
      if (im != nullptr) im[i] = cell.is_text ? 0 : cell.im;
    }
  if (im != nullptr) out.UnlockImaginary();
  out.Unlock();
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r)
      if (cells.at(r, c).is_text && !out.SetString(r, c, cells.at(r, c).text.c_str())) {
        out.Destroy();
        return false;
      }
  return true;
}

std::optional<CellMatrix> cells_of_data_value(CLWDataValue& value) {
  int32_t rows = 0, columns = 0;
  if (!value.GetRowCol(rows, columns) || rows < 1 || columns < 1 ||
      int64_t{rows} * columns > CellMatrix::kMaxCells)
    return std::nullopt;
  const bool complex = value.IsComplex();
  CellMatrix out(rows, columns, complex);
  const double* re = value.Lock();
  if (re == nullptr) return std::nullopt;
  for (int32_t c = 0; c < columns; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      const double v = re[static_cast<size_t>(c) * rows + r];
      Cell& cell = out.at(r, c);
      if (lwfc::is_text_cell(v) && lwfc::text_of(v, cell.text)) cell.is_text = true;
      else cell.re = lwfc::canonical_number(v);
    }
  value.Unlock();
  if (complex) {
    const double* im = value.LockImaginary();
    if (im != nullptr) {
      for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r)
          if (!out.at(r, c).is_text) out.at(r, c).im = im[static_cast<size_t>(c) * rows + r];
      value.UnlockImaginary();
    }
  }
  return out;
}

}  // namespace dataio
