// CreateObject: engine values as component data objects. Numbers become 1 x 1 objects of the
// component data library; strings and matrices become matrix wrappers over private copies.
#include <new>

#include "garbage_collector.h"
#include "matrix_wrapper.h"
#include "platform/class_table.h"
#include "values/embedded.h"
#include "values/views.h"

namespace collector {
namespace {

// Writes one element through a lock of the plane (ILWDataType or ILWDataImag).
template <class I>
HRESULT write_locked(I* data, double x) {
  double* plane = nullptr;
  const HRESULT hr = data->Lock(&plane);
  if (hr != S_OK || plane == nullptr) {
    if (hr == S_OK) data->Unlock();
    return FAILED(hr) ? hr : E_FAIL;
  }
  plane[0] = x;
  return data->Unlock();
}

// A 1 x 1 CRealMatrix (or CComplexMatrix for a non-zero imaginary part) holding the number.
HRESULT number_object(const sComplex* z, IUnknown** ret) {
  const bool complex = z->data.ip != 0;
  ts::ComPtr<ILW2DData> sized;
  HRESULT hr = CoCreateInstance(complex ? CLSID_CComplexMatrix : CLSID_CRealMatrix, nullptr,
                                CLSCTX_INPROC_SERVER, ILW2DData::iid,
                                reinterpret_cast<void**>(sized.ReleaseAndGetAddressOf()));
  if (FAILED(hr)) return hr;
  if (!sized) return E_FAIL;
  if (hr = sized->Create(1, 1); FAILED(hr)) return hr;
  if (complex) {
    ts::ComPtr<ILWDataImag> imag;
    if (hr = sized.QueryInterface(imag); FAILED(hr)) return hr;
    if (hr = write_locked(imag.Get(), z->data.ip); FAILED(hr)) return hr;
  }
  ts::ComPtr<ILWDataType> data;
  if (hr = sized.QueryInterface(data); FAILED(hr)) return hr;
  if (hr = write_locked(data.Get(), z->data.rp); FAILED(hr)) return hr;
  *ret = data.Detach();
  return S_OK;
}

// A 1 x 1 matrix holding the string as its embedded element; null without memory.
sMatrix* string_matrix(ItsAllocator* gc, sAnyval* text) {
  double* plane = aMatrix::mkDbl(gc, 1);
  aMatrix* m = aMatrix::mk(gc, 1, 1, plane, nullptr, 8);
  if (m == nullptr || m->data.rvp == nullptr) return nullptr;
  m->data.rvp[0] = make_embedded(text);
  m->_flags |= MATRIX_HAS_EMBEDDED;
  return m;
}

}  // namespace

HRESULT create_data_object(IGarbageCollector* collector, sAnyval* value, IUnknown** ret) {
  if (ret == nullptr) return E_POINTER;
  *ret = nullptr;
  if (value == nullptr || is_pseudo_pointer(value)) return S_FALSE;
  if (value->type == UnitedValue) {
    value = reinterpret_cast<sPair*>(value)->_first;
    if (value == nullptr || is_pseudo_pointer(value)) return S_FALSE;
  }
  if (value->type == Num) return number_object(reinterpret_cast<sComplex*>(value), ret);
  if (value->type != Str && value->type != Mat) return S_FALSE;

  ts::ComPtr<ItsAllocator> gc;
  if (FAILED(ts::ComPtr<IGarbageCollector>(collector).QueryInterface(gc)) || !gc) return S_FALSE;
  try {
    sMatrix* source = value->type == Str ? string_matrix(gc.Get(), value)
                                         : reinterpret_cast<sMatrix*>(value);
    if (source == nullptr) return S_FALSE;
    aMatrix* copy = aMatrix::cp(gc.Get(), static_cast<aMatrix*>(source), true);
    if (copy == nullptr) return S_FALSE;
    IUnknown* wrapper = nullptr;
    if (FAILED(aMatrixWrapper::create(collector, copy, IUnknown::iid,
                                      reinterpret_cast<void**>(&wrapper))))
      return S_FALSE;
    *ret = wrapper;
    return S_OK;
  } catch (const std::bad_alloc&) {
    return S_FALSE;
  } catch (const char*) {  // "size too large"
    return S_FALSE;
  }
}

HRESULT CGarbageCollector::CreateObject(sAnyval* value, IUnknown** ret) {
  return create_data_object(this, value, ret);
}

}  // namespace collector
