#include "platform/safe_write.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/skip.h"

namespace {

namespace fs = std::filesystem;

const std::string kOld = "the old version, kept byte for byte\n";
const std::string kNew(200000, 'n');

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Runs `body` in a child process; its exit status, or 128 + the signal that ended it.
int in_child(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class SafeWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("safe_write_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    target = dir / "sheet.tsd";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir, fs::perms::all, ignored);
    fs::remove_all(dir, ignored);
  }
  // Names in the folder other than the given ones.
  std::vector<std::string> leftovers(const fs::path& folder, std::vector<std::string> known) const {
    std::vector<std::string> extra;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (std::find(known.begin(), known.end(), name) == known.end()) extra.push_back(name);
    }
    return extra;
  }
  static bool write_new(ts::SafeWrite& file) { return file.write(kNew.data(), kNew.size()) && file.commit(); }

  fs::path dir, target;
};

TEST_F(SafeWriteTest, ReplacesTheFileWholeKeepingItsModeAndLeavingNoTemporary) {
  write_all(target, kOld);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    ts::SafeWrite file(target.string());
    ASSERT_TRUE(file.ok()) << file.problem();
    EXPECT_EQ(fs::path(file.temporary_path()).parent_path(), dir);
    EXPECT_TRUE(ts::is_temporary_name(fs::path(file.temporary_path()).filename().string(), "sheet.tsd"));
    ASSERT_TRUE(write_new(file)) << file.problem();
  }
  EXPECT_EQ(read_all(target), kNew);
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(leftovers(dir, {"sheet.tsd"}), std::vector<std::string>{});
}

