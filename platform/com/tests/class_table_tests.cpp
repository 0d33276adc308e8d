#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "module/test_server.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/dispatch.h"
#include "platform/error_info.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "testsupport/scoped_home.h"

namespace {

const std::string kModulePath = std::string(TS_MODULE_DIR) + "/libtscomtest.so";
const std::string kCounterKey = "CLSID\\" + ts::format_guid(CLSID_TestCounter);

using EntryFn = HRESULT (*)();

// Calls one entry point of the test module, loading it for the call.
HRESULT call_module(const char* entry) {
  HMODULE module = LoadLibraryA(kModulePath.c_str());
  if (!module) return E_FAIL;
  const HRESULT hr = ts::module_symbol<EntryFn>(module, entry)();
  FreeLibrary(module);
  return hr;
}

int32_t live_counters() {
  HMODULE module = LoadLibraryA(kModulePath.c_str());
  const int32_t live = ts::module_symbol<TestLiveCountFn>(module, kTestLiveCountSymbol)();
  FreeLibrary(module);
  return live;
}

// Runs a command, answering its exit status and (merged) output.
int run(const std::string& command, std::string* output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) *output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ClassTableTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ts::class_table_reset();
    ts::take_error_description();
  }
  ts::testing::ScopedHome home;
};

struct INote : IUnknown {
  static constexpr IID iid = ts::make_guid("5C1F3B0A-7E0D-4C55-8F55-2F1B3B8A9E01");
  virtual int Id() = 0;
};
constexpr CLSID kNoteClass = ts::make_guid("5C1F3B0A-7E0D-4C55-8F55-2F1B3B8A9E02");

struct Note : ts::ComObject<Note, INote> {
  int Id() override { return 7; }
};

TEST_F(ClassTableTest, InProcessClassIsCreatedByProgIdAndClsid) {
  ASSERT_EQ(ts::register_class(kNoteClass, "Tessary.Note.1", ts::create_instance<Note>), S_OK);
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"tessary.NOTE.1", &clsid), S_OK);  // ProgIDs ignore case
  EXPECT_EQ(clsid, kNoteClass);

  ts::ComPtr<INote> note;
  ASSERT_EQ(CoCreateInstance(kNoteClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&note)), S_OK);
  EXPECT_EQ(note->Id(), 7);
  ts::ComPtr<IUnknown> unknown;
  EXPECT_EQ(ts::create_object("Tessary.Note.1", IID_PPV_ARGS(&unknown)), S_OK);
  EXPECT_EQ(ts::create_object(ts::format_guid(kNoteClass), IID_PPV_ARGS(&unknown)), S_OK);
  ts::ComPtr<IDispatch> dispatch;
  EXPECT_EQ(ts::create_object("Tessary.Note.1", IID_PPV_ARGS(&dispatch)), E_NOINTERFACE);

  ts::ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(kNoteClass, CLSCTX_ALL, nullptr, IID_PPV_ARGS(&factory)), S_OK);
  EXPECT_EQ(factory->CreateInstance(note.Get(), IID_PPV_ARGS(&unknown)), CLASS_E_NOAGGREGATION);

  EXPECT_EQ(ts::unregister_class(kNoteClass), S_OK);
  EXPECT_EQ(ts::unregister_class(kNoteClass), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(kNoteClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&note)),
            REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(note);
}

