// CRealMatrix and CComplexMatrix: IPersistStream in the stored form of component data, and
// the dispatch table of "GetDataType".
#include <new>

#include "data_matrix.h"
#include "lwfc/data_dispatch.h"
#include "lwfc/data_record.h"
#include "lwfc/text_cells.h"

namespace lwdata {

HRESULT DataMatrix::GetClassID(CLSID* clsid) {
  return answer_class_id(clsid, complex_ ? CLSID_CComplexMatrix : CLSID_CRealMatrix);
}

HRESULT DataMatrix::IsDirty() {
  std::lock_guard guard(lock_);
  return holds_data_ ? S_FALSE : S_OK;
}

HRESULT DataMatrix::GetSizeMax(ULARGE_INTEGER*) { return E_NOTIMPL; }

HRESULT DataMatrix::Save(IStream* stream, int32_t) {
  if (stream == nullptr) return E_POINTER;
  lwfc::DataRecord record;
  try {
    std::lock_guard guard(lock_);
    record.rows = rows_;
    record.columns = columns_;
    record.cells.resize(cells_.size());
    for (size_t k = 0; k < cells_.size(); ++k) {
      std::string text;
      if (lwfc::text_of(cells_[k], text)) {
        record.texts.emplace_back(static_cast<uint32_t>(k), std::move(text));
      } else {
        record.cells[k] = lwfc::canonical_number(cells_[k]);
      }
    }
    record.imaginary = imag_;
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
  return SUCCEEDED(lwfc::write_data_record(stream, complex_, record)) ? S_OK : E_FAIL;
}

// Replaces the object's cells only when the whole record is sound; nothing changes otherwise.
HRESULT DataMatrix::Load(IStream* stream) {
  if (stream == nullptr) return E_POINTER;
  {
    std::lock_guard guard(lock_);
    if (locked_ || imag_locked_) return E_ACCESSDENIED;
  }
  lwfc::DataRecord record;
  if (FAILED(lwfc::read_data_record(stream, complex_, record))) return E_FAIL;
  std::vector<uint32_t> handles;
  try {
    handles.reserve(record.texts.size());
    for (const auto& [cell, text] : record.texts) {
      const uint32_t handle = lwfc::text_alloc(text);
      if (handle == 0) throw std::bad_alloc();
      handles.push_back(handle);
      record.cells[cell] = lwfc::make_text_cell(handle);
    }
    for (double& cell : record.cells)
      if (!lwfc::is_text_cell(cell)) cell = lwfc::canonical_number(cell);
    // A complex record without imaginary parts: a zero plane.
    if (complex_ && record.imaginary.empty()) record.imaginary.assign(record.cells.size(), 0.0);
  } catch (const std::bad_alloc&) {
    for (uint32_t handle : handles) lwfc::text_free(handle);
    return E_FAIL;
  }
  std::lock_guard guard(lock_);
  if (locked_ || imag_locked_) {
    for (uint32_t handle : handles) lwfc::text_free(handle);
    return E_ACCESSDENIED;
  }
  adopt(record.rows, record.columns, std::move(record.cells), std::move(record.imaginary));
  return S_OK;
}

const ts::DispatchTable<DataMatrix::DispPart>& DataMatrix::DispPart::dispatch_table() {
  return lwfc::data_dispatch_table<DispPart>();
}

}  // namespace lwdata
