// The function manager class in the build registry, and packs entering the registry.
#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "manager_fixture.h"
#include "platform/class_table.h"
#include "platform/module.h"
#include "values/allocator.h"
#include "values/pack_protocol.h"

namespace {

namespace fs = std::filesystem;

TEST(FunctionManagerClass, RegisteredAndCreatedByProgId) {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  const std::string clsid_key = "CLSID\\{31FF86AF-8F5B-45F8-A027-5A0AF8C6718F}";
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, clsid_key, ""), "FunctionManager Class");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, clsid_key + "\\InprocServer32", "ThreadingModel"),
            "Apartment");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, clsid_key + "\\VersionIndependentProgID", ""),
            "Orvantis.FunctionManager11");

  ts::ComPtr<IFunctionManager> manager;
  ASSERT_EQ(ts::create_object(PROGID_FunctionManager, IFunctionManager::iid,
                              reinterpret_cast<void**>(&manager)),
            S_OK);
  ts::ComPtr<IFunctionContainer> container;
  EXPECT_EQ(manager.QueryInterface(container), S_OK);
  ts::ComPtr<IFunctionContainerN> full;
  EXPECT_EQ(manager.QueryInterface(full), S_OK);
  ts::ComPtr<ItsAllocator> other;
  EXPECT_EQ(manager.QueryInterface(other), E_NOINTERFACE);

  int32_t count = -1;
  EXPECT_EQ(manager->Load(TEST_PACK_B, &count), S_OK);
  sXfnFuncInfo* record = nullptr;
  EXPECT_EQ(manager->LookupN("bonly", &record), S_OK);
  EXPECT_NE(record, nullptr);
}

using PackEntry = HRESULT (*)();

// A copy of pack A at the end of a long folder chain; the copy is loaded and asked to
// register itself, so the registry names that exact path.
TEST_F(ManagerTest, PackRegistersItsFullLongPath) {
  fs::path folder = fs::path(home_.path()) / "packs";
  while (folder.string().size() < 560) folder /= std::string(60, 'd');
  fs::create_directories(folder);
  std::string name = "libpack";
  const size_t room = 600 - folder.string().size() - 1;
  name += std::string(room - name.size() - 3, 'x') + ".so";
  const fs::path copy = folder / name;
  fs::copy_file(TEST_PACK_A, copy);
  ASSERT_EQ(copy.string().size(), 600u);

  HMODULE module = LoadLibraryA(copy.c_str());
  ASSERT_NE(module, nullptr) << ts::module_last_error();
  auto register_pack = ts::module_symbol<PackEntry>(module, "DllRegisterServer");
  auto unregister_pack = ts::module_symbol<PackEntry>(module, "DllUnregisterServer");
  ASSERT_NE(register_pack, nullptr);
  EXPECT_EQ(register_pack(), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, kVersionedKey, kGuidA), copy.string());

  // The manager loads it from there.
  int32_t count = -1;
  EXPECT_EQ(fm()->LoadAllFunctions(&count), S_OK);
  EXPECT_EQ(count, kRecordsOfA);
  EXPECT_EQ(pack_of(find("add")), name);

  EXPECT_EQ(unregister_pack(), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, kVersionedKey, kGuidA, "gone"), "gone");
  EXPECT_EQ(unregister_pack(), E_FAIL);
  fm()->Unload();
  FreeLibrary(module);
}

}  // namespace
