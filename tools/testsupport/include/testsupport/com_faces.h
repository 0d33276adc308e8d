// Checks of a COM object's faces and of its module, for tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/com_server.h"
#include "platform/module.h"
#include "platform/unknown.h"

namespace ts::testing {

// What `object` answers for `iid`. A face it hands out must lead back to `identity` (its
// IUnknown); a refusal must leave the out-pointer null.
inline HRESULT expect_face(IUnknown* object, REFIID iid, IUnknown* identity) {
  void* raw = &raw;
  const HRESULT hr = object->QueryInterface(iid, &raw);
  if (FAILED(hr)) {
    EXPECT_EQ(raw, nullptr) << ts::format_guid(iid);
    return hr;
  }
  ComPtr<IUnknown> face = adopt(static_cast<IUnknown*>(raw));
  ComPtr<IUnknown> back;
  EXPECT_EQ(face.QueryInterface(back), S_OK) << ts::format_guid(iid);
  EXPECT_EQ(back.Get(), identity) << ts::format_guid(iid);
  return hr;
}

// DllCanUnloadNow of the module that holds `address` (E_FAIL when it cannot be asked).
inline HRESULT module_can_unload(const void* address) {
  const std::string file = module_file_of(address);
  HMODULE module = file.empty() ? nullptr : LoadLibraryA(file.c_str());
  if (module == nullptr) return E_FAIL;
  const auto entry = module_symbol<HRESULT (*)()>(module, "DllCanUnloadNow");
  const HRESULT hr = entry != nullptr ? entry() : E_FAIL;
  FreeLibrary(module);
  return hr;
}

}  // namespace ts::testing
