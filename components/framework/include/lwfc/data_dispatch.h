// The late-bound table of a data object's ILWDataDisp: GetDataType with four whole-number
// indices, the range as a new data object.
#pragma once

#include "lwfc/data_interfaces.h"
#include "platform/dispatch.h"
#include "platform/variant.h"

namespace lwfc {

template <class T>
const ts::DispatchTable<T>& data_dispatch_table() {
  static const ts::DispatchTable<T> table{
      {"GetDataType", DISPID_LWDATA_GETDATATYPE, DISPATCH_METHOD, 4, 4,
       [](T& self, ts::DispatchCall& call) -> HRESULT {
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

}  // namespace lwfc
