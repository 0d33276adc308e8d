// READ, WRITE and APPEND on real files in a temporary folder: the text written, what READ
// gives back, the shared table of open files and failures that leave files intact.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "cengxfn_fixture.h"
#include "entries.h"
#include "platform/access_gate.h"
#include "testsupport/skip.h"

namespace cengxfn_test {
namespace {

namespace fs = std::filesystem;

class DataFiles : public CengxfnTest {
 protected:
  void SetUp() override {
    CengxfnTest::SetUp();
    char pattern[] = "/tmp/cengxfn_data_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    CengxfnTest::TearDown();  // closes the files first
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  Anyval* cwd() { return text(folder_.c_str()); }
  std::string path(const char* file) const { return folder_ + "/" + file; }
  std::string contents(const char* file) const {
    std::ifstream in(path(file), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void put(const char* file, const std::string& text_) const {
    std::ofstream(path(file), std::ios::binary) << text_;
  }
  Anyval* write(const char* file, Anyval* v) {
    return cengxfn::write_data_file(ctx(), text(file), v, cwd());
  }
  Anyval* append(const char* file, Anyval* v) {
    return cengxfn::append_data_file(ctx(), text(file), v, cwd());
  }
  Anyval* read_file(const char* file) { return cengxfn::read_data_file(ctx(), text(file), cwd()); }
  // The files of the folder, so that no temporary file is left behind.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder_;
};

TEST_F(DataFiles, WriteReplacesTheFileAndKeepsWriting) {
  put("w.prn", "old text that must go");
  EXPECT_EQ(real_of(write("w.prn", number(1))), 1.0);
  EXPECT_EQ(contents("w.prn"), "1 ");
  write("w.prn", number(2, 3));
  EXPECT_EQ(contents("w.prn"), "1 2 3 ");
  EXPECT_EQ(files(), std::vector<std::string>{"w.prn"});
  // A new session starts the file again.
  reset_read_globals();
  write("w.prn", number(0.5));
  EXPECT_EQ(contents("w.prn"), "0.5 ");
}

TEST_F(DataFiles, AppendStartsALineOncePerSession) {
  put("a.prn", "7 ");
  append("a.prn", number(1));
  append("a.prn", number(2.5));
  append("a.prn", number(1.0 / 3.0));
  EXPECT_EQ(contents("a.prn"), "7 \n1 2.5 0.3333333333333333 ");
  append("a.prn", number(1, 2));
  EXPECT_EQ(contents("a.prn"), "7 \n1 2.5 0.3333333333333333 1 2 ");
  reset_read_globals();
  append("a.prn", number(-4));
  EXPECT_EQ(contents("a.prn"), "7 \n1 2.5 0.3333333333333333 1 2 \n-4 ");
}

TEST_F(DataFiles, ReadGivesWhatWriteAndAppendWrote) {
  const double values[] = {1.0 / 3.0, 1e-300, -0.0, 1e308, 1e20, -2.5e-7,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(), 0.1 + 0.2 - 0.3, 42};
  for (double v : values) write("r.prn", number(v));
  append("r.prn", number(17));
  reset_read_globals();  // closes the written file; READ opens it afresh
  for (double v : values) {
    Anyval* got = read_file("r.prn");
    ASSERT_TRUE(ts::testing::is_kind(got, Num)) << show(got);
    if (std::isnan(v)) {
      EXPECT_TRUE(std::isnan(real_of(got)));
    } else {
      EXPECT_EQ(real_of(got), v);
      EXPECT_EQ(std::signbit(real_of(got)), std::signbit(v)) << v;
    }
    EXPECT_EQ(get_read_eof_global(), 0);
  }
  EXPECT_EQ(real_of(read_file("r.prn")), 17.0);
  EXPECT_EQ(get_read_eof_global(), 1);
}

TEST_F(DataFiles, ReadStepsThroughSeparatorsAndReportsTheEnd) {
  put("s.prn", "1, 2;3\n");
  EXPECT_EQ(real_of(read_file("s.prn")), 1.0);
  EXPECT_EQ(real_of(read_file("s.prn")), 2.0);
  EXPECT_EQ(get_read_eof_global(), 0);
  EXPECT_EQ(real_of(read_file("s.prn")), 3.0);
  EXPECT_EQ(get_read_eof_global(), 1);
  reset_read_globals();
  EXPECT_EQ(get_read_eof_global(), 0);
  put("t.prn", "1/ (2):\t3");
  for (double want : {1.0, 2.0, 3.0}) EXPECT_EQ(real_of(read_file("t.prn")), want);
  // Past the end: 0, and the flag again.
  EXPECT_EQ(real_of(read_file("t.prn")), 0.0);
  EXPECT_EQ(get_read_eof_global(), 1);
}

TEST_F(DataFiles, UnreadableTextAfterANumberIsAFileError) {
  put("x.prn", "1 x 2");
  Anyval* e = read_file("x.prn");
  EXPECT_EQ(key_of(e), "File error");
  EXPECT_EQ(argno_of(e), 0);
  EXPECT_EQ(get_read_eof_global(), 1);
}

TEST_F(DataFiles, LongNumberTextsAreReadWhole) {
  const std::string digits = "0." + std::string(5000, '3');
  put("l.prn", "1 " + digits + " 2");
  EXPECT_EQ(real_of(read_file("l.prn")), 1.0);
  EXPECT_DOUBLE_EQ(real_of(read_file("l.prn")), 1.0 / 3.0);
  EXPECT_EQ(real_of(read_file("l.prn")), 2.0);
  // Beyond the longest number text: not a number.
  put("m.prn", std::string(100000, '1'));
  EXPECT_EQ(key_of(read_file("m.prn")), "File error");
}

TEST_F(DataFiles, ArgumentChecks) {
  Anyval* e = cengxfn::read_data_file(ctx(), number(1), cwd());
  EXPECT_EQ(key_of(e), "must be string");
  EXPECT_EQ(argno_of(e), 0);
  EXPECT_EQ(key_of(read_file("missing.prn")), "file not found");
  for (auto* entry : {&cengxfn::write_data_file, &cengxfn::append_data_file}) {
    Anyval* name_error = entry(ctx(), number(1), number(1), cwd());
    EXPECT_EQ(key_of(name_error), "must be string");
    EXPECT_EQ(argno_of(name_error), 1);
    Anyval* value_error = entry(ctx(), text("v.prn"), text("s"), cwd());
    EXPECT_EQ(key_of(value_error), "non-scalar value");
    EXPECT_EQ(argno_of(value_error), 2);
    EXPECT_EQ(key_of(entry(ctx(), text("v.prn"), value(ts::testing::make_column(gc(), {1})), cwd())),
              "non-scalar value");
  }
  EXPECT_FALSE(fs::exists(path("v.prn")));
}

TEST_F(DataFiles, TheThreeFunctionsShareOpenFiles) {
  put("shared.prn", "5 6");
  EXPECT_EQ(real_of(read_file("shared.prn")), 5.0);
  // WRITE finds the file READ holds open for reading: writing to it fails, the file stays.
  EXPECT_EQ(key_of(write("shared.prn", number(1))), "file write error");
  EXPECT_EQ(contents("shared.prn"), "5 6");
  EXPECT_EQ(real_of(read_file("shared.prn")), 6.0);
  // Two working folders are two files.
  fs::create_directory(path("sub"));
  std::ofstream(path("sub/shared.prn")) << "9";
  EXPECT_EQ(real_of(cengxfn::read_data_file(ctx(), text("shared.prn"), text(path("sub").c_str()))), 9.0);
}

TEST_F(DataFiles, MissingFolderOrNoPermissionIsAnError) {
  Anyval* e = cengxfn::write_data_file(ctx(), text("f.prn"), number(1), text(path("nowhere").c_str()));
  EXPECT_EQ(key_of(e), "File error");
  EXPECT_EQ(argno_of(e), 1);
  Anyval* a = cengxfn::append_data_file(ctx(), text("f.prn"), number(1), text(path("nowhere").c_str()));
  EXPECT_EQ(key_of(a), "File error");
  EXPECT_EQ(argno_of(a), 1);
  if (::geteuid() == 0) TS_SKIP_WITHOUT("an unprivileged user (permissions do not bind root)");
  put("kept.prn", "1 2 3 ");
  fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(key_of(write("kept.prn", number(9))), "File error");
  fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(contents("kept.prn"), "1 2 3 ");
}

// Writes beyond the process's file-size limit fail as writes to a full disk do.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(DataFiles, AFailedWriteLeavesTheFileAsItWas) {
  put("full.prn", "1 2 3 ");
  {
    FileSizeLimit full(0);
    Anyval* e = write("full.prn", number(4));
    EXPECT_EQ(key_of(e), "file write error");
    EXPECT_EQ(argno_of(e), 0);
  }
  EXPECT_EQ(contents("full.prn"), "1 2 3 ");
  EXPECT_EQ(files(), std::vector<std::string>{"full.prn"});

  // Later numbers that fail are cut off again: the file holds the numbers written whole.
  write("grow.prn", number(1));
  {
    FileSizeLimit full(4);
    EXPECT_EQ(key_of(write("grow.prn", number(123456))), "file write error");
  }
  EXPECT_EQ(contents("grow.prn"), "1 ");
  write("grow.prn", number(2));
  EXPECT_EQ(contents("grow.prn"), "1 2 ");

  append("app.prn", number(1));
  {
    FileSizeLimit full(5);
    EXPECT_EQ(key_of(append("app.prn", number(123456))), "File error");
  }
  EXPECT_EQ(contents("app.prn"), "\n1 ");
}

TEST_F(DataFiles, WriteKeepsTheModeOfTheFileItReplaces) {
  put("mode.prn", "1 ");
  fs::permissions(path("mode.prn"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  write("mode.prn", number(2));
  EXPECT_EQ(fs::status(path("mode.prn")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A FIFO, a device or a socket is never read, appended to or replaced, also through a
// symbolic link: READ and APPEND would wait for a peer, WRITE would put a file in its place.
TEST_F(DataFiles, OnlyRegularFilesAreReadOrWritten) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_symlink(path("fifo"), path("to_fifo"));
  fs::create_symlink("/dev/null", path("to_null"));
  fs::create_symlink("/dev/zero", path("to_zero"));
  fs::create_directory(path("folder"));
  // A reader that holds the FIFO open, so that opening it for writing would not fail by itself.
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const char* name : {"fifo", "to_fifo", "to_null", "to_zero", "folder"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(key_of(read_file(name)), "File error");
    for (Anyval* e : {write(name, number(1)), append(name, number(1))}) {
      EXPECT_EQ(key_of(e), "File error");
      EXPECT_EQ(argno_of(e), 1);
    }
  }
  ::close(reader);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path("fifo"))));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path("to_fifo"))));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path("to_null"))));
  EXPECT_EQ(files(), (std::vector<std::string>{"fifo", "folder", "to_fifo", "to_null", "to_zero"}));
  // A FIFO with no reader at all: APPEND fails at once instead of waiting for one.
  EXPECT_EQ(key_of(append("fifo", number(1))), "File error");
}

