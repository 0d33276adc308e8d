#include "test_dispatch_object.h"

#include "platform/safearray.h"

namespace desk::testing {

namespace {

HRESULT td_sum_elements(SAFEARRAY* array, double& sum) {
  const uint32_t dims = SafeArrayGetDim(array);
  int32_t low[2] = {0, 0}, high[2] = {0, 0};
  for (uint32_t d = 0; d < dims && d < 2; ++d) {
    SafeArrayGetLBound(array, d + 1, &low[d]);
    SafeArrayGetUBound(array, d + 1, &high[d]);
  }
  for (int32_t r = low[0]; r <= high[0]; ++r) {
    for (int32_t c = low[1]; c <= high[1]; ++c) {
      const int32_t at[2] = {r, c};
      ts::Variant e;
      if (HRESULT hr = SafeArrayGetElement(array, at, e.out()); FAILED(hr)) return hr;
      if (HRESULT hr = e.change_type(VT_R8); FAILED(hr)) return hr;
      sum += e.dblVal;
    }
  }
  return S_OK;
}

}  // namespace

const ts::DispatchTable<TestDispatch>& TestDispatch::dispatch_table() {
  static const ts::DispatchTable<TestDispatch> table{
      {"Name", 1, DISPATCH_PROPERTYGET, 0, 0,
       [](TestDispatch& self, ts::DispatchCall& call) {
         call.set_result(ts::Variant(self.name));
         return S_OK;
       }},
      {"Name", 1, DISPATCH_PROPERTYPUT, 1, 1,
       [](TestDispatch& self, ts::DispatchCall& call) {
         ts::Variant v;
         if (HRESULT hr = call.arg_as(0, VT_BSTR, v); FAILED(hr)) return hr;
         self.name = v.to_utf8();
         return S_OK;
       }},
      {"Count", 2, DISPATCH_PROPERTYGET, 0, 0,
       [](TestDispatch& self, ts::DispatchCall& call) {
         call.set_result(ts::Variant(static_cast<int32_t>(self.children.size())));
         return S_OK;
       }},
      {"Item", 3, DISPATCH_METHOD | DISPATCH_PROPERTYGET, 1, 1,
       [](TestDispatch& self, ts::DispatchCall& call) {
         ts::Variant v;
         if (HRESULT hr = call.arg_as(0, VT_I4, v); FAILED(hr)) return hr;
         if (v.lVal < 0 || static_cast<size_t>(v.lVal) >= self.children.size())
           return call.fail("Item " + std::to_string(v.lVal) + " does not exist");
         call.set_result(ts::Variant(static_cast<IDispatch*>(self.children[static_cast<size_t>(v.lVal)].Get())));
         return S_OK;
       }},
      {"Add", 4, DISPATCH_METHOD, 2, 2,
       [](TestDispatch&, ts::DispatchCall& call) {
         ts::Variant a, b;
         if (HRESULT hr = call.arg_as(0, VT_R8, a); FAILED(hr)) return hr;
         if (HRESULT hr = call.arg_as(1, VT_R8, b); FAILED(hr)) return hr;
         call.set_result(ts::Variant(a.dblVal + b.dblVal));
         return S_OK;
       }},
      {"Fail", 5, DISPATCH_METHOD, 0, 0,
       [](TestDispatch&, ts::DispatchCall& call) { return call.fail("the worksheet cannot be found"); }},
      {"Matrix", 6, DISPATCH_PROPERTYGET, 0, 0,
       [](TestDispatch&, ts::DispatchCall& call) {
         SAFEARRAYBOUND bounds[2] = {{2, 0}, {3, 0}};
         SAFEARRAY* a = SafeArrayCreate(VT_R8, 2, bounds);
         for (int32_t r = 0; r < 2; ++r)
           for (int32_t c = 0; c < 3; ++c) {
             const int32_t at[2] = {r, c};
             const double v = r * 3 + c + 1;
             SafeArrayPutElement(a, at, &v);
           }
         ts::Variant out;
         out.vt = VT_ARRAY | VT_R8;
         out.parray = a;
         call.set_result(std::move(out));
         return S_OK;
       }},
      {"Sum", 7, DISPATCH_METHOD, 1, 1,
       [](TestDispatch&, ts::DispatchCall& call) {
         VARIANT& arg = call.arg(0);
         if ((arg.vt & VT_ARRAY) == 0 || arg.parray == nullptr) return DISP_E_TYPEMISMATCH;
         double sum = 0;
         if (HRESULT hr = td_sum_elements(arg.parray, sum); FAILED(hr)) return hr;
         call.set_result(ts::Variant(sum));
         return S_OK;
       }},
      {"Twice", 8, DISPATCH_METHOD, 1, 1,
       [](TestDispatch&, ts::DispatchCall& call) {
         ts::Variant v;
         if (HRESULT hr = call.arg_as(0, VT_R8, v); FAILED(hr)) return hr;
         call.set_result(ts::Variant(2 * v.dblVal));
         return S_OK;
       }},
      {"Worksheets", 10, DISPATCH_PROPERTYGET, 0, 0,
       [](TestDispatch& self, ts::DispatchCall& call) {
         call.set_result(ts::Variant(static_cast<IDispatch*>(&self)));
         return S_OK;
       }},
      {"Recalculate", 9, DISPATCH_METHOD, 0, 0,
       [](TestDispatch& self, ts::DispatchCall&) {
         ++self.recalculations;
         return S_OK;
       }},
  };
  return table;
}

}  // namespace desk::testing
