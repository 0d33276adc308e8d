// IUnknown for test doubles that live on the test's stack or in its fixture.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

namespace ts::testing {

// IUnknown of an object the test owns: no interface is handed out by QueryInterface and
// AddRef/Release never delete (they answer 2 and 1, "still held").
template <class... Interfaces>
class Uncounted : public Interfaces... {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    if (object != nullptr) *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
};

}  // namespace ts::testing
