#include "lazy_component.h"

#include "platform/class_table.h"

namespace tsrycalc {

ITsxComponent* LazyComponent::make(const char* prog_id, ItsAllocator* allocator) {
  CLSID clsid{};
  if (FAILED(ts::clsid_from_progid(prog_id, &clsid))) return nullptr;
  auto* stand_in = new LazyComponent(prog_id, allocator);
  stand_in->AddRef();
  return stand_in;
}

LazyComponent::~LazyComponent() {
  if (component_ != nullptr) component_->Release();
}

ITsxComponent* LazyComponent::component() {
  if (tried_) return component_;
  tried_ = true;
  void* made = nullptr;
  if (FAILED(ts::create_object(prog_id_, ITsxComponent::iid, &made)) || made == nullptr)
    return nullptr;
  component_ = static_cast<ITsxComponent*>(made);
  IUnknown* site = allocator_ != nullptr ? reinterpret_cast<IUnknown*>(&allocator_) : nullptr;
  if (component_->Initialize(site) != S_OK) {
    component_->Release();
    component_ = nullptr;
  }
  return component_;
}

HRESULT LazyComponent::Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) {
  ITsxComponent* real = component();
  if (real == nullptr) {
    if (result != nullptr) *result = nullptr;
    return E_FAIL;
  }
  return real->Eval(ctx, n, inputs, result);
}

}  // namespace tsrycalc
