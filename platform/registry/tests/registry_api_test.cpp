#include <algorithm>
#include <cstring>
#include <thread>

#include "platform/registry_hive.h"
#include "registry_fixture.h"

namespace {

using ts::testing::bytes;
using ts::testing::RegistryTest;

struct TypedValue {
  const char* name;
  DWORD type;
  std::vector<BYTE> data;
};

const std::vector<TypedValue>& typed_values() {
  static const std::vector<TypedValue> values = {
      {"Text", REG_SZ, bytes(std::string_view("caf\xe9 \"x\" \\ \n\0", 13))},
      {"", REG_SZ, bytes(std::string_view("default\0", 8))},
      {"Count", REG_DWORD, {0x10, 0, 0, 0xff}},
      {"Blob", REG_BINARY, {0, 1, 0xfe, 0xff}},
      {"List", REG_MULTI_SZ, bytes(std::string_view("one\0two\0\0", 9))},
      {"Nothing", REG_NONE, {}},
      {"Unterminated", REG_SZ, bytes("abc")},
  };
  return values;
}

std::vector<std::string> key_names(HKEY key) {
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD size = sizeof name;
    const LONG rc = RegEnumKeyExA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    EXPECT_EQ(rc, ERROR_SUCCESS);
    if (rc != ERROR_SUCCESS) break;
    EXPECT_EQ(size, std::strlen(name));
    names.emplace_back(name, size);
  }
  return names;
}

std::vector<std::string> value_names(HKEY key) {
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD size = sizeof name;
    const LONG rc = RegEnumValueA(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    EXPECT_EQ(rc, ERROR_SUCCESS);
    if (rc != ERROR_SUCCESS) break;
    names.emplace_back(name, size);
  }
  return names;
}

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveAReopenInEveryHive) {
  const std::pair<HKEY, const char*> hives[] = {
      {HKEY_CURRENT_USER, "hkcu.reg"}, {HKEY_LOCAL_MACHINE, "hklm.reg"}, {HKEY_CLASSES_ROOT, "hkcr.reg"}};
  for (auto [root, file] : hives) {
    HKEY key = create(root, "Software\\Orvantis\\Tessary 11\\Preferences");
    for (const auto& value : typed_values()) ASSERT_EQ(set(key, value.name, value.type, value.data), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(hive_file(file))) << file;
  }
  ts::registry_reset();
  for (auto [root, file] : hives) {
    SCOPED_TRACE(file);
    HKEY key = open(root, "Software\\Orvantis\\Tessary 11\\Preferences");
    ASSERT_NE(key, nullptr);
    for (const auto& value : typed_values()) {
      SCOPED_TRACE(value.name);
      const auto [type, data] = get(key, value.name);
      EXPECT_EQ(type, value.type);
      EXPECT_EQ(data, value.data);
    }
  }
}

