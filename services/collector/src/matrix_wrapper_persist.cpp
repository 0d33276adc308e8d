// aMatrixWrapper: IPersistStream in the matrix stream format.
#include "collector/matrix_stream.h"
#include "matrix_wrapper.h"
#include "platform/out_value.h"

namespace collector {

HRESULT aMatrixWrapper::IPersistStreamWrapper::GetClassID(CLSID* clsid) {
  return ts::hand_out(clsid, CLSID_MatrixWrapper);
}

HRESULT aMatrixWrapper::IPersistStreamWrapper::IsDirty() { return S_OK; }

HRESULT aMatrixWrapper::IPersistStreamWrapper::Save(IStream* stream, int32_t) {
  if (stream == nullptr) return E_POINTER;
  sMatrix* m = owner_->matrix();
  if (m == nullptr) return E_UNEXPECTED;
  owner_->sanitise();
  return write_matrix_stream(stream, reinterpret_cast<sAnyval*>(m));
}

HRESULT aMatrixWrapper::IPersistStreamWrapper::GetSizeMax(ULARGE_INTEGER* size) {
  if (size == nullptr) return E_POINTER;
  sMatrix* m = owner_->matrix();
  if (m == nullptr) return E_UNEXPECTED;
  owner_->sanitise();
  uint64_t bytes = 0;
  const HRESULT hr = count_matrix_stream(reinterpret_cast<sAnyval*>(m), &bytes);
  if (SUCCEEDED(hr)) size->QuadPart = bytes;
  return hr;
}

// The matrix read replaces the wrapped one. Refused while a plane is locked: the component
// holding it would write into a matrix the wrapper no longer keeps.
HRESULT aMatrixWrapper::IPersistStreamWrapper::Load(IStream* stream) {
  if (stream == nullptr) return E_POINTER;
  if (owner_->data_type_.locked || owner_->imag_.locked) return E_ACCESSDENIED;
  ts::ComPtr<ItsAllocator> gc = owner_->allocator();
  if (!gc) return E_FAIL;
  sAnyval* value = nullptr;
  HRESULT hr = E_FAIL;
  try {
    hr = read_matrix_stream(gc.Get(), stream, &value);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const char*) {  // "size too large"
    return E_FAIL;
  }
  if (FAILED(hr)) return hr;
  // A wrapper shows matrices; a stream whose root is a string is not one of its streams.
  if (value == nullptr || value->type != Mat) return E_FAIL;
  if (HRESULT held = owner_->hold(reinterpret_cast<sMatrix*>(value)); FAILED(held)) return held;
  return hr;
}

}  // namespace collector
