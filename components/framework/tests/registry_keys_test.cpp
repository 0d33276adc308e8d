// Keys that exist and the names of a key's subkeys, in a private registry.
#include <gtest/gtest.h>

#include <string>

#include "lwfc/registry_keys.h"
#include "testsupport/scoped_home.h"

namespace {

TEST(RegistryKeys, SubkeyNamesInOrderLeavingOutTheLongOnes) {
  ts::testing::ScopedHome home;
  const std::string root = "SOFTWARE\\KeysTest";
  const std::string long_name(40, 'k');
  for (const std::string& name : {std::string("Alpha"), std::string("beta"), long_name})
    ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, root + "\\" + name, "", "x"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_LOCAL_MACHINE, root + "\\Alpha\\Inner", "", "x"));

  EXPECT_TRUE(registry_key_exists(HKEY_LOCAL_MACHINE, root + "\\Alpha\\Inner"));
  EXPECT_FALSE(registry_key_exists(HKEY_LOCAL_MACHINE, root + "\\Gamma"));

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, root.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  std::vector<std::string> names = registry_subkey_names(key, 40);
  ASSERT_EQ(names.size(), 3u);
  // The registry's own order, whatever it is; the inner key is not a subkey of this one.
  std::vector<std::string> expected;
  for (DWORD index = 0;; ++index) {
    char name[64] = {};
    DWORD size = sizeof name;
    if (RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    expected.emplace_back(name, size);
  }
  EXPECT_EQ(names, expected);
  names = registry_subkey_names(key, 39);
  EXPECT_EQ(names.size(), 2u);
  for (const std::string& name : names) EXPECT_NE(name, long_name);
  RegCloseKey(key);
}

}  // namespace
