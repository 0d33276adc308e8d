#include "control_site.h"

#include <cstring>

#include "sheetmath/component_item.h"
#include "sheetmath/control_site_services.h"

namespace {

constexpr const char* kComponentSettingsKey = "Orvantis\\Linkweaver";
constexpr int32_t kHostProtocolVersion = 100;
constexpr uint32_t kNewestGeneration = 31100;

}  // namespace

HRESULT ControlSite::QueryInterface(REFIID riid, void** object) {
  const HRESULT hr = ComObject::QueryInterface(riid, object);
  return hr == E_NOINTERFACE ? query_control_site_service(riid, object) : hr;
}

HRESULT ControlSite::GetApp(ILWApp** app) {
  if (app == nullptr) return E_INVALIDARG;
  *app = this;
  AddRef();
  return S_OK;
}

HRESULT ControlSite::GetVersion(int32_t* version) {
  if (version == nullptr) return E_INVALIDARG;
  *version = kHostProtocolVersion;
  return S_OK;
}

HRESULT ControlSite::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_INVALIDARG;
  *clsid = CLSID_TsryContainer;
  return S_OK;
}

HRESULT ControlSite::GetItemInfo(IUnknown*, LWItemInfo* info) {
  if (info == nullptr) return E_INVALIDARG;
  info->label[0] = '\0';
  info->other[0] = '\0';
  return S_OK;
}

HRESULT ControlSite::NotifyChanged(IUnknown*, uint32_t change) {
  if (item_ != nullptr) item_->control_changed(change);
  return S_OK;
}

HRESULT ControlSite::GetRegistryKey(char* buffer, uint32_t size) {
  if (buffer == nullptr) return E_INVALIDARG;
  const size_t length = std::strlen(kComponentSettingsKey);
  if (length + 1 > size) return E_OUTOFMEMORY;
  std::memcpy(buffer, kComponentSettingsKey, length + 1);
  return S_OK;
}

HRESULT ControlSite::ShowHelpTopic(const char*) { return E_NOTIMPL; }

HRESULT ControlSite::GetAppState(int32_t* state) {
  if (state == nullptr) return E_INVALIDARG;
  *state = 2;
  return S_OK;
}

HRESULT ControlSite::GetFileVersion(uint32_t* version) {
  if (version == nullptr) return E_INVALIDARG;
  const uint32_t v = item_ != nullptr ? item_->file_version() : 0;
  *version = v != 0 ? v : kNewestGeneration;
  return S_OK;
}

HRESULT ControlSite::ShowRegionMessage(const char* text) {
  if (text == nullptr) return E_POINTER;
  return item_ != nullptr && item_->control_message(text) ? S_OK : S_FALSE;
}
