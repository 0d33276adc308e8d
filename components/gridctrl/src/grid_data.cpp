#include "gridctrl/grid_data.h"

#include <cmath>

#include "lwfc/persist_stream.h"
#include "lwfc/text_cells.h"
#include "platform/stream.h"

namespace griddata {

template <class I>
ts::ComPtr<I> query(ILWDataType* data) {
  ts::ComPtr<I> out;
  if (data != nullptr) data->QueryInterface(I::iid, reinterpret_cast<void**>(&out));
  return out;
}

bool inside(const CLWDataValue& v, int32_t row, int32_t column, int32_t& rows) {
  int32_t r = 0, c = 0;
  if (!v.GetRowCol(r, c) || row < 0 || column < 0 || row >= r || column >= c) return false;
  rows = r;
  return true;
}

// A nested array rides in a NaN pattern of the cell's real part: its size, when it has one.
void read_nested_size(ILWDataConv* conv, GridCell& cell) {
  if (conv == nullptr) return;
  ts::ComPtr<ILWDataType> nested;
  if (conv->ElementData(cell.re, &nested) != S_OK || !nested) return;
  CLWDataValue inner;
  inner.Attach(nested.Get());
  int32_t r = 0, c = 0;
  if (inner.GetRowCol(r, c) && r > 0) {
    cell.nested_rows = r;
    cell.nested_columns = c;
  }
}

}  // namespace griddata

bool grid_get_cell(const CLWDataValue& value, int32_t row, int32_t column, GridCell& cell) {
  cell = GridCell{};
  int32_t rows = 0;
  if (!griddata::inside(value, row, column, rows)) return false;
  if (value.IsString(row, column)) {
    auto strings = griddata::query<ILWStringData>(value.Get());
    char buffer[256] = {};
    if (strings) strings->GetString(row, column, buffer, sizeof buffer);
    cell.is_string = true;
    cell.text = buffer;
    return true;
  }
  auto& v = const_cast<CLWDataValue&>(value);
  const size_t at = static_cast<size_t>(row) + static_cast<size_t>(column) * static_cast<size_t>(rows);
  const double* re = v.Lock();
  if (re == nullptr) return false;
  cell.re = re[at];
  v.Unlock();
  if (value.IsComplex()) {
    if (const double* im = v.LockImaginary()) {
      cell.im = im[at];
      v.UnlockImaginary();
    }
  }
  if (std::isnan(cell.re)) griddata::read_nested_size(griddata::query<ILWDataConv>(value.Get()).Get(), cell);
  return true;
}

GridCellReader::GridCellReader(const CLWDataValue& value) : value_(const_cast<CLWDataValue&>(value)) {
  if (!value_.GetRowCol(rows_, columns_)) rows_ = columns_ = 0;
  strings_ = griddata::query<ILWStringData>(value_.Get());
  conv_ = griddata::query<ILWDataConv>(value_.Get());
  re_ = value_.Lock();
  if (value_.IsComplex()) im_ = value_.LockImaginary();
}

GridCellReader::~GridCellReader() {
  if (re_ != nullptr) value_.Unlock();
  if (im_ != nullptr) value_.UnlockImaginary();
}

bool GridCellReader::get(int32_t row, int32_t column, GridCell& cell) const {
  cell = GridCell{};
  if (re_ == nullptr || row < 0 || column < 0 || row >= rows_ || column >= columns_) return false;
  int32_t is_string = 0;
  if (strings_ && SUCCEEDED(strings_->IsString(row, column, &is_string)) && is_string != 0) {
    char buffer[256] = {};
    strings_->GetString(row, column, buffer, sizeof buffer);
    cell.is_string = true;
    cell.text = buffer;
    return true;
  }
  const size_t at = static_cast<size_t>(row) + static_cast<size_t>(column) * static_cast<size_t>(rows_);
  cell.re = re_[at];
  if (im_ != nullptr) cell.im = im_[at];
  if (std::isnan(cell.re)) griddata::read_nested_size(conv_.Get(), cell);
  return true;
}

bool grid_set_cell(CLWDataValue& value, int32_t row, int32_t column, const GridCell& cell) {
  int32_t rows = 0;
  if (!griddata::inside(value, row, column, rows)) return false;
  if (cell.is_string) return value.SetString(row, column, cell.text.c_str());
  const bool was_text = value.IsString(row, column);
  const size_t at = static_cast<size_t>(row) + static_cast<size_t>(column) * static_cast<size_t>(rows);
  double* re = value.Lock();
  if (re == nullptr) return false;
  // A text cell owns its text: it goes with the cell.
  if (was_text && lwfc::has_text_pattern(re[at])) lwfc::text_free(lwfc::text_handle(re[at]));
  re[at] = cell.re;
  value.Unlock();
  if (value.IsComplex()) {
    double* im = value.LockImaginary();
    if (im == nullptr) return false;
    im[at] = cell.im;
    value.UnlockImaginary();
  }
  return true;
}