TEST_F(SafeWriteTest, ANewFileGetsTheUmasksMode) {
  const mode_t old_mask = umask(027);
  {
    ts::SafeWrite file((dir / "new.pdf").string());
    EXPECT_TRUE(write_new(file)) << file.problem();
  }
  umask(old_mask);
  EXPECT_EQ(fs::status(dir / "new.pdf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SafeWriteTest, DroppedWithoutCommitChangesNothing) {
  write_all(target, kOld);
  {
    ts::SafeWrite file(target.string());
    ASSERT_TRUE(file.write(kNew.data(), kNew.size()));
  }
  EXPECT_EQ(read_all(target), kOld);
  EXPECT_EQ(leftovers(dir, {"sheet.tsd"}), std::vector<std::string>{});
}

TEST_F(SafeWriteTest, SavesThroughLinksWriteTheFileTheyNameAndKeepTheLinks) {
  fs::create_directories(dir / "real");
  write_all(dir / "real" / "sheet.tsd", kOld);
  fs::create_symlink("real/sheet.tsd", dir / "relative.tsd");  // relative to the link's folder
  fs::create_symlink(dir / "relative.tsd", dir / "chained.tsd");
  fs::create_symlink(dir / "real" / "absent.tsd", dir / "dangling.tsd");
  for (const char* link : {"relative.tsd", "chained.tsd"}) {
    ts::SafeWrite file((dir / link).string());
    ASSERT_TRUE(file.ok()) << file.problem();
    EXPECT_EQ(file.target(), (dir / "real" / "sheet.tsd").string()) << link;
    EXPECT_EQ(fs::path(file.temporary_path()).parent_path(), dir / "real") << link;
    ASSERT_TRUE(write_new(file)) << file.problem();
    EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
    EXPECT_EQ(read_all(dir / "real" / "sheet.tsd"), kNew) << link;
    write_all(dir / "real" / "sheet.tsd", kOld);
  }
  ts::SafeWrite file((dir / "dangling.tsd").string());
  ASSERT_TRUE(write_new(file)) << file.problem();
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.tsd"));
  EXPECT_EQ(read_all(dir / "real" / "absent.tsd"), kNew);
}

TEST_F(SafeWriteTest, ALinkLoopIsRefused) {
  fs::create_symlink(dir / "b.tsd", dir / "a.tsd");
  fs::create_symlink(dir / "a.tsd", dir / "b.tsd");
  ts::SafeWrite file((dir / "a.tsd").string());
  EXPECT_FALSE(file.ok());
  EXPECT_NE(file.problem().find("Too many levels of symbolic links"), std::string::npos) << file.problem();
  EXPECT_TRUE(fs::is_symlink(dir / "a.tsd"));
}

// Each refusal leaves the old file byte for byte, its mode unchanged and no temporary file, and
// names the real cause.
TEST_F(SafeWriteTest, RefusedTargetsAreLeftAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    const char* cause;
  };
  const std::vector<Case> cases = {
      {"read-only (mode 444)", [](const fs::path& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
       "read-only file"},
      {"a folder", [](const fs::path& p) { fs::remove(p); fs::create_directory(p); }, "not a regular file"},
      {"a FIFO", [](const fs::path& p) { fs::remove(p); mkfifo(p.c_str(), 0666); }, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_all(target, kOld);
    c.prepare(target);
    const auto mode_before = fs::status(target).permissions();
    {
      ts::SafeWrite file(target.string());
      EXPECT_FALSE(write_new(file));
      EXPECT_NE(file.problem().find(c.cause), std::string::npos) << file.problem();
      EXPECT_EQ(file.problem().rfind(target.string(), 0), 0u) << file.problem();
    }
    EXPECT_EQ(fs::status(target).permissions(), mode_before);
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(read_all(target), kOld);
    }
    EXPECT_EQ(leftovers(dir, {"sheet.tsd"}), std::vector<std::string>{});
    fs::permissions(target, fs::perms::owner_all);
    fs::remove(target);
  }
}

// The kernel's own files look like files (/proc/self/mem is a regular file of size 0 on a file
// system of no room): they are named as what they are, not as a full disk, and never opened.
TEST_F(SafeWriteTest, TheSystemsOwnPlacesAreNamedAsSuch) {
  for (const char* name : {"/proc/self/mem", "/proc/self/new.tsd", "/sys/kernel/new.tsd"}) {
    ts::SafeWrite file(name);
    EXPECT_FALSE(file.ok()) << name;
    EXPECT_NE(file.cause().find("a place of the system's own"), std::string::npos) << file.problem();
    EXPECT_TRUE(file.temporary_path().empty()) << name;
  }
  ts::SafeWrite beside(target.string());
  EXPECT_TRUE(beside.ok()) << beside.problem();
}

TEST_F(SafeWriteTest, AnImmutableFileIsNamedAsSuch) {
  write_all(target, kOld);
  const int fd = open(target.c_str(), O_RDONLY);
  int flags = 0;
  if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
    if (fd >= 0) close(fd);
    TS_SKIP_WITHOUT("a file system with file attributes and the right to set them");
  }
  {
    ts::SafeWrite file(target.string());
    EXPECT_FALSE(write_new(file));
    EXPECT_NE(file.cause().find("immutable"), std::string::npos) << file.problem();
  }
  flags &= ~FS_IMMUTABLE_FL;
  ioctl(fd, FS_IOC_SETFLAGS, &flags);
  close(fd);
  EXPECT_EQ(read_all(target), kOld);
  EXPECT_EQ(leftovers(dir, {"sheet.tsd"}), std::vector<std::string>{});
}

TEST_F(SafeWriteTest, AFolderWithoutWritePermissionIsNamed) {
  write_all(target, kOld);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  // The superuser writes into any folder: the check runs as nobody then.
  const int status = in_child([&] {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                           setresuid(65534, 65534, 65534) != 0))
      return 3;
    ts::SafeWrite file((dir / "new.pdf").string());
    if (file.ok()) return 1;
    return file.problem() == dir.string() + ": cannot write into this folder (no write permission)" ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(read_all(target), kOld);
  EXPECT_EQ(leftovers(dir, {"sheet.tsd"}), std::vector<std::string>{});
}

// Writes that fail part-way: at a file-size limit (the limit's signal ignored, as the tools do)
// at several points, and on a full file system.
TEST_F(SafeWriteTest, FailedWritesLeaveTheOldFileAndNoTemporary) {
  for (const rlim_t limit : {rlim_t{0}, rlim_t{1}, rlim_t{4096}, rlim_t{150000}}) {
    SCOPED_TRACE(limit);
    write_all(target, kOld);
    const int status = in_child([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit size{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &size) != 0) return 3;
      ts::SafeWrite file(target.string());
      if (write_new(file)) return 1;
      return file.problem() == target.string() + ": File too large" ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_all(target), kOld);
    EXPECT_EQ(leftovers(dir, {"sheet.tsd"}), std::vector<std::string>{});
  }
}

TEST_F(SafeWriteTest, AFullFileSystemLeavesTheOldFile) {
  // A small file system of its own, in a mount namespace of the child only.
  const int status = in_child([&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
      return 77;
    write_all(target, kOld);
    bool refused = false;
    {
      ts::SafeWrite file(target.string());
      refused = !write_new(file) && file.problem() == target.string() + ": No space left on device";
    }
    std::error_code ignored;
    const bool clean = std::distance(fs::directory_iterator(dir, ignored), fs::directory_iterator()) == 1;
    return refused && read_all(target) == kOld && clean ? 0 : 1;
  });
  if (status == 77) TS_SKIP_WITHOUT("the right to mount a small file system (root)");
  EXPECT_EQ(status, 0);
}

TEST_F(SafeWriteTest, ASecondWriterOfTheSameFileIsRefusedNamingTheHolder) {
  write_all(target, kOld);
  ts::SafeWrite first(target.string());
  ASSERT_TRUE(first.ok()) << first.problem();
  {
    // In this process and in another one.
    ts::SafeWrite second(target.string());
    EXPECT_FALSE(second.ok());
    EXPECT_NE(second.cause().find("in use by process " + std::to_string(getpid())), std::string::npos) << second.problem();
  }
  EXPECT_EQ(in_child([&] {
              ts::SafeWrite other(target.string());
              return !other.ok() && other.cause().find("in use by process ") == 0 ? 0 : 1;
            }),
            0);
  ASSERT_TRUE(write_new(first));
  EXPECT_EQ(read_all(target), kNew);
  EXPECT_EQ(leftovers(dir, {"sheet.tsd"}), std::vector<std::string>{});
}

TEST_F(SafeWriteTest, AHolderWritesThroughItsOwnHold) {
  write_all(target, kOld);
  ts::SafeWrite hold(target.string());  // holds the lock like a document holding its file
  ASSERT_TRUE(hold.ok());
  const int held = open(target.c_str(), O_RDWR);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(held, F_OFD_SETLK, &lock), -1);  // held by `hold`
  close(held);
  // A file held through a descriptor: its owner saves through it, others are refused.
  fs::path other = dir / "other.tsd";
  write_all(other, kOld);
  const int owner = open(other.c_str(), O_RDWR);
  ASSERT_EQ(fcntl(owner, F_OFD_SETLK, &lock), 0);
  EXPECT_FALSE(ts::SafeWrite(other.string()).ok());
  {
    ts::SafeWrite file(other.string(), owner);
    EXPECT_TRUE(write_new(file)) << file.problem();
  }
  close(owner);
  EXPECT_EQ(read_all(other), kNew);
}

