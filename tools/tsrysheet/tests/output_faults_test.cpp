// Every output of tsrysheet (the saved worksheet, the PDF, PNG pages and the web page) under
// faults: writes failing part-way (a file size limit, a full file system), read-only and
// immutable targets, targets held by another program, links and a killed save's leftovers.
// The old file stays byte for byte, the status is 2 and the message names the file and cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "testsupport/skip.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SheetRun {
  int status = -1;
  std::string err;
};

// The output options and the file each one writes (below the output's name).
struct Output {
  const char* option;
  const char* name;  // the name given to the option
  const char* file;  // the file written, relative to the folder
};
const Output kOutputs[] = {
    {"--save", "out.tsd", "out.tsd"},
    {"--pdf", "out.pdf", "out.pdf"},
    {"--png", "pages", "pages/page-1.png"},
    {"--html", "out.htm", "out.htm"},
};

class OutputFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("tsrysheet_faults_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    script = (dir / "sheet.req").string();
    std::ofstream(script) << "(-DEFINE a 3)\n(-EVAL (-times a a))\n";
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // Runs tsrysheet on the script with the arguments, in a child that may first limit the file
  // size (the limit's signal then ends no program: tsrysheet ignores it) or hold a file.
  SheetRun sheet(std::vector<std::string> args, rlim_t file_size_limit = RLIM_INFINITY) const {
    args.insert(args.begin(), {script, "--from-script"});
    return tsrysheet(args, file_size_limit);
  }
  SheetRun tsrysheet(std::vector<std::string> args, rlim_t file_size_limit = RLIM_INFINITY) const {
    args.insert(args.begin(), TSRYSHEET_PROGRAM);
    // Standard error through a pipe: a file would meet the size limit too.
    int err_pipe[2];
    if (pipe(err_pipe) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      if (null < 0 || dup2(err_pipe[1], 2) < 0 || dup2(null, 1) < 0) _exit(126);
      close(err_pipe[0]);
      const rlimit limit{file_size_limit, file_size_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(err_pipe[1]);
    SheetRun r;
    char buffer[4096];
    for (ssize_t n; (n = read(err_pipe[0], buffer, sizeof buffer)) > 0;) r.err.append(buffer, static_cast<size_t>(n));
    close(err_pipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
  }
  // Writes every output once; the bytes of each file by option.
  void write_old_outputs() {
    std::vector<std::string> args;
    for (const Output& o : kOutputs) args.insert(args.end(), {o.option, (dir / o.name).string()});
    const SheetRun r = sheet(args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const Output& o : kOutputs) ASSERT_GT(fs::file_size(dir / o.file), 0u) << o.file;
  }
  // Names in the folder of `file` that start with "." (temporaries).
  static std::vector<std::string> hidden_files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
    return names;
  }

  fs::path dir;
  std::string script;
};

TEST_F(OutputFaults, WritesFailingPartWayLeaveTheOldFileAndNameTheCause) {
  write_old_outputs();
  for (const Output& o : kOutputs) {
    const fs::path file = dir / o.file;
    const std::string old = read_all(file);
    // Changed content, so that an output written whole would differ from the old one.
    std::ofstream(script) << "(-DEFINE a 4)\n(-EVAL (-times a a))\n(-EVAL (-plus a 1))\n";
    for (const rlim_t limit : {rlim_t{0}, rlim_t{old.size() / 2}, rlim_t{old.size() - 1}}) {
      SCOPED_TRACE(std::string(o.option) + " limit " + std::to_string(limit));
      const SheetRun r = sheet({o.option, (dir / o.name).string()}, limit);
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find((dir / o.name).string() + ": "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
      EXPECT_EQ(read_all(file), old);
      EXPECT_EQ(hidden_files(file.parent_path()), std::vector<std::string>{});
    }
  }
}

TEST_F(OutputFaults, AFullFileSystemLeavesTheOldFile) {
  // A small file system of its own in a mount namespace of a child, which runs tsrysheet.
  const fs::path small = dir / "small";
  fs::create_directories(small);
  const pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0)
      _exit(77);
    int failures = 0;
    for (const Output& o : kOutputs) {
      const fs::path file = small / o.file;
      fs::create_directories(file.parent_path());
      const std::string old(6000, 'o');
      std::ofstream(file, std::ios::binary) << old;
      std::ofstream(small / "filler", std::ios::binary) << std::string(6000, 'f');  // little room left
      const SheetRun r = sheet({o.option, (small / o.name).string()});
      // A save checks the free room first; the other outputs meet the full disk when they write.
      const bool named = r.err.find("No space left on device") != std::string::npos ||
                         r.err.find("not enough room on the disk") != std::string::npos;
      const bool ok = r.status == 2 && named &&
                      read_all(file) == old && hidden_files(file.parent_path()).empty();
      if (!ok) std::fprintf(stderr, "%s: status %d: %s", o.option, r.status, r.err.c_str());
      failures += ok ? 0 : 1;
      fs::remove_all(small / o.name);
      fs::remove(small / "filler");
    }
    _exit(failures);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) TS_SKIP_WITHOUT("the right to mount a small file system (root)");
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(OutputFaults, ReadOnlyAndImmutableTargetsAreRefusedUnchanged) {
  write_old_outputs();
  for (const Output& o : kOutputs) {
    SCOPED_TRACE(o.option);
    const fs::path file = dir / o.file;
    const std::string old = read_all(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    SheetRun r = sheet({o.option, (dir / o.name).string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("read-only"), std::string::npos) << r.err;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(read_all(file), old);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    const int fd = open(file.c_str(), O_RDONLY);
    int flags = 0;
    ASSERT_GE(fd, 0);
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
      close(fd);
      continue;  // no file attributes here; the read-only case stands
    }
    r = sheet({o.option, (dir / o.name).string()});
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("immutable file"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("in use by another worksheet"), std::string::npos) << r.err;
    EXPECT_EQ(read_all(file), old);
    EXPECT_EQ(hidden_files(file.parent_path()), std::vector<std::string>{});
  }
}

TEST_F(OutputFaults, AReadOnlyFolderIsNamedAsTheCause) {
  fs::create_directories(dir / "shut");
  const int fd = open((dir / "shut").c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 || (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags)) != 0) {
    if (fd >= 0) close(fd);
    TS_SKIP_WITHOUT("a file system with file attributes and the right to set them");
  }
  std::vector<SheetRun> runs;
  for (const char* option : {"--save", "--pdf", "--html"}) runs.push_back(sheet({option, (dir / "shut" / "out").string()}));
  flags &= ~FS_IMMUTABLE_FL;
  ioctl(fd, FS_IOC_SETFLAGS, &flags);
  close(fd);
  // The web page makes its pictures' folder first, which names the cause its own way.
  const char* causes[] = {"cannot write into this folder", "cannot write into this folder", "Operation not permitted"};
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].status, 2);
    EXPECT_NE(runs[i].err.find(causes[i]), std::string::npos) << runs[i].err;
    EXPECT_EQ(runs[i].err.find("was not found"), std::string::npos) << runs[i].err;
  }
  EXPECT_TRUE(fs::is_empty(dir / "shut"));
}

