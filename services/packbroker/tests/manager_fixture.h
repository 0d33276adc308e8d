// A function manager over a temporary home, with helpers to register the test packs and to
// tell which pack and which table entry a record comes from.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "function_manager_object.h"
#include "platform/registry.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

inline constexpr DWORD REG_EXPAND_SZ_TYPE = 2;
inline constexpr const char* kVersionedKey = "Tessary\\Functions\\11";
inline constexpr const char* kUnversionedKey = "Tessary\\Functions";
inline constexpr const char* kGuidA = "{6D3C1F10-2A4B-4c5d-8E6F-7A8B9C0D1E2F}";
inline constexpr const char* kGuidB = "{6D3C1F11-2A4B-4c5d-8E6F-7A8B9C0D1E2F}";
inline constexpr const char* kGuidC = "{6D3C1F12-2A4B-4c5d-8E6F-7A8B9C0D1E2F}";
inline constexpr int32_t kRecordsOfA = 12;  // theXfn of pack A
inline constexpr int32_t kRecordsOfB = 2;

using ts::testing::ScopedEnv;

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { manager_ = ts::make_com<packbroker::CProFunctionManager>(); }

  packbroker::CFunctionManager* fm() const { return manager_.Get(); }

  // Writes one value under a pack key of HKEY_CLASSES_ROOT.
  static void put(const char* key, const std::string& name, const std::string& data,
                  DWORD type = REG_SZ) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(
        RegSetValueExA(handle, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>(data.size() + 1)),
        ERROR_SUCCESS);
    RegCloseKey(handle);
  }

  // Writes the "Number" of a group of the user library settings (the old loader's).
  static void name_user_libraries(const char* group, const std::string& number) {
    ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER,
                                   std::string("Software\\Orvantis\\Tessary 11\\") + group,
                                   "Number", number));
  }

  // The file name of the module that holds the record ("" for null).
  static std::string pack_of(const sXfnFuncInfo* record) {
    Dl_info info{};
    if (!record || !dladdr(record, &info) || !info.dli_fname) return "";
    const std::string path = info.dli_fname;
    return path.substr(path.rfind('/') + 1);
  }

  // Entry `index` of a loaded pack's exported table.
  static sXfnFuncInfo* entry_of(const char* pack, const char* table, int index) {
    void* handle = dlopen(pack, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle) return nullptr;
    auto* records = static_cast<sXfnFuncInfo*>(dlsym(handle, table));
    dlclose(handle);
    return records ? records + index : nullptr;
  }

  static bool resident(const char* path) {
    void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  }

  sXfnFuncInfo* find(const char* name, int32_t version = 10) const {
    sXfnFuncInfo* record = nullptr;
    manager_->LookupV(name, &record, version);
    return record;
  }

  // LoadAllFunctions; the count is -1 when it stays unwritten.
  std::pair<HRESULT, int32_t> load_all() const {
    int32_t count = -1;
    const HRESULT hr = manager_->LoadAllFunctions(&count);
    return {hr, count};
  }

  ts::testing::ScopedHome home_;
  ts::ComPtr<packbroker::CProFunctionManager> manager_;
};
