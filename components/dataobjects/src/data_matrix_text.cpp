// CRealMatrix and CComplexMatrix: text cells (ILWStringData) and the texts of cell values
// (ILWDataConv). A cell is a text only when the shared text allocator knows its handle.
#include <cstring>

#include "data_matrix.h"
#include "lwfc/text_cells.h"

namespace lwdata {

HRESULT DataMatrix::GetString(int32_t row, int32_t column, char* buffer, uint32_t size) {
  if (buffer == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  const int64_t at = cell_index(row, column);
  if (at < 0) return E_FAIL;
  const HRESULT hr = lwfc::copy_text_of(cells_[static_cast<size_t>(at)], buffer, size);
  return hr == S_FALSE ? lwfc::BUFFER_TOO_SMALL : hr;
}

HRESULT DataMatrix::SetString(int32_t row, int32_t column, const char* text) {
  if (text == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  const int64_t at = cell_index(row, column);
  if (at < 0) return E_FAIL;
  if (locked_) return E_ACCESSDENIED;
  const uint32_t handle = lwfc::text_alloc(text, std::strlen(text));
  if (handle == 0) return E_OUTOFMEMORY;
  double& cell = cells_[static_cast<size_t>(at)];
  if (lwfc::has_text_pattern(cell)) lwfc::text_free(lwfc::text_handle(cell));
  cell = lwfc::make_text_cell(handle);
  return S_OK;
}

HRESULT DataMatrix::IsString(int32_t row, int32_t column, int32_t* is_string) {
  if (is_string == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  const int64_t at = cell_index(row, column);
  if (at < 0) return E_FAIL;
  *is_string = lwfc::is_text_cell(cells_[static_cast<size_t>(at)]) ? 1 : 0;
  return S_OK;
}

HRESULT DataMatrix::ElementData(double, ILWDataType** data) {
  if (data != nullptr) *data = nullptr;
  return E_NOTIMPL;
}

HRESULT DataMatrix::ElementText(double element, char* buffer, uint32_t size) {
  const HRESULT hr = lwfc::copy_text_of(element, buffer, size);
  return FAILED(hr) ? hr : S_OK;  // a cut text is this method's contract
}

}  // namespace lwdata
