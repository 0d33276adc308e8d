#include "intrinsic_object.h"

#include <cstdio>
#include <string>

#include "desktop/script_console.h"
#include "platform/class_table.h"

namespace desk {

namespace {

HRESULT intrinsic_import_typelib(IntrinsicObject&, ts::DispatchCall& call) {
  // No type-library format exists on this platform: nothing can be loaded.
  return call.fail("Could not load type libaray.");
}

HRESULT intrinsic_echo(IntrinsicObject& self, ts::DispatchCall& call) {
  ts::Variant text;
  if (FAILED(VariantChangeType(&text, &call.arg(0), 0, VT_BSTR))) {
    self.host().echo("[invalid type]");
    return S_OK;
  }
  self.host().echo(text.to_utf8());
  return S_OK;
}

HRESULT intrinsic_clear(IntrinsicObject& self, ts::DispatchCall&) {
  self.host().clear_output();
  return S_OK;
}

HRESULT intrinsic_create_object(IntrinsicObject&, ts::DispatchCall& call) {
  ts::Variant name;
  if (HRESULT hr = call.arg_as(0, VT_BSTR, name); FAILED(hr)) return hr;
  const std::string prog_id = name.to_utf8();
  ts::ComPtr<IDispatch> object;
  CLSID clsid{};
  HRESULT hr = ts::clsid_from_progid(prog_id, &clsid);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                          IID_IDispatch, reinterpret_cast<void**>(&object));
  if (FAILED(hr) || !object) {
    char text[600];
    std::snprintf(text, sizeof text, "Could not create object '%.400s' (error %d)", prog_id.c_str(),
                  static_cast<int>(FAILED(hr) ? hr : E_NOINTERFACE));
    return call.fail(text);
  }
  call.set_result(ts::Variant(object.Get()));
  return S_OK;
}

HRESULT intrinsic_msg_box(IntrinsicObject& self, ts::DispatchCall& call) {
  ts::Variant text;
  if (const HRESULT hr = VariantChangeType(&text, &call.arg(0), 0, VT_BSTR); FAILED(hr)) {
    char line[64];
    std::snprintf(line, sizeof line, "[MsgBox] Error (0x%x): ", static_cast<unsigned>(hr));
    self.host().echo(std::string(line) + "the value has no text");
    return S_OK;
  }
  self.host().message_box(text.to_utf8());
  return S_OK;
}

}  // namespace

const ts::DispatchTable<IntrinsicObject>& IntrinsicObject::dispatch_table() {
  static const ts::DispatchTable<IntrinsicObject> table{
      {"ImportTypelib", 1, DISPATCH_METHOD, 1, 1, intrinsic_import_typelib},
      {"Echo", 2, DISPATCH_METHOD, 1, 1, intrinsic_echo},
      {"Clear", 3, DISPATCH_METHOD, 0, 0, intrinsic_clear},
      {"CreateObject", 4, DISPATCH_METHOD, 1, 1, intrinsic_create_object},
      {"MsgBox", 5, DISPATCH_METHOD, 1, 1, intrinsic_msg_box},
  };
  return table;
}

}  // namespace desk
