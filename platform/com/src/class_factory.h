// The class factory handed out for table-registered classes.
#pragma once

#include "platform/class_table.h"
#include "platform/com_object.h"

namespace ts::detail {

// Creates objects through a creation function. While the factory lives it counts as a live
// object of `module` (when given), so the module's code stays loaded; LockServer counts
// locks there too.
class FunctionClassFactory : public ComObject<FunctionClassFactory, IClassFactory> {
 public:
  FunctionClassFactory(ClassCreateFn create, ModuleState* module) noexcept
      : create_(create), module_(module) {
    if (module_) ++module_->objects;
  }
  ~FunctionClassFactory() override {
    if (module_) --module_->objects;
  }

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    return create_ ? create_(outer, riid, object) : E_UNEXPECTED;
  }
  HRESULT LockServer(int lock) override {
    if (module_) {
      if (lock)
        ++module_->locks;
      else
        --module_->locks;
    }
    return S_OK;
  }

 private:
  ClassCreateFn create_;
  ModuleState* module_;
};

}  // namespace ts::detail
