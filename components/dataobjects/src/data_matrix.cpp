#include "data_matrix.h"

#include <new>

#include "lwfc/data_record.h"
#include "lwfc/text_cells.h"
#include "platform/com_object.h"

namespace lwdata {
namespace {

DataMatrix* make(bool complex) {
  auto* m = new (std::nothrow) DataMatrix(complex);
  if (m != nullptr) m->AddRef();
  return m;
}

HRESULT create(bool complex, IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  DataMatrix* m = make(complex);
  if (m == nullptr) return E_OUTOFMEMORY;
  const HRESULT hr = m->QueryInterface(riid, object);
  m->Release();
  return hr;
}

}  // namespace

DataMatrix::DataMatrix(bool complex) noexcept : complex_(complex) {}

DataMatrix::~DataMatrix() { free_texts(); }

void DataMatrix::free_texts() noexcept {
  for (double cell : cells_)
    if (lwfc::has_text_pattern(cell)) lwfc::text_free(lwfc::text_handle(cell));
}

HRESULT DataMatrix::QueryInterface(REFIID riid, void** object) {
  void* part = nullptr;
  if (riid == IDispatch::iid || riid == ILWDataDisp::iid ||
      riid == (complex_ ? DIID_CComplexMatrix : DIID_CRealMatrix))
    part = static_cast<ILWDataDisp*>(&disp_);
  else if (riid == ILWDataImag::iid && complex_)
    part = static_cast<ILWDataImag*>(&imag_part_);
  if (part == nullptr) return ComObject::QueryInterface(riid, object);
  if (object == nullptr) return E_POINTER;
  *object = part;
  AddRef();
  return S_OK;
}

HRESULT DataMatrix::GetType(int32_t* type) {
  if (type == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  *type = rows_ == 0 ? 0 : (complex_ ? 3 : 1);
  return S_OK;
}

HRESULT DataMatrix::GetDims(uint32_t* dims) {
  if (dims == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  *dims = rows_ == 0 ? 0 : (rows_ == 1 && columns_ == 1 ? 1 : 2);
  return S_OK;
}

HRESULT DataMatrix::GetBounds(tagLWDATABOUNDS* bounds) {
  if (bounds == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  if (rows_ == 0) return S_OK;
  bounds[0] = {0, columns_ - 1};
  if (rows_ != 1 || columns_ != 1) bounds[1] = {0, rows_ - 1};
  return S_OK;
}

HRESULT DataMatrix::GetElementSize(uint32_t* size) {
  if (size == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  *size = rows_ == 0 ? 0 : sizeof(double);
  return S_OK;
}

HRESULT DataMatrix::lock_plane(std::vector<double>& plane, bool& locked, double** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  std::lock_guard guard(lock_);
  if (rows_ == 0) return E_UNEXPECTED;  // not sized yet
  if (locked) return E_ACCESSDENIED;
  locked = true;
  *data = plane.data();
  return S_OK;
}

HRESULT DataMatrix::unlock_plane(bool& locked) {
  std::lock_guard guard(lock_);
  if (!locked) return E_ACCESSDENIED;
  locked = false;
  return S_OK;
}

HRESULT DataMatrix::Lock(double** data) { return lock_plane(cells_, locked_, data); }
HRESULT DataMatrix::Unlock() { return unlock_plane(locked_); }
HRESULT DataMatrix::ImagPart::Lock(double** data) {
  return owner_->lock_plane(owner_->imag_, owner_->imag_locked_, data);
}
HRESULT DataMatrix::ImagPart::Unlock() { return owner_->unlock_plane(owner_->imag_locked_); }

HRESULT DataMatrix::Clone(ILWDataType** copy) { return CopyRange(copy, 0, -1, 0, -1); }

void DataMatrix::adopt(int32_t rows, int32_t columns, std::vector<double>&& cells,
                       std::vector<double>&& imaginary) noexcept {
  free_texts();
  cells_ = std::move(cells);
  imag_ = std::move(imaginary);
  rows_ = rows;
  columns_ = columns;
  holds_data_ = true;
}

HRESULT DataMatrix::Create(int32_t rows, int32_t columns) {
  if (rows < 1 || columns < 1) return E_OUTOFMEMORY;
  const int64_t n = int64_t{rows} * columns;
  if (n > lwfc::MAX_DATA_ELEMENTS) return E_OUTOFMEMORY;
  std::lock_guard guard(lock_);
  if (locked_ || imag_locked_) return E_ACCESSDENIED;
  try {
    std::vector<double> cells(static_cast<size_t>(n), 0.0);
    std::vector<double> imaginary(complex_ ? static_cast<size_t>(n) : 0, 0.0);
    adopt(rows, columns, std::move(cells), std::move(imaginary));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT DataMatrix::Reserved() { return S_FALSE; }

HRESULT DataMatrix::CreateNew(ILW2DData** object) {
  if (object == nullptr) return E_POINTER;
  DataMatrix* m = make(complex_);
  *object = m;  // the creation reference
  return m == nullptr ? E_OUTOFMEMORY : S_OK;
}

int64_t DataMatrix::cell_index(int32_t row, int32_t column) const {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return -1;
  return int64_t{column} * rows_ + row;
}

HRESULT DataMatrix::CopyRange(ILWDataType** out, int32_t start_row, int32_t end_row,
                              int32_t start_column, int32_t end_column) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  ts::ComPtr<ILWDataType> copy;
  {
    std::lock_guard guard(lock_);
    if (rows_ == 0) return E_UNEXPECTED;
    if (end_row < start_row) start_row = 0, end_row = rows_ - 1;
    if (end_column < start_column) start_column = 0, end_column = columns_ - 1;
    if (start_row < 0 || end_row >= rows_ || start_column < 0 || end_column >= columns_)
      return E_INVALIDARG;
    const int32_t rows = end_row - start_row + 1;
    const int32_t columns = end_column - start_column + 1;
    DataMatrix* m = make(complex_);
    if (m == nullptr) return E_OUTOFMEMORY;
    copy.Attach(static_cast<ILWDataType*>(m));
    if (FAILED(m->Create(rows, columns))) return E_OUTOFMEMORY;
    for (int32_t c = 0; c < columns; ++c) {
      for (int32_t r = 0; r < rows; ++r) {
        const size_t from = static_cast<size_t>(cell_index(start_row + r, start_column + c));
        const size_t to = static_cast<size_t>(int64_t{c} * rows + r);
        double cell = lwfc::canonical_number(cells_[from]);
        std::string text;
        if (lwfc::text_of(cell, text)) {
          const uint32_t handle = lwfc::text_alloc(text);
          if (handle == 0) return E_OUTOFMEMORY;
          cell = lwfc::make_text_cell(handle);
        }
        m->cells_[to] = cell;
        if (complex_) m->imag_[to] = imag_[from];
      }
    }
  }
  *out = copy.Detach();
  return S_OK;
}

HRESULT DataMatrix::GetDimCount(int32_t* count) {
  if (count == nullptr) return E_POINTER;
  *count = 9;
  return S_OK;
}

HRESULT DataMatrix::SetDims(const double*, int32_t) { return S_OK; }

HRESULT DataMatrix::GetDim(int32_t index, double* exponent) {
  if (exponent == nullptr) return E_POINTER;
  if (index < 0 || index >= 9) return E_INVALIDARG;
  std::lock_guard guard(lock_);
  *exponent = exponents_[index];
  return S_OK;
}

HRESULT DataMatrix::SetDim(int32_t index, double exponent) {
  if (index < 0 || index >= 9) return E_INVALIDARG;
  std::lock_guard guard(lock_);
  exponents_[index] = exponent;
  return S_OK;
}

HRESULT DataMatrix::SetExtra(int32_t value) {
  std::lock_guard guard(lock_);
  unit_system_ = value;
  return S_OK;
}

HRESULT DataMatrix::GetExtra(int32_t* value) {
  if (value == nullptr) return E_POINTER;
  std::lock_guard guard(lock_);
  *value = unit_system_;
  return S_OK;
}

HRESULT create_real_matrix(IUnknown* outer, REFIID riid, void** object) {
  return create(false, outer, riid, object);
}

HRESULT create_complex_matrix(IUnknown* outer, REFIID riid, void** object) {
  return create(true, outer, riid, object);
}

}  // namespace lwdata