TEST_F(ClassTableTest, UnknownNamesAndClassesGiveTheirErrors) {
  CLSID clsid = kNoteClass;
  EXPECT_EQ(CLSIDFromProgID(u"Tessary.Nothing.1", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(clsid, CLSID_NULL);
  EXPECT_EQ(CLSIDFromProgID(u"", &clsid), CO_E_CLASSSTRING);
  ts::ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(kNoteClass, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(ts::create_object("Tessary.Nothing.1", IID_PPV_ARGS(&object)), CO_E_CLASSSTRING);
  EXPECT_EQ(ts::create_object("{not a guid}", IID_PPV_ARGS(&object)), CO_E_CLASSSTRING);
  // Only in-process servers exist.
  ASSERT_EQ(ts::register_class(kNoteClass, "", ts::create_instance<Note>), S_OK);
  EXPECT_EQ(CoCreateInstance(kNoteClass, nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(&object)),
            REGDB_E_CLASSNOTREG);
}

TEST_F(ClassTableTest, ProgIdCannotReachOtherRegistryKeys) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "Outer\\Inner\\CLSID", "",
                                 ts::format_guid(kNoteClass)));
  CLSID clsid{};
  EXPECT_EQ(ts::clsid_from_progid("Outer\\Inner", &clsid), CO_E_CLASSSTRING);
  // A NUL would end the name early: "Outer\0x" must not read the default value of "Outer".
  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "Outer", "", ts::format_guid(kNoteClass)));
  EXPECT_EQ(ts::clsid_from_progid(std::string("Outer\0x", 7), &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(clsid, CLSID_NULL);
}

TEST_F(ClassTableTest, ModuleClassIsCreatedByProgIdThroughTheRegistry) {
  ASSERT_EQ(call_module("DllRegisterServer"), S_OK);
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, kCounterKey + "\\InprocServer32", ""),
            kModulePath);
  EXPECT_EQ(
      ts::reg_get_string(HKEY_CLASSES_ROOT, kCounterKey + "\\InprocServer32", "ThreadingModel"),
      "Apartment");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, kCounterKey + "\\ProgID", ""),
            kTestCounterProgId);

  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Tessary.TestCounter.1", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_TestCounter);
  ASSERT_EQ(ts::clsid_from_progid(kTestCounterIndependentProgId, &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_TestCounter);

  ts::ComPtr<ITestCounter> counter;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&counter)), S_OK);
  counter->Increment();
  counter->Increment();
  int32_t value = 0;
  EXPECT_EQ(counter->Value(&value), S_OK);
  EXPECT_EQ(value, 2);
  ts::ComPtr<IUnknown> unknown;
  EXPECT_EQ(counter.QueryInterface(unknown), S_OK);
  ts::ComPtr<IDispatch> dispatch;
  EXPECT_EQ(counter.QueryInterface(dispatch), E_NOINTERFACE);

  EXPECT_EQ(live_counters(), 1);
  EXPECT_EQ(call_module("DllCanUnloadNow"), S_FALSE);
  counter.Reset();
  EXPECT_EQ(live_counters(), 1);  // the IUnknown reference still holds it
  unknown.Reset();
  EXPECT_EQ(live_counters(), 0);
  EXPECT_EQ(call_module("DllCanUnloadNow"), S_OK);
}

TEST_F(ClassTableTest, HeldOrLockedFactoryKeepsTheModuleLoaded) {
  ASSERT_EQ(call_module("DllRegisterServer"), S_OK);
  ts::ComPtr<IClassFactory> factory;
  ASSERT_EQ(
      CoGetClassObject(CLSID_TestCounter, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory)),
      S_OK);
  EXPECT_EQ(call_module("DllCanUnloadNow"), S_FALSE);
  EXPECT_EQ(factory->LockServer(1), S_OK);
  factory.Reset();
  EXPECT_EQ(call_module("DllCanUnloadNow"), S_FALSE);
  ASSERT_EQ(
      CoGetClassObject(CLSID_TestCounter, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory)),
      S_OK);
  EXPECT_EQ(factory->LockServer(0), S_OK);
  factory.Reset();
  EXPECT_EQ(call_module("DllCanUnloadNow"), S_OK);
}

TEST_F(ClassTableTest, ModulesThatCannotBeLoadedGiveClearErrors) {
  const std::string garbage = home.path() + "/libgarbage.so";
  std::ofstream(garbage) << "not a shared library";
  const struct {
    std::string server;
    HRESULT expected;
    const char* reason;
  } cases[] = {
      {"/nonexistent/libnothing.so", CO_E_DLLNOTFOUND, "/nonexistent/libnothing.so"},
      {"sub/libnothing.so", CO_E_DLLNOTFOUND, "relative"},
      {garbage, CO_E_ERRORINDLL, "libgarbage.so"},
      {std::string(TS_MODULE_DIR) + "/libtsregistry.so", CO_E_ERRORINDLL,
       "has no DllGetClassObject"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(
        ts::reg_set_string(HKEY_CLASSES_ROOT, kCounterKey + "\\InprocServer32", "", c.server));
    ts::ComPtr<IUnknown> object;
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestCounter, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)),
        c.expected)
        << c.server;
    EXPECT_NE(ts::take_error_description().find(c.reason), std::string::npos) << c.server;
  }
}

