#include "runtime/components.h"

#include "platform/class_table.h"

ITsxComponent* create_tsx_component(REFCLSID clsid, IUnknown* argument) {
  void* object = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ITsxComponent::iid,
                              &object)) ||
      object == nullptr)
    return nullptr;
  auto* component = static_cast<ITsxComponent*>(object);
  HRESULT hr = E_FAIL;
  try {
    hr = component->Initialize(argument);
  } catch (...) {
    hr = E_FAIL;
  }
  if (FAILED(hr)) {
    component->Release();
    return nullptr;
  }
  return component;
}

ITsxComponent* create_tsx_component(const char* prog_id, IUnknown* argument) {
  CLSID clsid{};
  if (FAILED(ts::clsid_from_progid(prog_id, &clsid))) return nullptr;
  return create_tsx_component(clsid, argument);
}
