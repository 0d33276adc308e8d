// An interface an object implements through a member (a tear-off): its IUnknown is the
// owner's, so the member counts no references of its own.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

namespace ts {

template <class Owner, class Interface>
class TearOff : public Interface {
 public:
  explicit TearOff(Owner* owner) noexcept : owner_(owner) {}
  HRESULT QueryInterface(REFIID riid, void** object) override { return owner_->QueryInterface(riid, object); }
  uint32_t AddRef() override { return owner_->AddRef(); }
  uint32_t Release() override { return owner_->Release(); }

 protected:
  Owner* owner_;
};

}  // namespace ts
