#include "desktop/value_object.h"

#include "platform/bstr.h"

namespace tsauto {

CTSValueObj::CTSValueObj(int32_t kind, const VARIANT& real, const VARIANT& imaginary, std::string unit)
    : kind_(kind), real_(real), imaginary_(imaginary), unit_(std::move(unit)) {}

HRESULT CTSValueObj::get_Kind(int32_t* kind) {
  if (kind == nullptr) return E_POINTER;
  *kind = kind_;
  return S_OK;
}

HRESULT CTSValueObj::get_Real(VARIANT* real) {
  if (real == nullptr) return E_POINTER;
  VariantInit(real);
  return VariantCopy(real, &real_);
}

HRESULT CTSValueObj::get_Imaginary(VARIANT* imaginary) {
  if (imaginary == nullptr) return E_POINTER;
  VariantInit(imaginary);
  return VariantCopy(imaginary, &imaginary_);
}

HRESULT CTSValueObj::get_Unit(BSTR* unit) {
  if (unit == nullptr) return E_POINTER;
  *unit = ts::bstr_from_utf8(unit_);
  return *unit != nullptr ? S_OK : E_OUTOFMEMORY;
}

const ts::DispatchTable<CTSValueObj>& CTSValueObj::dispatch_table() {
  static const ts::DispatchTable<CTSValueObj> table{
      {"Kind", 1, DISPATCH_PROPERTYGET, 0, 0,
       [](CTSValueObj& self, ts::DispatchCall& call) {
         call.set_result(ts::Variant(self.kind_));
         return S_OK;
       }},
      {"Real", 2, DISPATCH_PROPERTYGET, 0, 0,
       [](CTSValueObj& self, ts::DispatchCall& call) {
         call.set_result(self.real_);
         return S_OK;
       }},
      {"Imaginary", 3, DISPATCH_PROPERTYGET, 0, 0,
       [](CTSValueObj& self, ts::DispatchCall& call) {
         call.set_result(self.imaginary_);
         return S_OK;
       }},
      {"Unit", 4, DISPATCH_PROPERTYGET, 0, 0,
       [](CTSValueObj& self, ts::DispatchCall& call) {
         call.set_result(ts::Variant(std::string_view(self.unit_)));
         return S_OK;
       }},
      // The number or text itself, as scripts read a value without naming a member.
      {"Value", DISPID_VALUE, DISPATCH_PROPERTYGET | DISPATCH_METHOD, 0, 0,
       [](CTSValueObj& self, ts::DispatchCall& call) {
         call.set_result(self.real_);
         return S_OK;
       }},
  };
  return table;
}

}  // namespace tsauto