// Another program replaces or cuts short a file while a calculation writes it: the next
// number is refused instead of being lost or written after a hole of NUL bytes.
TEST_F(DataFiles, WritesToAFileChangedByAnotherProgramFail) {
  write("replaced.prn", number(1));
  put("other.prn", "9 9 ");
  fs::rename(path("other.prn"), path("replaced.prn"));
  EXPECT_EQ(key_of(write("replaced.prn", number(2))), "file write error");
  EXPECT_EQ(contents("replaced.prn"), "9 9 ");

  write("cut.prn", number(1));
  write("cut.prn", number(2));
  fs::resize_file(path("cut.prn"), 0);
  EXPECT_EQ(key_of(write("cut.prn", number(3))), "file write error");
  EXPECT_EQ(contents("cut.prn"), "");
  put("grown.prn", "");
  write("grown.prn", number(1));
  std::ofstream(path("grown.prn"), std::ios::app) << "7 ";
  EXPECT_EQ(key_of(write("grown.prn", number(2))), "file write error");
  EXPECT_EQ(contents("grown.prn"), "1 7 ");

  append("a_cut.prn", number(1));
  fs::resize_file(path("a_cut.prn"), 0);
  EXPECT_EQ(key_of(append("a_cut.prn", number(2))), "File error");
  EXPECT_EQ(contents("a_cut.prn"), "");
  append("a_replaced.prn", number(1));
  put("other.prn", "8 ");
  fs::rename(path("other.prn"), path("a_replaced.prn"));
  EXPECT_EQ(key_of(append("a_replaced.prn", number(2))), "File error");
  EXPECT_EQ(contents("a_replaced.prn"), "8 ");
  // Numbers another program appends meanwhile are kept, and APPEND goes on after them.
  append("shared_log.prn", number(1));
  std::ofstream(path("shared_log.prn"), std::ios::app) << "5 ";
  EXPECT_EQ(real_of(append("shared_log.prn", number(2))), 2.0);
  EXPECT_EQ(contents("shared_log.prn"), "\n1 5 2 ");
}

