// Shared helpers of the registry tests: a temporary home per test and short value calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace ts::testing {

inline std::vector<BYTE> bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_text(const std::filesystem::path& path, std::string_view text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh home per test; first-run defaults come from defaults_dir(), empty unless a
// test fills it, so defaults of the build tree never leak in.
class RegistryTest : public ::testing::Test {
 protected:
  std::filesystem::path defaults_dir() const {
    return std::filesystem::path(home_.path()) / "test-defaults";
  }

  std::filesystem::path hive_file(const char* name) const {
    return std::filesystem::path(home_.path()) / name;
  }

  // Creates (or opens) a key; the handle is closed at the end of the test.
  HKEY create(HKEY root, const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS)
        << path;
    handles_.push_back(key);
    return key;
  }

  HKEY open(HKEY root, const char* path, LONG expected = ERROR_SUCCESS) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(root, path, 0, KEY_READ, &key), expected) << path;
    if (key) handles_.push_back(key);
    return key;
  }

  static LONG set(HKEY key, const char* name, DWORD type, const std::vector<BYTE>& data) {
    return RegSetValueExA(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
  }

  // The value's type and bytes; type REG_NONE with no bytes when the query fails.
  static std::pair<DWORD, std::vector<BYTE>> get(HKEY key, const char* name) {
    DWORD type = REG_NONE, size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    std::vector<BYTE> data(size);
    if (RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return {};
    data.resize(size);
    return {type, data};
  }

  void TearDown() override {
    for (HKEY key : handles_) RegCloseKey(key);
  }

  ScopedHome home_;
  ScopedEnv defaults_env_{"TESSARY_DEFAULTS", defaults_dir().c_str()};
  std::vector<HKEY> handles_;
};

}  // namespace ts::testing
