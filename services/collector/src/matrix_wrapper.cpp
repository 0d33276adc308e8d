// aMatrixWrapper: lifetime, the interface map, the handle cells and the known references.
#include "matrix_wrapper.h"

#include <bit>
#include <cstring>
#include <limits>
#include <new>

#include "matrix_records.h"
#include "values/embedded.h"

namespace collector {

HRESULT aMatrixWrapper::create(IGarbageCollector* collector, sMatrix* matrix, REFIID riid,
                               void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (collector == nullptr || matrix == nullptr) return E_INVALIDARG;
  auto* wrapper = new (std::nothrow) aMatrixWrapper(collector);
  if (wrapper == nullptr) return E_OUTOFMEMORY;
  wrapper->AddRef();  // released below: the caller's reference comes from QueryInterface
  HRESULT hr = E_OUTOFMEMORY;
  if (SUCCEEDED(collector->AllocHandle(&wrapper->cell_)) && wrapper->cell_ != nullptr &&
      SUCCEEDED(collector->AllocConsHandle(&wrapper->keep_)) && wrapper->keep_ != nullptr) {
    *wrapper->keep_ = nullptr;
    hr = wrapper->hold(matrix);
  }
  if (SUCCEEDED(hr)) hr = wrapper->QueryInterface(riid, out);
  wrapper->Release();
  return hr;
}

aMatrixWrapper::aMatrixWrapper(IGarbageCollector* collector) noexcept : collector_(collector) {
  ts::module_object_created();
}

aMatrixWrapper::~aMatrixWrapper() {
  if (cell_ != nullptr) collector_->RemoveHandle(cell_);
  if (keep_ != nullptr) collector_->RemoveConsHandle(keep_);
  ts::module_object_destroyed();
}

HRESULT aMatrixWrapper::QueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (riid == IUnknown::iid || riid == ILWDataType::iid) {
    *object = static_cast<ILWDataType*>(&data_type_);
  } else if (riid == ILWDataConv::iid) {
    *object = static_cast<ILWDataConv*>(&conv_);
  } else if (riid == ILWDataImag::iid) {
    const sMatrix* m = matrix();
    if (m == nullptr || m->data.ivp == nullptr) return E_NOINTERFACE;
    *object = static_cast<ILWDataImag*>(&imag_);
  } else if (riid == IPersistStream::iid) {
    *object = static_cast<IPersistStream*>(&persist_);
  } else if (riid == ILWDataDisp::iid) {
    *object = static_cast<ILWDataDisp*>(&disp_);
  } else if (riid == IDispatch::iid) {
    *object = static_cast<IDispatch*>(&disp_);
  } else if (riid == ISupportErrorInfo::iid) {
    *object = static_cast<ISupportErrorInfo*>(&errors_);
  } else if (riid == ILWUnitData::iid) {
    *object = static_cast<ILWUnitData*>(&units_);
  } else if (riid == ILWStringData::iid) {
    *object = static_cast<ILWStringData*>(&strings_);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

uint32_t aMatrixWrapper::AddRef() { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t aMatrixWrapper::Release() {
  const uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete this;
  return left;
}

sMatrix* aMatrixWrapper::matrix() const {
  sAnyval* v = cell_ != nullptr ? *cell_ : nullptr;
  if (v == nullptr || is_pseudo_pointer(v) || v->type != Mat) return nullptr;
  return reinterpret_cast<sMatrix*>(v);
}

ts::ComPtr<ItsAllocator> aMatrixWrapper::allocator() const {
  ts::ComPtr<ItsAllocator> gc;
  collector_.QueryInterface(gc);
  return gc;
}

HRESULT aMatrixWrapper::hold(sMatrix* m) {
  *cell_ = reinterpret_cast<sAnyval*>(m);
  if (m->data.rvp == nullptr) return S_OK;
  const int64_t rows = m->data.dims[0];
  const int64_t cols = m->data.dims[1];
  for (int64_t j = 0; j < cols; ++j) {
    const double* column = m->data.rvp + j * m->_anr;
    for (int64_t i = 0; i < rows; ++i) {
      if (sAnyval* v = embedded_value(column[i])) {
        if (HRESULT hr = learn(v); FAILED(hr)) return hr;
      }
    }
  }
  return S_OK;
}

HRESULT aMatrixWrapper::learn(sAnyval* value) {
  const auto bits = std::bit_cast<uint64_t>(make_embedded(value));
  if (known_.contains(bits)) return S_OK;
  ts::ComPtr<ItsAllocator> gc = allocator();
  sCons* cell = nullptr;
  if (!gc || FAILED(gc->mkCons(&cell)) || cell == nullptr) return E_OUTOFMEMORY;
  cell->_hd = value;
  cell->_tl = *keep_;
  *keep_ = cell;
  try {
    known_.insert(bits);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

sAnyval* aMatrixWrapper::known_value(double element) const {
  if (!is_embedded(element)) return nullptr;
  if (!known_.contains(std::bit_cast<uint64_t>(element))) return nullptr;
  return embedded_value(element);
}

void aMatrixWrapper::sanitise() const {
  const sMatrix* m = matrix();
  if (m == nullptr || m->data.rvp == nullptr) return;
  const int64_t rows = m->data.dims[0];
  const int64_t cols = m->data.dims[1];
  for (int64_t j = 0; j < cols; ++j) {
    double* column = m->data.rvp + j * m->_anr;
    for (int64_t i = 0; i < rows; ++i) {
      if (is_embedded(column[i]) && known_value(column[i]) == nullptr)
        column[i] = std::numeric_limits<double>::quiet_NaN();
    }
  }
}

bool aMatrixWrapper::ensure_real_plane(sMatrix* m) {
  if (m->data.rvp != nullptr) return true;
  ts::ComPtr<ItsAllocator> gc = allocator();
  const uint32_t n = m->data.allocSize / 8;
  double* plane = nullptr;
  try {
    if (!gc || n == 0 || FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n))) || !plane)
      return false;
  } catch (const char*) {  // "size too large"
    return false;
  }
  m->data.rvp = plane;
  apply_outside_data_rule(m);  // a large plane is released with its record
  return true;
}

double* aMatrixWrapper::element(int32_t row, int32_t column) const {
  sMatrix* m = matrix();
  if (m == nullptr || m->data.rvp == nullptr) return nullptr;
  if (row < 0 || column < 0 || row >= m->data.dims[0] || column >= m->data.dims[1])
    return nullptr;
  return m->data.rvp + row + int64_t{column} * m->_anr;
}

}  // namespace collector
