// The window services a test offers a component: a container site that answers them (besides
// ILWContainer), and the lending of services to a wizard, as a container does before the
// control it makes has a site.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lwfc/control_interfaces.h"
#include "lwfc/service_table.h"
#include "platform/com_object.h"

namespace ts::testing {

class ServiceSite final : public ts::ComObject<ServiceSite, ILWContainer> {
 public:
  template <class Table>
  void offer(Table table) {
    tables_.emplace_back(Table::iid, lwfc::make_service_table(std::move(table)));
  }

  HRESULT QueryInterface(REFIID riid, void** object) override {
    const HRESULT hr = ComObject::QueryInterface(riid, object);
    if (hr != E_NOINTERFACE) return hr;
    for (const auto& [iid, table] : tables_)
      if (iid == riid) return table->QueryInterface(riid, object);
    return E_NOINTERFACE;
  }
  HRESULT GetApp(ILWApp** app) override {
    if (app != nullptr) *app = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetVersion(int32_t* version) override {
    if (version != nullptr) *version = 0;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid != nullptr) *clsid = CLSID{};
    return S_OK;
  }

 private:
  std::vector<std::pair<IID, ts::ComPtr<IUnknown>>> tables_;
};

// Lends `table` to `wizard` (null: lends nothing).
template <class Table>
void lend_to_wizard(IUnknown* wizard, Table table) {
  ts::ComPtr<ILWWizardServices> lent;
  ASSERT_EQ(wizard->QueryInterface(ILWWizardServices::iid, reinterpret_cast<void**>(&lent)), S_OK);
  ASSERT_EQ(lent->SetWizardServices(lwfc::make_service_table(std::move(table)).Get()), S_OK);
}

}  // namespace ts::testing
