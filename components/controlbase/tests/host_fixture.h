// A container site for the control tests: it records what the control tells it (its execution
// calls as a recording container does) and answers the application's key, its class and (when
// asked to) the file generation.
#pragma once

#include <cstring>
#include <string>

#include "controlbase/ole_control.h"
#include "lwfc/exec_interfaces.h"
#include "testsupport/exec_fakes.h"

struct FakeSiteFaces : ILWContainer, ILWItemContainer, ILWItemContainerExec, ILWApp, ILWContainer2 {};

class FakeSite final : public ts::testing::RecordingExec<FakeSiteFaces> {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid == IUnknown::iid || riid == ILWContainer::iid) *out = static_cast<ILWContainer*>(this);
    else if (riid == ILWItemContainer::iid) *out = static_cast<ILWItemContainer*>(this);
    else if (riid == ILWItemContainerExec::iid && with_exec) *out = static_cast<ILWItemContainerExec*>(this);
    else if (riid == ILWContainer2::iid && with_file_version) *out = static_cast<ILWContainer2*>(this);
    if (*out == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++refs; }
  uint32_t Release() override { return --refs; }

  // ILWContainer
  HRESULT GetApp(ILWApp** app) override {
    if (!with_app) return E_FAIL;
    *app = this;
    AddRef();
    return S_OK;
  }
  HRESULT GetVersion(int32_t* v) override {
    *v = 100;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = host_class;
    return S_OK;
  }
  // ILWItemContainer
  HRESULT GetItemInfo(IUnknown*, LWItemInfo* info) override {
    std::strncpy(info->label, label.c_str(), sizeof info->label - 1);
    return S_OK;
  }
  HRESULT NotifyChanged(IUnknown*, uint32_t change) override {
    log += "changed:" + std::to_string(change) + ";";
    return S_OK;
  }
  // ILWApp
  HRESULT GetRegistryKey(char* buffer, uint32_t size) override {
    const char* key = "Orvantis\\Linkweaver";
    if (std::strlen(key) + 1 > size) return E_OUTOFMEMORY;
    std::strcpy(buffer, key);
    return S_OK;
  }
  HRESULT ShowHelpTopic(const char*) override { return S_OK; }
  HRESULT GetAppState(int32_t* app_state) override {
    *app_state = 2;
    return S_OK;
  }
  // ILWContainer2
  HRESULT GetFileVersion(uint32_t* version) override {
    if (file_version == 0) return E_FAIL;
    *version = file_version;
    return S_OK;
  }

  std::string label = "Scale";
  CLSID host_class = CLSID_TsryContainer;
  bool with_app = true;
  bool with_exec = true;
  bool with_file_version = false;
  uint32_t file_version = 30900;
  uint32_t refs = 1;
};
