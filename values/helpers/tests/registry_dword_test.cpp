#include "valuehelpers/registry_dword.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "testsupport/scoped_home.h"

namespace {

constexpr const char* kPreferences = "Software\\Orvantis\\Tessary\\Preferences";

void put(const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kPreferences, 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(ReadRegistryDword, MissingProductKeyGivesDefault) {
  ts::testing::ScopedHome home;
  EXPECT_EQ(read_registry_dword("Preferences", "MaxArraySize", 16), 16);
}

TEST(ReadRegistryDword, MissingValueGivesDefault) {
  ts::testing::ScopedHome home;
  const int32_t other = 3;
  put("Other", REG_DWORD, &other, 4);
  EXPECT_EQ(read_registry_dword("Preferences", "MaxArraySize", 16), 16);
}

TEST(ReadRegistryDword, FourBytesOfAnyTypeAreTheValue) {
  ts::testing::ScopedHome home;
  const int32_t dword = 5;
  put("AsDword", REG_DWORD, &dword, 4);
  put("AsText", REG_SZ, "abc", 4);  // three characters and the NUL
  const uint8_t raw[4] = {1, 2, 3, 4};
  put("AsBinary", REG_BINARY, raw, 4);
  EXPECT_EQ(read_registry_dword("Preferences", "AsDword", 16), 5);
  int32_t text_bytes;
  std::memcpy(&text_bytes, "abc", 4);
  EXPECT_EQ(read_registry_dword("Preferences", "AsText", 16), text_bytes);
  EXPECT_EQ(read_registry_dword("Preferences", "AsBinary", 16), 0x04030201);
}

TEST(ReadRegistryDword, ReadingCreatesNoKey) {
  ts::testing::ScopedHome home;
  HKEY product = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Other", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &product, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(product);
  const std::string hive = home.path() + "/hkcu.reg";
  const auto before = std::filesystem::last_write_time(hive);
  EXPECT_EQ(read_registry_dword("Preferences", "MaxArraySize", 16), 16);
  EXPECT_EQ(read_registry_dword_in_range("Preferences", "MaxArraySize", 16, 1, 100), 16);
  EXPECT_EQ(open_registry_subkey("Preferences", KEY_READ), nullptr);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kPreferences, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(std::filesystem::last_write_time(hive), before);
}

TEST(ReadRegistryDword, OutOfRangeGivesDefaultWithAReport) {
  ts::testing::ScopedHome home;
  struct Case {
    uint32_t stored;
    int expected;
    bool reported;
  };
  for (const Case& c : {Case{1, 1, false}, Case{100, 100, false}, Case{0, 16, true},
                        Case{101, 16, true}, Case{0xffffffff, 16, true}, Case{0x80000000, 16, true}}) {
    SCOPED_TRACE(c.stored);
    put("Limit", REG_DWORD, &c.stored, 4);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(read_registry_dword_in_range("Preferences", "Limit", 16, 1, 100), c.expected);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(report.find("\"Limit\"") != std::string::npos, c.reported) << report;
    if (c.reported) {
      EXPECT_NE(report.find("1 to 100"), std::string::npos) << report;
    }
  }
}

TEST(ReadRegistryDword, OtherSizesGiveDefault) {
  ts::testing::ScopedHome home;
  put("Short", REG_BINARY, "ab", 2);
  put("Long", REG_SZ, "longer text", 12);
  EXPECT_EQ(read_registry_dword("Preferences", "Short", 7), 7);
  EXPECT_EQ(read_registry_dword("Preferences", "Long", 7), 7);
}

}  // namespace

namespace {

TEST(OpenRegistrySubkey, WriteAccessCreatesTheProductKeyInAFreshHome) {
  ts::testing::ScopedHome home;
  EXPECT_EQ(open_registry_subkey("Preferences", KEY_READ), nullptr);
  HKEY key = open_registry_subkey("Preferences", KEY_WRITE);
  ASSERT_NE(key, nullptr);
  const int32_t value = 9;
  ASSERT_EQ(RegSetValueExA(key, "Switch", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(read_registry_dword("Preferences", "Switch", 0), 9);
}

}  // namespace