TEST_F(ClassTableTest, ModuleThatDoesNotServeTheClassSaysSo) {
  constexpr CLSID other = ts::make_guid("5C1F3B0A-7E0D-4C55-8F55-2F1B3B8A9E03");
  ASSERT_TRUE(ts::reg_set_string(
      HKEY_CLASSES_ROOT, "CLSID\\" + ts::format_guid(other) + "\\InprocServer32", "", kModulePath));
  ts::ComPtr<IUnknown> object;
  EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)),
            CLASS_E_CLASSNOTAVAILABLE);
}

TEST_F(ClassTableTest, UnregisterRemovesOnlyThisClassesKeys) {
  ASSERT_EQ(call_module("DllRegisterServer"), S_OK);
  // A ProgID taken over by another class stays.
  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT,
                                 std::string(kTestCounterIndependentProgId) + "\\CLSID", "",
                                 ts::format_guid(kNoteClass)));
  ASSERT_EQ(call_module("DllUnregisterServer"), S_OK);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, kCounterKey.c_str(), 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, kTestCounterProgId, 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  CLSID clsid{};
  EXPECT_EQ(ts::clsid_from_progid(kTestCounterIndependentProgId, &clsid), S_OK);
  EXPECT_EQ(clsid, kNoteClass);
  EXPECT_EQ(call_module("DllUnregisterServer"), S_OK);  // nothing left to remove
}

TEST_F(ClassTableTest, RegsvrRegistersUnregistersAndReportsFailures) {
  const std::string regsvr = std::string(TS_MODULE_DIR) + "/tsregsvr";
  std::string output;
  EXPECT_EQ(run(regsvr + " " + kModulePath, &output), 0);
  EXPECT_EQ(output, "");  // quiet on success
  ts::registry_reset();   // the child wrote the hive files
  CLSID clsid{};
  EXPECT_EQ(ts::clsid_from_progid(kTestCounterProgId, &clsid), S_OK);

  EXPECT_EQ(run(regsvr + " -u " + kModulePath, &output), 0);
  ts::registry_reset();
  EXPECT_EQ(ts::clsid_from_progid(kTestCounterProgId, &clsid), CO_E_CLASSSTRING);

  output.clear();
  EXPECT_EQ(run(regsvr + " /nonexistent/libnothing.so", &output), 1);
  EXPECT_EQ(output.find("tsregsvr: /nonexistent/libnothing.so: "), 0u) << output;
  EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;

  output.clear();
  EXPECT_EQ(run(regsvr + " " + std::string(TS_MODULE_DIR) + "/libtsregistry.so", &output), 1);
  EXPECT_NE(output.find("no DllRegisterServer"), std::string::npos) << output;
}

TEST_F(ClassTableTest, BuildRegistryKnowsTheTestModule) {
  ts::testing::ScopedHome build_home(TS_BUILD_HOME);
  ts::ComPtr<ITestCounter> counter;
  ASSERT_EQ(ts::create_object(kTestCounterProgId, IID_PPV_ARGS(&counter)), S_OK)
      << ts::take_error_description();
  EXPECT_EQ(counter->Increment(), S_OK);
}

TEST_F(ClassTableTest, FreeUnusedLibrariesUnloadsIdleModules) {
  ASSERT_EQ(call_module("DllRegisterServer"), S_OK);
  ts::ComPtr<ITestCounter> counter;
  ASSERT_EQ(ts::create_object(kTestCounterProgId, IID_PPV_ARGS(&counter)), S_OK);
  CoFreeUnusedLibraries();  // in use: stays
  EXPECT_EQ(counter->Increment(), S_OK);
  counter.Reset();
  CoFreeUnusedLibraries();
  // Loaded again on demand.
  ASSERT_EQ(ts::create_object(kTestCounterProgId, IID_PPV_ARGS(&counter)), S_OK);
  int32_t value = -1;
  EXPECT_EQ(counter->Value(&value), S_OK);
  EXPECT_EQ(value, 0);
}

}  // namespace