TEST_F(SafeWriteTest, AKilledWritersTemporaryIsRemovedByTheNextSaveButALiveOneIsNot) {
  // A new file: no lock on the target, so that a live writer and the next save overlap.
  const fs::path fresh = dir / "fresh.pdf";
  std::string killed;
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  EXPECT_EQ(in_child([&] {
              ts::SafeWrite file(fresh.string());
              file.write(kNew.data(), 1000);
              const std::string& name = file.temporary_path();
              if (::write(pipe_fds[1], name.data(), name.size()) != static_cast<ssize_t>(name.size())) return 1;
              raise(SIGKILL);
              return 1;
            }),
            128 + SIGKILL);
  char buffer[4096] = {};
  ASSERT_GT(read(pipe_fds[0], buffer, sizeof buffer - 1), 0);
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  killed = buffer;
  ASSERT_TRUE(fs::exists(killed));
  // Another file's temporary and a user's file of a similar name stay.
  write_all(dir / ".other.pdf.partial-abcdef", "x");
  write_all(dir / ".fresh.pdf.backup", "x");

  ts::SafeWrite live(fresh.string());
  ASSERT_TRUE(live.ok());
  {
    ts::SafeWrite next(fresh.string());
    ASSERT_TRUE(write_new(next)) << next.problem();
  }
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(live.temporary_path()));
  EXPECT_TRUE(fs::exists(dir / ".other.pdf.partial-abcdef"));
  EXPECT_TRUE(fs::exists(dir / ".fresh.pdf.backup"));
  EXPECT_TRUE(write_new(live)) << live.problem();
  EXPECT_EQ(read_all(fresh), kNew);
}

TEST(TemporaryNames, OnlyTheWritersPatternOfTheSameFile) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {".a.tsd.partial-Ab3xY9", true},   {".a.tsd.partial-Ab3xY", false}, {".a.tsd.partial-Ab3xY90", false},
      {".a.tsd.partial-Ab3x.9", false},  {"a.tsd.partial-Ab3xY9", false}, {".b.tsd.partial-Ab3xY9", false},
      {".a.tsd.Ab3xY9", false},          {".a.tsd.backup", false},         {".a.tsd", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ts::is_temporary_name(c.name, "a.tsd"), c.temporary) << c.name;
}

}  // namespace
