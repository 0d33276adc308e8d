// aMatrixWrapper: ILWDataDisp, ranges of the matrix as new data objects, also by name through
// IDispatch.
#include "matrix_wrapper.h"
#include "values/errors.h"

namespace collector {

const ts::DispatchTable<aMatrixWrapper::CLWDataDisp>&
aMatrixWrapper::CLWDataDisp::dispatch_table() {
  static const ts::DispatchTable<CLWDataDisp> table{
      {"GetDataType", DISPID_LWDATA_GETDATATYPE, DISPATCH_METHOD, 4, 4,
       [](CLWDataDisp& self, ts::DispatchCall& call) -> HRESULT {
         int32_t index[4] = {};
         for (uint32_t k = 0; k < 4; ++k) {
           ts::Variant v;
           if (HRESULT hr = call.arg_as(k, VT_I4, v); FAILED(hr)) return hr;
           index[k] = v.lVal;
         }
         ts::ComPtr<ILWDataType> data;
         const HRESULT hr = self.GetDataType(index[0], index[1], index[2], index[3],
                                             data.ReleaseAndGetAddressOf());
         if (SUCCEEDED(hr)) call.set_result(ts::Variant(static_cast<IUnknown*>(data.Get())));
         return hr;
       }},
  };
  return table;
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
