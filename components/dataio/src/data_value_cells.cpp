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

namespace dataio {

std::string value_plane_text(CLWDataValue& value, bool imaginary) {
  const auto m = cells_of_data_value(value);
  if (!m || (imaginary && !m->is_complex())) return {};
  CellMatrix parts(m->rows(), m->columns());
  for (int32_t c = 0; c < m->columns(); ++c)
    for (int32_t r = 0; r < m->rows(); ++r) {
      const Cell& cell = m->at(r, c);
      if (!imaginary) parts.at(r, c) = Cell{cell.re, 0, cell.is_text, cell.text};
      else parts.at(r, c).re = cell.is_text ? 0 : cell.im;
    }
  return parts.to_tab_text();
}

bool value_with_plane_text(CLWDataValue& current, const std::string& text, bool imaginary, CLWDataFactory& factory,
                           CLWDataValue& made) {
  auto cells = CellMatrix::from_tab_text(text);
  if (!cells) return false;
  if (imaginary) {
    auto paired = cells_of_data_value(current);
    if (!paired || cells->rows() != paired->rows() || cells->columns() != paired->columns() || cells->is_complex())
      return false;
    for (int32_t c = 0; c < cells->columns(); ++c)
      for (int32_t r = 0; r < cells->rows(); ++r)
        if (cells->at(r, c).is_text) return false;
    paired->set_complex(true);
    for (int32_t c = 0; c < paired->columns(); ++c)
      for (int32_t r = 0; r < paired->rows(); ++r)
        if (!paired->at(r, c).is_text) paired->at(r, c).im = cells->at(r, c).re;
    cells = std::move(paired);
  }
  return make_data_value(*cells, factory, made);
}

}  // namespace dataio