TEST_F(RegistryTest, HivesAreSeparate) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Software\\A", "v", "user"));
  EXPECT_EQ(ts::reg_get_string(HKEY_LOCAL_MACHINE, "Software\\A", "v", "none"), "none");
  EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "Software\\A", "v", "none"), "none");
  EXPECT_FALSE(std::filesystem::exists(hive_file("hklm.reg")));
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndCasePreserved) {
  HKEY key = create(HKEY_CURRENT_USER, "Software\\MixedCase");
  ASSERT_EQ(set(key, "ValueName", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(set(key, "Other", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS);
  // Writing through another spelling replaces the value in place, keeping its name.
  ASSERT_EQ(set(key, "VALUENAME", REG_DWORD, {3, 0, 0, 0}), ERROR_SUCCESS);

  DWORD disposition = 0;
  HKEY same = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase", 0, nullptr, 0, KEY_WRITE,
                            nullptr, &same, &disposition),
            ERROR_SUCCESS);
  handles_.push_back(same);
  EXPECT_EQ(disposition, DWORD{REG_OPENED_EXISTING_KEY});

  ts::registry_reset();
  HKEY reopened = open(HKEY_CURRENT_USER, "software\\MIXEDCASE");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(get(reopened, "valuename").second, (std::vector<BYTE>{3, 0, 0, 0}));
  EXPECT_EQ(value_names(reopened), (std::vector<std::string>{"ValueName", "Other"}));
  EXPECT_EQ(key_names(open(HKEY_CURRENT_USER, "SOFTWARE")), (std::vector<std::string>{"MixedCase"}));
  EXPECT_EQ(key_names(HKEY_CURRENT_USER), (std::vector<std::string>{"Software"}));
}

TEST_F(RegistryTest, EnumerationOrderIsCreationOrderAcrossReopen) {
  HKEY parent = create(HKEY_CURRENT_USER, "Order");
  const std::vector<std::string> keys = {"zeta", "Alpha", "mid", "0"};
  const std::vector<std::string> values = {"b", "A", "", "c"};
  for (const auto& name : keys) create(parent, name.c_str());
  for (const auto& name : values) ASSERT_EQ(set(parent, name.c_str(), REG_BINARY, {}), ERROR_SUCCESS);
  EXPECT_EQ(key_names(parent), keys);
  EXPECT_EQ(value_names(parent), values);

  ts::registry_reset();
  HKEY reopened = open(HKEY_CURRENT_USER, "Order");
  EXPECT_EQ(key_names(reopened), keys);
  EXPECT_EQ(value_names(reopened), values);

  ASSERT_EQ(RegDeleteKeyA(reopened, "ALPHA"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueA(reopened, "a"), ERROR_SUCCESS);
  create(reopened, "new");
  ts::registry_reset();
  EXPECT_EQ(key_names(reopened), (std::vector<std::string>{"zeta", "mid", "0", "new"}));
  EXPECT_EQ(value_names(reopened), (std::vector<std::string>{"b", "", "c"}));
}

TEST_F(RegistryTest, QueryReportsSizesAndMoreData) {
  HKEY key = create(HKEY_CURRENT_USER, "Sizes");
  const char text[] = "hello";
  ASSERT_EQ(RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
            ERROR_SUCCESS);

  DWORD type = REG_NONE, size = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 6u);  // includes the NUL
  ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);

  BYTE small[5];
  std::memset(small, 'x', sizeof small);
  size = sizeof small;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(small[0], 'x');  // nothing copied

  BYTE exact[6];
  size = sizeof exact;
  ASSERT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, exact, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_STREQ(reinterpret_cast<char*>(exact), "hello");
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, exact, nullptr), ERROR_INVALID_PARAMETER);

  // The same sizing through enumeration.
  char name[5];
  DWORD name_size = sizeof name;
  size = 2;
  EXPECT_EQ(RegEnumValueA(key, 0, name, &name_size, nullptr, &type, exact, &size), ERROR_MORE_DATA);
  EXPECT_EQ(name_size, 4u);
  EXPECT_STREQ(name, "Text");
  EXPECT_EQ(size, 6u);
  name_size = 4;  // no room for the NUL
  EXPECT_EQ(RegEnumValueA(key, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  EXPECT_EQ(name_size, 5u);

  create(key, "Child");
  char key_name[6];
  name_size = 5;
  EXPECT_EQ(RegEnumKeyExA(key, 0, key_name, &name_size, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  EXPECT_EQ(name_size, 6u);
  char class_name[4] = "abc";
  DWORD class_size = sizeof class_name;
  ASSERT_EQ(RegEnumKeyExA(key, 0, key_name, &name_size, nullptr, class_name, &class_size, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(name_size, 5u);
  EXPECT_STREQ(key_name, "Child");
  EXPECT_EQ(class_size, 0u);
  EXPECT_STREQ(class_name, "");

  ASSERT_EQ(set(key, "A much longer value name", REG_BINARY, std::vector<BYTE>(40)), ERROR_SUCCESS);
  DWORD sub_keys = 0, max_key = 0, count = 0, max_name = 0, max_data = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, &sub_keys, &max_key, &count, &max_name, &max_data), ERROR_SUCCESS);
  EXPECT_EQ(sub_keys, 1u);
  EXPECT_EQ(max_key, 5u);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(max_name, 24u);
  EXPECT_EQ(max_data, 40u);
}

TEST_F(RegistryTest, MissingKeysValuesAndIndexes) {
  HKEY result = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "No\\Such\\Key", 0, KEY_READ, &result), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(result, nullptr);
  EXPECT_FALSE(std::filesystem::exists(hive_file("hkcu.reg")));  // reads create nothing

  HKEY key = create(HKEY_CURRENT_USER, "Present");
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(key, "missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(key, "missing"), ERROR_FILE_NOT_FOUND);
  char name[16];
  DWORD name_size = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(key, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegEnumValueA(key, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, BadHandlesAndParameters) {
  int not_a_key = 0;
  HKEY bogus = reinterpret_cast<HKEY>(&not_a_key);
  HKEY result = nullptr;
  EXPECT_EQ(RegOpenKeyExA(bogus, "x", 0, KEY_READ, &result), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueExA(bogus, "v", 0, REG_DWORD, nullptr, 0), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);  // predefined: a no-op
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "x", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);

  HKEY key = create(HKEY_CURRENT_USER, "Params");
  const std::string long_name(ts::reg::kMaxKeyNameLength + 1, 'k');
  EXPECT_EQ(RegCreateKeyExA(key, long_name.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &result, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, "v", 0, REG_BINARY, nullptr, 1), ERROR_INVALID_PARAMETER);
  const std::vector<BYTE> huge(ts::reg::kMaxValueSize + 1);
  EXPECT_EQ(set(key, "v", REG_BINARY, huge), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(set(key, "v", REG_BINARY, std::vector<BYTE>(ts::reg::kMaxValueSize)), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
}

TEST_F(RegistryTest, EmptySubKeyOpensTheSameKeyAgain) {
  HKEY key = create(HKEY_CURRENT_USER, "Same\\Key");
  HKEY by_empty = open(key, "");
  HKEY by_null = open(key, nullptr);
  ASSERT_NE(by_empty, nullptr);
  ASSERT_NE(by_null, nullptr);
  EXPECT_NE(by_empty, key);
  ASSERT_EQ(set(by_empty, "v", REG_DWORD, {7, 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(get(by_null, "v").second, (std::vector<BYTE>{7, 0, 0, 0}));
  EXPECT_EQ(get(key, "V").second, (std::vector<BYTE>{7, 0, 0, 0}));
  // Relative opens through a handle, and trailing or doubled separators.
  EXPECT_NE(open(HKEY_CURRENT_USER, "Same\\\\Key\\"), nullptr);
}

TEST_F(RegistryTest, CreateReportsDispositionAndMakesParents) {
  DWORD disposition = 0;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "A\\B\\C", 0, nullptr, 0, KEY_WRITE, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  handles_.push_back(key);
  EXPECT_EQ(disposition, DWORD{REG_CREATED_NEW_KEY});
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "a\\b\\c", 0, nullptr, 0, KEY_WRITE, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  handles_.push_back(key);
  EXPECT_EQ(disposition, DWORD{REG_OPENED_EXISTING_KEY});
  EXPECT_NE(open(HKEY_LOCAL_MACHINE, "A\\B"), nullptr);
}

TEST_F(RegistryTest, DeletingKeys) {
  HKEY parent = create(HKEY_CURRENT_USER, "Parent");
  HKEY child = create(parent, "Child");
  ASSERT_EQ(set(child, "v", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);

  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Parent"), ERROR_KEY_HAS_CHILDREN);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(RegDeleteKeyA(parent, "CHILD"), ERROR_SUCCESS);

  // The open handle to the deleted key answers "not found" and never crashes.
  DWORD size = 0;
  char name[8];
  DWORD name_size = sizeof name;
  EXPECT_EQ(RegQueryValueExA(child, "v", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(set(child, "w", REG_DWORD, {1, 0, 0, 0}), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegEnumValueA(child, 0, name, &name_size, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
  HKEY below = nullptr;
  EXPECT_EQ(RegCreateKeyExA(child, "below", 0, nullptr, 0, KEY_WRITE, nullptr, &below, nullptr),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryInfoKeyA(child, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);

  ASSERT_EQ(RegDeleteKeyA(parent, ""), ERROR_SUCCESS);  // the key of the handle itself
  open(HKEY_CURRENT_USER, "Parent", ERROR_FILE_NOT_FOUND);
  ts::registry_reset();
  open(HKEY_CURRENT_USER, "Parent", ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, StringHelpers) {
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", "Name", "fallback"), "fallback");
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Software\\T", "Name", "value"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Software\\T", "", "default"));
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "Software\\T", "Empty", ""));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "software\\t", "NAME", "fallback"), "value");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", "", "fallback"), "default");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", "Empty", "fallback"), "");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", "Missing", "fallback"), "fallback");

  HKEY key = open(HKEY_CURRENT_USER, "Software\\T");
  ASSERT_EQ(set(key, "Number", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(set(key, "Blank", REG_SZ, {}), ERROR_SUCCESS);
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", "Number", "fallback"), "fallback");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", "Blank", "fallback"), "");

  // A NUL would cut the name short: "Name\0x" is not "Name", nor is "Software\\T\0\\U" "Software\\T".
  const std::string cut_name("Name\0x", 6), cut_key("Software\\T\0\\U", 13);
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", cut_name, "fallback"), "fallback");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, cut_key, "", "fallback"), "fallback");
  EXPECT_FALSE(ts::reg_set_string(HKEY_CURRENT_USER, "Software\\T", cut_name, "changed"));
  EXPECT_FALSE(ts::reg_set_string(HKEY_CURRENT_USER, cut_key, "", "changed"));
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", "Name"), "value");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Software\\T", ""), "default");
}

TEST_F(RegistryTest, ThreadsWritingAtOnceLoseNothing) {
  constexpr int kThreads = 4, kValues = 25;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      const std::string key = "Threads\\T" + std::to_string(t);
      for (int i = 0; i < kValues; ++i)
        ts::reg_set_string(HKEY_CURRENT_USER, key, "v" + std::to_string(i), std::to_string(t * 100 + i));
    });
  }
  for (auto& thread : threads) thread.join();
  ts::registry_reset();
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kValues; ++i)
      EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "Threads\\T" + std::to_string(t), "v" + std::to_string(i)),
                std::to_string(t * 100 + i));
}

}  // namespace