TEST_F(OutputFaults, SavesThroughLinksWriteTheFilesTheyName) {
  write_old_outputs();
  fs::create_directories(dir / "elsewhere");
  for (const char* name : {"out.tsd", "out.pdf", "out.htm"}) {
    fs::rename(dir / name, dir / "elsewhere" / name);
    fs::create_symlink(fs::path("elsewhere") / name, dir / name);
  }
  const std::string before = read_all(dir / "elsewhere" / "out.tsd");
  const std::string page_before = read_all(dir / "elsewhere" / "out.htm");
  std::ofstream(script) << "(-DEFINE a 5)\n(-EVAL (-times a a))\n";
  const SheetRun r = sheet({"--save", (dir / "out.tsd").string(), "--pdf", (dir / "out.pdf").string(), "--html",
                       (dir / "out.htm").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"out.tsd", "out.pdf", "out.htm"}) {
    EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
    EXPECT_EQ(hidden_files(dir / "elsewhere"), std::vector<std::string>{});
  }
  const std::string saved = read_all(dir / "elsewhere" / "out.tsd");
  EXPECT_NE(saved, before);
  EXPECT_NE(read_all(dir / "elsewhere" / "out.htm"), page_before);
  // A worksheet opened through its link and saved under the link's name, in an older generation.
  const SheetRun again = tsrysheet({(dir / "out.tsd").string(), "--generation", "31000", "--save", (dir / "out.tsd").string()});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_TRUE(fs::is_symlink(dir / "out.tsd"));
  EXPECT_NE(read_all(dir / "elsewhere" / "out.tsd"), saved);
  EXPECT_EQ(hidden_files(dir / "elsewhere"), std::vector<std::string>{});
}

TEST_F(OutputFaults, AFileAnotherProgramHoldsIsNotSavedOver) {
  write_old_outputs();
  const fs::path file = dir / "out.tsd";
  const std::string old = read_all(file);
  // The hold a worksheet document keeps on its file; not inherited by the program, which would
  // otherwise find itself among the holders.
  const int held = open(file.c_str(), O_RDWR | O_CLOEXEC);
  struct flock lock {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(fcntl(held, F_OFD_SETLK, &lock), 0);
  const SheetRun r = sheet({"--save", file.string()});
  close(held);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("in use by process " + std::to_string(getpid())), std::string::npos) << r.err;
  EXPECT_EQ(read_all(file), old);
}

TEST_F(OutputFaults, AKilledSavesTemporaryGoesWithTheNextSave) {
  write_old_outputs();
  // What a save killed while writing leaves: its temporary, held by nobody.
  std::ofstream(dir / ".out.tsd.partial-Xy12Zq") << "half a worksheet";
  std::ofstream(dir / ".out.tsd.notes") << "a file of the user";
  const SheetRun r = sheet({"--save", (dir / "out.tsd").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir / ".out.tsd.partial-Xy12Zq"));
  EXPECT_TRUE(fs::exists(dir / ".out.tsd.notes"));
}

}  // namespace
