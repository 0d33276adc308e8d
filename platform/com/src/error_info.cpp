#include "platform/error_info.h"

#include "platform/bstr.h"
#include "platform/com_object.h"
#include "platform/utf.h"

namespace {

class ErrorInfo : public ts::ComObject<ErrorInfo, IErrorInfo, ICreateErrorInfo> {
 public:
  HRESULT GetGUID(GUID* guid) override {
    if (!guid) return E_INVALIDARG;
    *guid = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* source) override { return hand_out(source_, source); }
  HRESULT GetDescription(BSTR* description) override { return hand_out(description_, description); }
  HRESULT GetHelpFile(BSTR* help_file) override { return hand_out(help_file_, help_file); }
  HRESULT GetHelpContext(uint32_t* help_context) override {
    if (!help_context) return E_INVALIDARG;
    *help_context = help_context_;
    return S_OK;
  }

  HRESULT SetGUID(REFGUID guid) override {
    guid_ = guid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR source) override { return take(source, source_); }
  HRESULT SetDescription(LPOLESTR description) override { return take(description, description_); }
  HRESULT SetHelpFile(LPOLESTR help_file) override { return take(help_file, help_file_); }
  HRESULT SetHelpContext(uint32_t help_context) override {
    help_context_ = help_context;
    return S_OK;
  }

 private:
  static HRESULT hand_out(const ts::Bstr& text, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = ts::Bstr::copy(text.get());
    return (text.get() && !*out) ? E_OUTOFMEMORY : S_OK;
  }
  static HRESULT take(LPOLESTR text, ts::Bstr& into) {
    BSTR copy = SysAllocString(text);
    if (text && !copy) return E_OUTOFMEMORY;
    into.attach(copy);
    return S_OK;
  }

  GUID guid_{};
  ts::Bstr source_;
  ts::Bstr description_;
  ts::Bstr help_file_;
  uint32_t help_context_ = 0;
};

thread_local ts::ComPtr<IErrorInfo> t_error_info;

}  // namespace

HRESULT SetErrorInfo(uint32_t, IErrorInfo* info) {
  t_error_info = info;
  return S_OK;
}

HRESULT GetErrorInfo(uint32_t, IErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = t_error_info.Detach();
  return *info ? S_OK : S_FALSE;
}

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = nullptr;
  try {
    return ts::make_com<ErrorInfo>()->QueryInterface(IID_PPV_ARGS(info));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

namespace ts {

HRESULT set_error_info(HRESULT hr, const std::string& description, const std::string& source,
                       REFGUID iid) {
  ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(&create))) return hr;
  create->SetGUID(iid);
  const std::u16string text = utf8_to_utf16(description);
  create->SetDescription(const_cast<LPOLESTR>(text.c_str()));
  if (!source.empty()) {
    const std::u16string from = utf8_to_utf16(source);
    create->SetSource(const_cast<LPOLESTR>(from.c_str()));
  }
  ComPtr<IErrorInfo> info;
  if (SUCCEEDED(create.QueryInterface(info))) SetErrorInfo(0, info.Get());
  return hr;
}

std::string take_error_description() {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, &info) != S_OK) return {};
  Bstr description;
  if (FAILED(info->GetDescription(&description))) return {};
  return description.utf8();
}

}  // namespace ts
