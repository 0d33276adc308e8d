#include "data_matrix.h"

#include <new>

#include "platform/com_object.h"

namespace lwdata {
namespace {

// Elements of one plane, so that its bytes fit the 32-bit sizes of matrix planes.
constexpr int64_t MAX_ELEMENTS = (int64_t{1} << 28) - 1;

HRESULT create(bool complex, IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* m = new (std::nothrow) DataMatrix(complex);
  if (m == nullptr) return E_OUTOFMEMORY;
  m->AddRef();
  const HRESULT hr = m->QueryInterface(riid, object);
  m->Release();
  return hr;
}

}  // namespace

DataMatrix::DataMatrix(bool complex) noexcept : complex_(complex) {
  ts::module_object_created();
}

DataMatrix::~DataMatrix() { ts::module_object_destroyed(); }

HRESULT DataMatrix::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid == IUnknown::iid || riid == ILWDataType::iid) {
    *object = static_cast<ILWDataType*>(this);
  } else if (riid == ILW2DData::iid) {
    *object = static_cast<ILW2DData*>(this);
  } else if (riid == ILWDataImag::iid && complex_) {
    *object = static_cast<ILWDataImag*>(&imag_);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

uint32_t DataMatrix::AddRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t DataMatrix::Release() {
  const uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

HRESULT DataMatrix::GetType(int32_t* type) {
  if (type == nullptr) return E_POINTER;
  *type = complex_ ? 3 : 1;
  return S_OK;
}

HRESULT DataMatrix::GetDims(uint32_t* dims) {
  if (dims == nullptr) return E_POINTER;
  *dims = 2;
  return S_OK;
}

HRESULT DataMatrix::GetBounds(tagLWDATABOUNDS* bounds) {
  if (bounds == nullptr) return E_POINTER;
  bounds[0] = {0, columns_ - 1};
  bounds[1] = {0, rows_ - 1};
  return S_OK;
}

HRESULT DataMatrix::GetElementSize(uint32_t* size) {
  if (size == nullptr) return E_POINTER;
  *size = sizeof(double);
  return S_OK;
}

HRESULT DataMatrix::lock_plane(std::vector<double>& plane, bool& locked, double** data) const {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  if (rows_ == 0) return E_UNEXPECTED;  // not sized yet
  if (locked) return S_FALSE;
  locked = true;
  *data = plane.data();
  return S_OK;
}

HRESULT DataMatrix::Lock(double** data) { return lock_plane(re_, re_locked_, data); }

HRESULT DataMatrix::Unlock() {
  re_locked_ = false;
  return S_OK;
}

HRESULT DataMatrix::ImagPart::Lock(double** data) {
  return owner_->lock_plane(owner_->im_, locked, data);
}

HRESULT DataMatrix::ImagPart::Unlock() {
  locked = false;
  return S_OK;
}

HRESULT DataMatrix::Clone(ILWDataType** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = nullptr;
  auto* twin = new (std::nothrow) DataMatrix(complex_);
  if (twin == nullptr) return E_OUTOFMEMORY;
  twin->AddRef();
  try {
    twin->re_ = re_;
    twin->im_ = im_;
  } catch (const std::bad_alloc&) {
    twin->Release();
    return E_OUTOFMEMORY;
  }
  twin->rows_ = rows_;
  twin->columns_ = columns_;
  *copy = twin;  // the reference taken above
  return S_OK;
}

HRESULT DataMatrix::SetSize(int32_t rows, int32_t columns) {
  if (rows < 1 || columns < 1) return E_INVALIDARG;
  if (re_locked_ || imag_.locked) return E_ACCESSDENIED;
  const int64_t n = int64_t{rows} * columns;
  if (n > MAX_ELEMENTS) return E_OUTOFMEMORY;
  try {
    std::vector<double> re(static_cast<size_t>(n), 0.0);
    std::vector<double> im(complex_ ? static_cast<size_t>(n) : 0, 0.0);
    re_.swap(re);
    im_.swap(im);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  rows_ = rows;
  columns_ = columns;
  return S_OK;
}

HRESULT create_real_matrix(IUnknown* outer, REFIID riid, void** object) {
  return create(false, outer, riid, object);
}

HRESULT create_complex_matrix(IUnknown* outer, REFIID riid, void** object) {
  return create(true, outer, riid, object);
}

}  // namespace lwdata
