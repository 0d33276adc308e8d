// Typed results and arguments of the plot's dispatch members.
#pragma once

#include <string>

#include "platform/bstr.h"
#include "platform/dispatch.h"
#include "platform/utf.h"

namespace plot3d::dispatch {

// A name handed to GetIDsOfNames: a plain NUL-terminated text (a caller's array), not a
// counted string.
inline std::string member_name(const OLECHAR* name) {
  return name != nullptr ? ts::utf16_to_utf8(std::u16string_view(name)) : std::string();
}

inline ts::Variant short_value(int32_t v) {
  ts::Variant r;
  r.vt = VT_I2;
  r.iVal = static_cast<int16_t>(v);
  return r;
}
inline ts::Variant long_value(int32_t v) { return ts::Variant(v); }
inline ts::Variant float_value(double v) {
  ts::Variant r;
  r.vt = VT_R4;
  r.fltVal = static_cast<float>(v);
  return r;
}
inline ts::Variant double_value(double v) { return ts::Variant(v); }
inline ts::Variant bool_value(bool v) { return ts::Variant(v); }
inline ts::Variant text_value(const std::string& v) { return ts::Variant(std::string_view(v)); }

// The new value of a property put, or the first argument of a method, converted to `vt`.
inline HRESULT argument(const ts::DispatchCall& call, uint32_t index, VARTYPE vt, ts::Variant& out) {
  return call.arg_as(index, vt, out);
}
inline HRESULT put_value(const ts::DispatchCall& call, VARTYPE vt, ts::Variant& out) {
  return call.arg_as(call.count() - 1, vt, out);
}
inline bool is_get(const ts::DispatchCall& call) { return call.flags() & DISPATCH_PROPERTYGET; }
inline bool is_put(const ts::DispatchCall& call) {
  return call.flags() & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
}
// What every Invoke of the plot's objects checks first: the result emptied, and a put without
// its new value refused (DISP_E_BADPARAMCOUNT); S_OK otherwise.
inline HRESULT begin_call(const ts::DispatchCall& call) {
  if (call.result()) VariantInit(call.result());
  return is_put(call) && call.count() < 1 ? DISP_E_BADPARAMCOUNT : S_OK;
}

}  // namespace plot3d::dispatch
