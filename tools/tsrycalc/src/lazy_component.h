// A component created at its first use: the symbolic bridge (and the kernel library behind it)
// is loaded only when a request needs it.
#pragma once

#include <string>

#include "platform/com_object.h"
#include "values/allocator.h"
#include "values/engine_callback.h"

namespace tsrycalc {

class LazyComponent final : public ts::ComObject<LazyComponent, ITsxComponent> {
 public:
  // Stands in for the component of `prog_id`, which is initialised with a pointer to
  // `allocator` when one is given, else with null.
  LazyComponent(std::string prog_id, ItsAllocator* allocator)
      : prog_id_(std::move(prog_id)), allocator_(allocator) {}
  ~LazyComponent() override;

  // A stand-in with one reference, or null when the ProgID is not registered (nothing to
  // stand in for, as when the component could not be created).
  static ITsxComponent* make(const char* prog_id, ItsAllocator* allocator);

  // The component is initialised by the stand-in.
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  // Creates the component at the first call; one that cannot be created or initialised
  // answers E_FAIL with no result, as if there were none.
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;

 private:
  ITsxComponent* component();

  std::string prog_id_;
  ItsAllocator* allocator_;
  ITsxComponent* component_ = nullptr;
  bool tried_ = false;
};

}  // namespace tsrycalc
