// aMatrixWrapper: the planes (ILWDataType, ILWDataImag), the unit data and ISupportErrorInfo.
#include "matrix_wrapper.h"
#include "platform/out_value.h"

namespace collector {

HRESULT aMatrixWrapper::ILWDataTypeWrapper::GetType(int32_t* type) {
  if (type == nullptr) return E_POINTER;
  const sMatrix* m = owner_->matrix();
  if (m == nullptr) return S_FALSE;
  *type = (m->data.rvp != nullptr ? 1 : 0) + (m->data.ivp != nullptr ? 2 : 0);
  return S_OK;
}

HRESULT aMatrixWrapper::ILWDataTypeWrapper::GetDims(uint32_t* dims) {
  return ts::hand_out(dims, 2);
}

HRESULT aMatrixWrapper::ILWDataTypeWrapper::GetBounds(tagLWDATABOUNDS* bounds) {
  if (bounds == nullptr) return E_POINTER;
  const sMatrix* m = owner_->matrix();
  if (m == nullptr) return S_FALSE;
  bounds[0] = {0, m->data.dims[1] - 1};
  bounds[1] = {0, m->data.dims[0] - 1};
  return S_OK;
}

HRESULT aMatrixWrapper::ILWDataTypeWrapper::GetElementSize(uint32_t* size) {
  return ts::hand_out(size, sizeof(double));
}

// An all-zero matrix gets a zeroed real plane, so the data locked is always rows x columns.
HRESULT aMatrixWrapper::ILWDataTypeWrapper::Lock(double** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  sMatrix* m = owner_->matrix();
  if (locked || m == nullptr) return S_FALSE;
  if (!owner_->ensure_real_plane(m)) return E_OUTOFMEMORY;
  locked = true;
  *data = m->data.rvp;
  return S_OK;
}

HRESULT aMatrixWrapper::ILWDataTypeWrapper::Unlock() {
  locked = false;
  return S_OK;
}

HRESULT aMatrixWrapper::ILWDataTypeWrapper::Clone(ILWDataType** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = nullptr;
  sMatrix* m = owner_->matrix();
  if (m == nullptr) return E_UNEXPECTED;
  owner_->sanitise();
  ts::ComPtr<IUnknown> object;
  HRESULT hr = create_data_object(owner_->collector_.Get(), reinterpret_cast<sAnyval*>(m),
                                  object.ReleaseAndGetAddressOf());
  if (FAILED(hr)) return hr;
  if (!object) return E_OUTOFMEMORY;
  return object->QueryInterface(ILWDataType::iid, reinterpret_cast<void**>(copy));
}

HRESULT aMatrixWrapper::ILWDataImagWrapper::Lock(double** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  sMatrix* m = owner_->matrix();
  if (locked || m == nullptr || m->data.ivp == nullptr) return S_FALSE;
  locked = true;
  *data = m->data.ivp;
  return S_OK;
}

HRESULT aMatrixWrapper::ILWDataImagWrapper::Unlock() {
  locked = false;
  return S_OK;
}

HRESULT aMatrixWrapper::ILWUnitDataWrapper::GetDimCount(int32_t* count) {
  return ts::hand_out(count, 9);
}

HRESULT aMatrixWrapper::ILWUnitDataWrapper::SetDims(const double*, int32_t) { return E_NOTIMPL; }

HRESULT aMatrixWrapper::ILWUnitDataWrapper::GetDim(int32_t index, double* exponent) {
  if (exponent == nullptr) return E_POINTER;
  if (index < 0 || index >= 9) return E_INVALIDARG;
  *exponent = exponents[index];
  return S_OK;
}

HRESULT aMatrixWrapper::ILWUnitDataWrapper::SetDim(int32_t index, double exponent) {
  if (index < 0 || index >= 9) return E_INVALIDARG;
  exponents[index] = exponent;
  return S_OK;
}

HRESULT aMatrixWrapper::ILWUnitDataWrapper::SetExtra(int32_t value) {
  extra = value;
  return S_OK;
}

HRESULT aMatrixWrapper::ILWUnitDataWrapper::GetExtra(int32_t* value) {
  return ts::hand_out(value, extra);
}

HRESULT aMatrixWrapper::CImpISupportErrorInfo::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == ILWDataDisp::iid ? S_OK : S_FALSE;
}

}  // namespace collector
