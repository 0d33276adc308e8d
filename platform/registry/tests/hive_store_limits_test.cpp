// The hive store under hostile conditions: the size limit, things that are not files where
// hive files belong, and writes that fail half-way.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "hive_store.h"
#include "registry_fixture.h"

namespace {

namespace fs = std::filesystem;
using ts::testing::read_text;
using ts::testing::RegistryTest;
using ts::testing::write_text;

// The tests lower the size limit to 1 MiB; the hives they write are of values of 64 KiB.
constexpr size_t kLimit = size_t{1} << 20;
constexpr size_t kValue = size_t{64} << 10;

// Kills the test program instead of letting it hang when a call blocks.
class Deadline {
 public:
  explicit Deadline(unsigned seconds) { alarm(seconds); }
  ~Deadline() { alarm(0); }
};

class HiveLimitsTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    ts::reg::set_hive_size_limit(kLimit);
  }
  void TearDown() override {
    ts::reg::set_hive_size_limit(0);
    ts::reg::set_out_of_memory_after_change(false);
    RegistryTest::TearDown();
  }

  // A hive of `count` string values of nearly kValue bytes each under "Big": v0, v1, ...
  std::string big_hive(size_t count) {
    const std::string letters(kValue - 1, 'a');
    std::string text = "[Big]\n";
    text.reserve(count * (letters.size() + 16));
    for (size_t i = 0; i < count; ++i) text += "\"v" + std::to_string(i) + "\"=sz:\"" + letters + "\"\n";
    return text;
  }

  static LONG set_text(HKEY key, const char* name, size_t length) {
    const std::string text(length, 'b');
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  }

  bool has_value(HKEY key, const char* name) {
    return RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  }
};

TEST_F(HiveLimitsTest, WritesPastTheSizeLimitAreRefusedAndLeaveNoTrace) {
  const std::string text = big_hive(kLimit / kValue - 1);
  ASSERT_LT(text.size(), kLimit);
  write_text(hive_file("hkcu.reg"), text);
  HKEY key = open(HKEY_CURRENT_USER, "Big");
  ASSERT_TRUE(has_value(key, "v0"));

  EXPECT_EQ(set_text(key, "grows", kValue - 1), ERROR_NOT_ENOUGH_QUOTA);
  EXPECT_NE(ts::registry_last_problem().find("size limit"), std::string::npos)
      << ts::registry_last_problem();
  EXPECT_EQ(read_text(hive_file("hkcu.reg")), text);
  EXPECT_FALSE(has_value(key, "grows"));

  // A small write still fits, and the refused value does not come with it.
  ASSERT_EQ(set_text(key, "small", 10), ERROR_SUCCESS);
  ts::registry_reset();
  EXPECT_TRUE(has_value(key, "small"));
  EXPECT_FALSE(has_value(key, "grows"));
}

TEST_F(HiveLimitsTest, HiveOverTheLimitIsReadAndMayOnlyShrink) {
  const std::string text = big_hive(kLimit / kValue + 2);
  ASSERT_GT(text.size(), kLimit);
  write_text(hive_file("hklm.reg"), text);
  HKEY key = open(HKEY_LOCAL_MACHINE, "Big");
  const std::string last = "v" + std::to_string(kLimit / kValue + 1);
  EXPECT_TRUE(has_value(key, last.c_str()));
  EXPECT_TRUE(ts::registry_last_problem().empty()) << ts::registry_last_problem();

  EXPECT_EQ(set_text(key, "grows", 10), ERROR_NOT_ENOUGH_QUOTA);
  ASSERT_EQ(RegDeleteValueA(key, "v0"), ERROR_SUCCESS);
  EXPECT_LT(fs::file_size(hive_file("hklm.reg")), text.size());
  ts::registry_reset();
  EXPECT_FALSE(has_value(key, "v0"));
  EXPECT_TRUE(has_value(key, last.c_str()));
  EXPECT_FALSE(has_value(key, "grows"));
}

// Writes that would take a hive past its entry limit are refused like those past the size
// limit; changes that add no entry still succeed.
TEST_F(HiveLimitsTest, WritesPastTheEntryLimitAreRefused) {
  ts::reg::set_hive_size_limit(64u << 20);  // room for a hive of 2^20 small entries
  std::string text = "[Full]\n";
  for (size_t i = 1; i < ts::reg::kMaxHiveEntries; ++i) text += "\"" + std::to_string(i) + "\"=dword:1\n";
  write_text(hive_file("hkcu.reg"), text);
  HKEY full = open(HKEY_CURRENT_USER, "Full");
  ASSERT_TRUE(has_value(full, "1"));

  HKEY added = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Added", 0, nullptr, 0, KEY_WRITE, nullptr, &added, nullptr),
            ERROR_NOT_ENOUGH_QUOTA);
  EXPECT_NE(ts::registry_last_problem().find("keys and values"), std::string::npos)
      << ts::registry_last_problem();
  EXPECT_EQ(set_text(full, "new", 3), ERROR_NOT_ENOUGH_QUOTA);
  EXPECT_EQ(read_text(hive_file("hkcu.reg")), text);

  EXPECT_EQ(set_text(full, "1", 3), ERROR_SUCCESS);  // replaces a value
  ASSERT_EQ(RegDeleteValueA(full, "2"), ERROR_SUCCESS);
  EXPECT_EQ(set_text(full, "new", 3), ERROR_SUCCESS);
  ts::registry_reset();
  EXPECT_TRUE(has_value(full, "new"));
  EXPECT_FALSE(has_value(full, "2"));
  open(HKEY_CURRENT_USER, "Added", ERROR_FILE_NOT_FOUND);
}