// The consent of a stranger's worksheet kept in the test's folder: refuses what it is asked.
class StrangersConsent : public ts::access::Gate {
 public:
  explicit StrangersConsent(std::string folder) : folder_(std::move(folder)) {}
  std::string folder() const override { return folder_; }
  ts::access::Verdict decide(ts::access::Kind kind, const std::string& target) override {
    return {false, "Not allowed: " + ts::access::request_text(kind, target)};
  }

 private:
  std::string folder_;
};

TEST_F(DataFiles, NamesThatLeadOutOfTheFolderAreAskedAboutWhereTheyLead) {
  const std::string outside = folder_ + "_elsewhere";
  fs::create_directories(outside);
  std::ofstream(outside + "/secret.prn") << "7 ";
  fs::create_symlink(outside + "/new.prn", path("w.prn"));
  fs::create_symlink(outside + "/log.prn", path("a.prn"));
  fs::create_symlink(outside + "/secret.prn", path("r.prn"));
  StrangersConsent consent(folder_);
  {
    const ts::access::GateScope gate(&consent);
    EXPECT_EQ(key_of(write("w.prn", number(1))), "Not allowed: write " + outside + "/new.prn");
    EXPECT_EQ(key_of(append("a.prn", number(1))), "Not allowed: write " + outside + "/log.prn");
    EXPECT_EQ(key_of(read_file("r.prn")), "Not allowed: read " + outside + "/secret.prn");
    EXPECT_EQ(real_of(write("inside.prn", number(2))), 2.0) << "its own folder is its own";
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "a file was made outside";
  fs::remove_all(outside);
}

}  // namespace
}  // namespace cengxfn_test
