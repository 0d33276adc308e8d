#include "graphs/plot3d_dispatch.h"

#include <cstdio>
#include <utility>

#include "platform/bstr.h"

namespace {

std::string failure_text(HRESULT hr, const EXCEPINFO& excep) {
  if (excep.bstrDescription) return ts::utf8_from_bstr(excep.bstrDescription);
  char code[64];
  std::snprintf(code, sizeof code, "Automation call failed (0x%08X)", static_cast<unsigned>(hr));
  return code;
}

ts::Variant short_variant(int16_t value) {
  ts::Variant v;
  v.vt = VT_I2;
  v.iVal = value;
  return v;
}

// The object an answer holds, with a reference for the caller.
IDispatch* dispatch_of(const ts::Variant& answer) {
  IDispatch* d = answer.pdispVal;
  if (!d) throw DispatchError("Automation object missing");
  d->AddRef();
  return d;
}

}  // namespace

DispatchDriver::DispatchDriver(IDispatch* object) : object_(object) {
  if (object_) object_->AddRef();
}

DispatchDriver::DispatchDriver(const DispatchDriver& other) : DispatchDriver(other.object_) {}

DispatchDriver& DispatchDriver::operator=(const DispatchDriver& other) {
  DispatchDriver copy(other);
  std::swap(object_, copy.object_);
  return *this;
}

DispatchDriver::~DispatchDriver() {
  if (object_) object_->Release();
}

ts::Variant DispatchDriver::invoke(DISPID id, uint16_t flags, ts::Variant* argument,
                                   VARTYPE result_type) {
  if (!object_) throw DispatchError("Automation object missing");
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{argument, nullptr, argument ? 1u : 0u, 0};
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  ts::Variant result;
  EXCEPINFO excep{};
  uint32_t arg_err = 0;
  const HRESULT hr = object_->Invoke(id, IID_NULL, 0, flags, &params,
                                     result_type == VT_EMPTY ? nullptr : result.out(), &excep,
                                     &arg_err);
  std::string failure;
  if (FAILED(hr)) failure = failure_text(hr, excep);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
  if (!failure.empty()) throw DispatchError(failure);
  if (result_type != VT_EMPTY && result.vt != result_type &&
      FAILED(result.change_type(result_type)))
    throw DispatchError("Automation result of an unexpected type");
  return result;
}

void DispatchDriver::put(DISPID id, ts::Variant value) {
  invoke(id, DISPATCH_PROPERTYPUT, &value, VT_EMPTY);
}

void DispatchDriver::put_bool(DISPID id, bool value) { put(id, ts::Variant(value)); }

void DispatchDriver::put_short(DISPID id, int16_t value) { put(id, short_variant(value)); }

void DispatchDriver::put_long(DISPID id, int32_t value) { put(id, ts::Variant(value)); }

void DispatchDriver::put_float(DISPID id, float value) {
  ts::Variant v;
  v.vt = VT_R4;
  v.fltVal = value;
  put(id, std::move(v));
}

void DispatchDriver::put_double(DISPID id, double value) { put(id, ts::Variant(value)); }

void DispatchDriver::put_text(DISPID id, const std::string& value) {
  put(id, ts::Variant(std::string_view(value)));
}

int16_t DispatchDriver::get_short(DISPID id) {
  return invoke(id, DISPATCH_PROPERTYGET, nullptr, VT_I2).iVal;
}

IDispatch* DispatchDriver::get_dispatch(DISPID id) {
  return dispatch_of(invoke(id, DISPATCH_PROPERTYGET, nullptr, VT_DISPATCH));
}

IDispatch* DispatchDriver::call_dispatch(DISPID id, int16_t argument) {
  ts::Variant arg = short_variant(argument);
  return dispatch_of(invoke(id, DISPATCH_METHOD, &arg, VT_DISPATCH));
}