TEST_F(HiveLimitsTest, FarTooLargeFileIsKeptAside) {
  {
    std::ofstream out(hive_file("hkcu.reg"), std::ios::binary);
    out << "[K]\n";
  }
  fs::resize_file(hive_file("hkcu.reg"), 2 * kLimit + 1);  // sparse
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v", "none"), "none");
  EXPECT_NE(ts::registry_last_problem().find("larger than"), std::string::npos)
      << ts::registry_last_problem();
  EXPECT_FALSE(fs::exists(hive_file("hkcu.reg")));
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "v", "fresh"));
}

struct NotAFile {
  const char* what;
  void (*make)(const fs::path& where);
};

const NotAFile kNotFiles[] = {
    {"FIFO", [](const fs::path& where) { ASSERT_EQ(mkfifo(where.c_str(), 0600), 0); }},
    {"device", [](const fs::path& where) { fs::create_symlink("/dev/zero", where); }},
    {"folder", [](const fs::path& where) { fs::create_directories(where / "inside"); }},
};

TEST_F(HiveLimitsTest, NonFileWhereTheHiveBelongsIsRefusedAtOnce) {
  for (const NotAFile& thing : kNotFiles) {
    SCOPED_TRACE(thing.what);
    ts::registry_reset();
    const fs::path hive = hive_file("hkcu.reg");
    fs::remove_all(hive);
    thing.make(hive);
    const Deadline deadline(20);
    EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "v", "none"), "none");
    EXPECT_NE(ts::registry_last_problem().find("not a regular file"), std::string::npos)
        << ts::registry_last_problem();
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "K", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_BADDB);
    EXPECT_TRUE(fs::exists(fs::symlink_status(hive)));
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(hive)));
  }
  fs::remove_all(hive_file("hkcu.reg"));
}

TEST_F(HiveLimitsTest, NonFileDefaultsAndLockFilesAreRefusedAtOnce) {
  for (const NotAFile& thing : kNotFiles) {
    SCOPED_TRACE(thing.what);
    ts::registry_reset();
    fs::remove_all(defaults_dir() / "hkcr.reg");
    fs::remove_all(hive_file("hklm.reg.lock"));
    fs::create_directories(defaults_dir());
    thing.make(defaults_dir() / "hkcr.reg");
    thing.make(hive_file("hklm.reg.lock"));
    const Deadline deadline(20);

    EXPECT_EQ(ts::reg_get_string(HKEY_CLASSES_ROOT, "K", "v", "none"), "none");
    EXPECT_NE(ts::registry_last_problem().find("defaults"), std::string::npos)
        << ts::registry_last_problem();
    EXPECT_FALSE(fs::exists(hive_file("hkcr.reg")));

    EXPECT_FALSE(ts::reg_set_string(HKEY_LOCAL_MACHINE, "K", "v", "x"));
    EXPECT_NE(ts::registry_last_problem().find("cannot lock"), std::string::npos)
        << ts::registry_last_problem();
  }
}

TEST_F(HiveLimitsTest, WriteOutOfMemoryLeavesNoTrace) {
  HKEY key = create(HKEY_CURRENT_USER, "K");
  ASSERT_EQ(set_text(key, "kept", 3), ERROR_SUCCESS);

  ts::reg::set_out_of_memory_after_change(true);
  EXPECT_EQ(set_text(key, "lost", 3), ERROR_OUTOFMEMORY);
  HKEY created = nullptr;
  EXPECT_EQ(RegCreateKeyExA(key, "LostKey", 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr),
            ERROR_OUTOFMEMORY);
  EXPECT_EQ(RegDeleteValueA(key, "kept"), ERROR_OUTOFMEMORY);
  ts::reg::set_out_of_memory_after_change(false);

  // Neither the reads nor a later, unrelated write see the failed changes.
  EXPECT_FALSE(has_value(key, "lost"));
  EXPECT_TRUE(has_value(key, "kept"));
  ASSERT_EQ(set_text(key, "later", 3), ERROR_SUCCESS);
  const std::string text = read_text(hive_file("hkcu.reg"));
  EXPECT_EQ(text.find("lost"), std::string::npos) << text;
  EXPECT_EQ(text.find("LostKey"), std::string::npos) << text;
  EXPECT_NE(text.find("kept"), std::string::npos) << text;
  open(key, "LostKey", ERROR_FILE_NOT_FOUND);
}

// The file size limit of a process stands in for a full disk.
TEST_F(HiveLimitsTest, WriteToAFullDiskLeavesNoTrace) {
  ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, "K", "kept", "old"));
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = fs::file_size(hive_file("hkcu.reg")) + 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool refused = !ts::reg_set_string(HKEY_CURRENT_USER, "K", "lost", std::string(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    const bool later = ts::reg_set_string(HKEY_CURRENT_USER, "K", "later", "new");
    const bool clean = ts::reg_get_string(HKEY_CURRENT_USER, "K", "lost", "none") == "none";
    _exit(refused && later && clean ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ts::registry_reset();
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "lost", "none"), "none");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "later"), "new");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, "K", "kept"), "old");
}

}  // namespace
