// A pack's entry in the registry: the value name made from its GUID and the module path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "testsupport/scoped_home.h"
#include "values/pack_protocol.h"

namespace {

constexpr const char* kPackKey = "Tessary\\Functions\\11";
constexpr GUID kPack = ts::make_guid("0123ABCD-4567-89AB-CDEF-0123456789AB");
constexpr const char* kPackName = "{0123ABCD-4567-89ab-CDEF-0123456789AB}";

// The stored type and byte count of a value; type REG_NONE when it is missing.
std::pair<DWORD, DWORD> stored(const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kPackKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return {REG_NONE, 0};
  DWORD type = REG_NONE, size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    type = REG_NONE;
  RegCloseKey(key);
  return {type, size};
}

TEST(XfnPackValueName, UpperCaseExceptTheThirdGroup) {
  struct Case {
    GUID guid;
    const char* name;
  };
  const Case cases[] = {
      {kPack, kPackName},
      {GUID_NULL, "{00000000-0000-0000-0000-000000000000}"},
      {ts::make_guid("ffffffff-abcd-ABCD-abcd-fedcba987654"),
       "{FFFFFFFF-ABCD-abcd-ABCD-FEDCBA987654}"},
      {ts::make_guid("0000000A-000B-000C-0D0E-0F1011121314"),
       "{0000000A-000B-000c-0D0E-0F1011121314}"},
  };
  for (const Case& c : cases) EXPECT_EQ(xfn_pack_value_name(c.guid), c.name);
}

TEST(XfnPackRegistration, WritesTheModulePathUnderTheGuid) {
  ts::testing::ScopedHome home;
  // Any address inside the module names it: here one inside the value-model library.
  ASSERT_EQ(RegisterXfnFunctionPack(reinterpret_cast<HINSTANCE>(&xfn_invoke), &kPack), S_OK);
  const std::string path = ts::reg_get_string(HKEY_CLASSES_ROOT, kPackKey, kPackName);
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(path.ends_with("/libxfnutils.so")) << path;
  EXPECT_EQ(stored(kPackName), std::make_pair(REG_SZ, static_cast<DWORD>(path.size() + 1)));

  // Registering again overwrites the path.
  static const char inside_test_program = 0;
  ASSERT_EQ(RegisterXfnFunctionPack(&inside_test_program, &kPack), S_OK);
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename();
  EXPECT_TRUE(ts::reg_get_string(HKEY_CLASSES_ROOT, kPackKey, kPackName).ends_with("/" + program));

  EXPECT_EQ(UnregisterXfnFunctionPack(&kPack), S_OK);
  EXPECT_EQ(stored(kPackName).first, REG_NONE);
}

TEST(XfnPackRegistration, UnregisteringAnUnknownPackFails) {
  ts::testing::ScopedHome home;
  EXPECT_EQ(UnregisterXfnFunctionPack(&kPack), E_FAIL);  // no key at all

  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, kPackKey,
                                 "{11111111-2222-3333-4444-555555555555}", "/other/pack.so"));
  EXPECT_EQ(UnregisterXfnFunctionPack(&kPack), E_FAIL);
  EXPECT_EQ(
      ts::reg_get_string(HKEY_CLASSES_ROOT, kPackKey, "{11111111-2222-3333-4444-555555555555}"),
      "/other/pack.so");
}

TEST(XfnPackRegistration, MissingArgumentsAreRefused) {
  ts::testing::ScopedHome home;
  EXPECT_EQ(RegisterXfnFunctionPack(nullptr, &kPack), E_INVALIDARG);
  EXPECT_EQ(RegisterXfnFunctionPack(reinterpret_cast<HINSTANCE>(&xfn_invoke), nullptr),
            E_INVALIDARG);
  EXPECT_EQ(UnregisterXfnFunctionPack(nullptr), E_INVALIDARG);
  EXPECT_EQ(stored(kPackName).first, REG_NONE);
}

}  // namespace
