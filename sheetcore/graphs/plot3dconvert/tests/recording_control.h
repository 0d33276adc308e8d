// A recording stand-in of the 3-D plot control: every put, get and call it receives is logged
// with the path of the object that received it ("" the control, "Model(0)", "ModelBox",
// "ModelBox.1" ...), the dispatch id, the kind of call and the value.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/bstr.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"

namespace recording {

struct Received {
  std::string path;  // "" the control, "Model(0)", "ModelBox", "ModelBox.1" ...
  DISPID id;
  uint16_t kind;  // DISPATCH_*
  VARTYPE type;
  std::string value;
};

using Log = std::vector<Received>;

// Answers gets of constants with 100 + id, gets of objects and method calls with a child
// recorder named by its path; fails the member `fail_id` when set.
class Recorder : public ts::ComObject<Recorder, IDispatch> {
 public:
  Recorder(std::shared_ptr<Log> log, std::string path, DISPID fail_id = -1)
      : log_(std::move(log)), path_(std::move(path)), fail_id_(fail_id) {}

  HRESULT GetTypeInfoCount(uint32_t* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t*) override {
    if (id == fail_id_) {
      excep->bstrDescription = ts::bstr_from_utf8("the control refused");
      return DISP_E_EXCEPTION;
    }
    Received r{path_, id, flags, VT_EMPTY, ""};
    if (params && params->cArgs == 1) {
      const VARIANT& v = params->rgvarg[0];
      r.type = v.vt;
      r.value = v.vt == VT_BOOL ? (v.boolVal ? "True" : "False") : ts::Variant(v).to_utf8();
    }
    log_->push_back(r);
    if (!result) return S_OK;
    if (flags == DISPATCH_PROPERTYGET && (id < 0x1F || id > 0x20 || !path_.empty()) &&
        !(path_ == "ModelBox" && id <= 6)) {
      result->vt = VT_I2;
      result->iVal = static_cast<int16_t>(100 + id);
      return S_OK;
    }
    std::string child = path_.empty() ? "" : path_ + ".";
    if (flags == DISPATCH_METHOD)
      child += (id == 0x4B ? "Light(" : "Model(") + r.value + ")";
    else
      child += id == 0x1F ? "ModelBox" : std::to_string(id);
    ts::ComPtr<Recorder> c = ts::make_com<Recorder>(log_, child, fail_id_);
    result->vt = VT_DISPATCH;
    result->pdispVal = c.Get();
    c->AddRef();
    return S_OK;
  }

 private:
  std::shared_ptr<Log> log_;
  std::string path_;
  DISPID fail_id_;
};

}  // namespace recording
