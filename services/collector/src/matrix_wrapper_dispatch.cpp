// aMatrixWrapper: ILWDataDisp, ranges of the matrix as new data objects, also by name through
// IDispatch.
#include "matrix_wrapper.h"
#include "lwfc/data_dispatch.h"
#include "values/errors.h"

namespace collector {

const ts::DispatchTable<aMatrixWrapper::CLWDataDisp>& aMatrixWrapper::CLWDataDisp::dispatch_table() {
  return lwfc::data_dispatch_table<CLWDataDisp>();
}

HRESULT aMatrixWrapper::CLWDataDisp::Invoke(DISPID id, REFIID riid, LCID lcid, uint16_t flags,
                                            DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
                                            uint32_t* arg_err) {
  SetErrorInfo(0, nullptr);
  return DispatchImpl::Invoke(id, riid, lcid, flags, params, result, excep, arg_err);
}

HRESULT aMatrixWrapper::CLWDataDisp::GetDataType(int32_t start_row, int32_t end_row,
                                                 int32_t start_column, int32_t end_column,
                                                 ILWDataType** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  ts::ComPtr<ItsAllocator> gc = owner_->allocator();
  sMatrix* m = owner_->matrix();
  if (!gc || m == nullptr) return E_FAIL;
  owner_->sanitise();
  try {
    Anyval* range = matrix_index_range(static_cast<aMatrix*>(m), gc.Get(), start_row, end_row,
                                       start_column, end_column);
    ts::ComPtr<IUnknown> object;
    create_data_object(owner_->collector_.Get(), range, object.ReleaseAndGetAddressOf());
    if (!object) return E_FAIL;
    return object->QueryInterface(ILWDataType::iid, reinterpret_cast<void**>(data));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const char*) {  // "size too large"
    return E_FAIL;
  }
}

}  // namespace collector