ILWDataType* grid_nested_array(const CLWDataValue& value, int32_t row, int32_t column) {
  int32_t rows = 0;
  if (!griddata::inside(value, row, column, rows) || value.IsString(row, column)) return nullptr;
  auto conv = griddata::query<ILWDataConv>(value.Get());
  if (!conv) return nullptr;
  auto& v = const_cast<CLWDataValue&>(value);
  const double* re = v.Lock();
  if (re == nullptr) return nullptr;
  const double element = re[static_cast<size_t>(row) + static_cast<size_t>(column) * static_cast<size_t>(rows)];
  v.Unlock();
  ILWDataType* nested = nullptr;
  if (conv->ElementData(element, &nested) != S_OK) {
    if (nested != nullptr) nested->Release();
    return nullptr;
  }
  return nested;
}

namespace griddata {

// Copies the cells of `from` starting at (r0, c0) into `to` from (0, 0) on, as far as both reach.
bool copy_cells(const CLWDataValue& from, int32_t r0, int32_t c0, CLWDataValue& to, int32_t tr0, int32_t tc0,
                int32_t count_rows, int32_t count_columns) {
  for (int32_t c = 0; c < count_columns; ++c)
    for (int32_t r = 0; r < count_rows; ++r) {
      GridCell cell;
      if (!grid_get_cell(from, r0 + r, c0 + c, cell)) return false;
      if (!grid_set_cell(to, tr0 + r, tc0 + c, cell)) return false;
    }
  return true;
}

}  // namespace griddata

bool grid_grow(CLWDataValue& value, CLWDataFactory& factory, int32_t rows, int32_t columns, bool complex) {
  CLWDataValue grown;
  const bool made = complex ? factory.CreateComplexMatrix(&grown, rows, columns)
                            : factory.CreateRealMatrix(&grown, rows, columns);
  if (!made) return false;
  int32_t r = 0, c = 0;
  if (value.GetRowCol(r, c) &&
      !griddata::copy_cells(value, 0, 0, grown, 0, 0, std::min(r, rows), std::min(c, columns)))
    return false;
  value.Destroy();
  value.Attach(grown.Get());
  return true;
}

bool grid_copy_block(const CLWDataValue& value, CLWDataFactory& factory, int32_t first_row,
                     int32_t first_column, int32_t last_row, int32_t last_column, CLWDataValue& out) {
  int32_t rows = 0, columns = 0;
  if (out.IsValid() || !value.GetRowCol(rows, columns)) return false;
  first_row = std::max(first_row, 0);
  first_column = std::max(first_column, 0);
  last_row = std::min(last_row, rows - 1);
  last_column = std::min(last_column, columns - 1);
  if (last_row < first_row || last_column < first_column) return false;
  const int32_t n_rows = last_row - first_row + 1, n_columns = last_column - first_column + 1;
  const bool made = value.IsComplex() ? factory.CreateComplexMatrix(&out, n_rows, n_columns)
                                      : factory.CreateRealMatrix(&out, n_rows, n_columns);
  if (!made) return false;
  if (!griddata::copy_cells(value, first_row, first_column, out, 0, 0, n_rows, n_columns)) {
    out.Destroy();
    return false;
  }
  return true;
}

std::vector<uint8_t> grid_save_value(const CLWDataValue& value) {
  std::vector<uint8_t> out{0};
  auto persist = griddata::query<IPersistStream>(value.Get());
  ts::ComPtr<IStream> stream;
  if (!persist || FAILED(ts::create_memory_stream(&stream)) || FAILED(persist->Save(stream.Get(), 0)))
    return out;
  out[0] = value.IsComplex() ? 2 : 1;
  const std::vector<uint8_t> bytes = ts::stream_bytes(stream.Get());
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

bool grid_load_value(const uint8_t* bytes, size_t size, CLWDataFactory& factory, CLWDataValue& value) {
  if (value.IsValid() || bytes == nullptr || size < 1) return false;
  if (bytes[0] == 0) return size == 1;
  if (bytes[0] > 2) return false;
  CLWDataValue made;
  if (!(bytes[0] == 2 ? factory.CreateComplexMatrix(&made, 1, 1) : factory.CreateRealMatrix(&made, 1, 1)))
    return false;
  auto persist = griddata::query<IPersistStream>(made.Get());
  ts::ComPtr<IStream> stream;
  if (!persist || FAILED(ts::create_memory_stream(std::span<const uint8_t>(bytes + 1, size - 1), &stream)) ||
      FAILED(persist->Load(stream.Get())))
    return false;
  value.Attach(made.Get());
  return true;
}
