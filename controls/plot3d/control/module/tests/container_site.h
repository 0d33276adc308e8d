// A container site for the plot's tests, living on the test's stack: it answers ILWContainer
// and one further interface, and counts no references.
#pragma once

#include <cstdint>

#include "lwfc/control_interfaces.h"

namespace plot3d {

template <class Extra>
class ContainerSite : public ILWContainer, public Extra {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    *object = nullptr;
    if (riid == IUnknown::iid || riid == ILWContainer::iid) *object = static_cast<ILWContainer*>(this);
    else if (riid == Extra::iid) *object = static_cast<Extra*>(this);
    else return E_NOINTERFACE;
    return S_OK;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetApp(ILWApp**) override { return E_NOTIMPL; }
  HRESULT GetVersion(int32_t* v) override { return *v = 100, S_OK; }
  HRESULT GetClassID(CLSID*) override { return E_NOTIMPL; }
};

}  // namespace plot3d
