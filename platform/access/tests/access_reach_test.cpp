#include "platform/access_reach.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ts::access::Kind;
using ts::access::reach;

// Records what it was asked and answers as it was told.
class AnsweringGate : public ts::access::Gate {
 public:
  AnsweringGate(std::string folder, bool allow) : folder_(std::move(folder)), allow_(allow) {}
  std::string folder() const override { return folder_; }
  ts::access::Verdict decide(Kind kind, const std::string& target) override {
    asked.push_back(ts::access::request_text(kind, target));
    return {allow_, allow_ ? "" : "refused: " + asked.back()};
  }
  std::vector<std::string> asked;

 private:
  std::string folder_;
  bool allow_;
};

// An environment variable set for the test and put back at its end.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) before_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (before_)
      ::setenv(name_, before_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> before_;
};

std::string text_of(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void put(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A stranger's worksheet folder as a received archive leaves it, beside the user's own files:
//   root/sheet/      a.txt, data/, in_link -> data, out_link -> root/other,
//                    dangling -> root/other/new.txt (not there), hard (a second name of
//                    root/other/secret.txt)
//   root/other/      secret.txt
//   root/home/       the user's home: notes.txt, .bashrc, .ssh/id_rsa, .config/tessary/hkcu.reg
class AccessReachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = fs::temp_directory_path().string() + "/reach-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern).string();
    sheet_ = root_ + "/sheet";
    home_ = root_ + "/home";
    fs::create_directories(sheet_ + "/data");
    fs::create_directories(root_ + "/other");
    fs::create_directories(home_ + "/.ssh");
    fs::create_directories(home_ + "/.config/tessary");
    put(sheet_ + "/a.txt", "mine");
    put(root_ + "/other/secret.txt", "secret");
    put(home_ + "/notes.txt", "notes");
    put(home_ + "/.bashrc", "rc");
    put(home_ + "/.ssh/id_rsa", "key");
    put(home_ + "/.config/tessary/hkcu.reg", "hive");
    fs::create_symlink("data", sheet_ + "/in_link");
    fs::create_symlink(root_ + "/other", sheet_ + "/out_link");
    fs::create_symlink(root_ + "/other/new.txt", sheet_ + "/dangling");
    fs::create_hard_link(root_ + "/other/secret.txt", sheet_ + "/hard");
    home_variable_.emplace("HOME", home_);
    config_variable_.emplace("XDG_CONFIG_HOME", home_ + "/.config");
    tessary_home_.emplace("TESSARY_HOME", home_ + "/.config/tessary");
  }
  void TearDown() override {
    tessary_home_.reset();
    config_variable_.reset();
    home_variable_.reset();
    fs::remove_all(root_);
  }

  std::string root_, sheet_, home_;
  std::optional<ScopedVariable> home_variable_, config_variable_, tessary_home_;
};

TEST_F(AccessReachTest, LinksOutOfTheFolderAreAskedWithWhereTheyLead) {
  struct Case {
    Kind kind;
    std::string name;
    int flags;
    std::string asked;
  } cases[] = {
      {Kind::write_file, "dangling", ts::access::kByReplacement, "write " + root_ + "/other/new.txt"},
      {Kind::write_file, "dangling", O_WRONLY | O_CREAT | O_APPEND, "write " + root_ + "/other/new.txt"},
      {Kind::write_file, "dangling", O_WRONLY | O_CREAT | O_TRUNC, "write " + root_ + "/other/new.txt"},
      {Kind::read_file, "out_link/secret.txt", ts::access::kDefault, "read " + root_ + "/other/secret.txt"},
      {Kind::write_file, "out_link/x.txt", ts::access::kByReplacement, "write " + root_ + "/other/x.txt"},
      {Kind::list_folder, "out_link", ts::access::kDefault, "list the folder " + root_ + "/other"},
      {Kind::read_file, "data/../../other/secret.txt", ts::access::kDefault, "read " + root_ + "/other/secret.txt"},
      {Kind::read_file, "missing/../../other/secret.txt", ts::access::kDefault, "read " + root_ + "/other/secret.txt"},
  };
  for (const Case& c : cases) {
    AnsweringGate gate(sheet_, false);
    const ts::access::Reached r = reach(c.kind, sheet_ + "/" + c.name, c.flags, 0666, &gate);
    EXPECT_FALSE(r.verdict.allowed) << c.name;
    EXPECT_EQ(r.fd, -1) << c.name;
    EXPECT_EQ(gate.asked, std::vector<std::string>{c.asked}) << c.name;
  }
  EXPECT_FALSE(fs::exists(root_ + "/other/new.txt")) << "a refused write creates nothing through the link";
  EXPECT_FALSE(fs::exists(root_ + "/other/x.txt"));
  EXPECT_EQ(text_of(root_ + "/other/secret.txt"), "secret");
}

TEST_F(AccessReachTest, InsideTheFolderIsReachedWithoutAskingAndOpenedWhereDecided) {
  AnsweringGate gate(sheet_, false);
  ts::access::Reached read = reach(Kind::read_file, sheet_ + "/in_link/../a.txt", ts::access::kDefault, 0666, &gate);
  ASSERT_TRUE(read.ok()) << read.verdict.message << " " << read.error;
  EXPECT_EQ(read.real, sheet_ + "/a.txt");
  // The name is swapped for a link out after the decision: what was opened is still read.
  fs::remove(sheet_ + "/a.txt");
  fs::create_symlink(root_ + "/other/secret.txt", sheet_ + "/a.txt");
  EXPECT_EQ(text_of(read.path()), "mine");

  ts::access::Reached write = reach(Kind::write_file, sheet_ + "/data/out.txt", ts::access::kByReplacement, 0666, &gate);
  ASSERT_TRUE(write.ok());
  EXPECT_EQ(write.fd, -1) << "a file written by replacement is not opened";
  // The folder moves away and a link out takes its name: the file is made where it was decided.
  fs::rename(sheet_ + "/data", sheet_ + "/moved");
  fs::create_symlink(root_ + "/other", sheet_ + "/data");
  put(write.path(), "written");
  EXPECT_EQ(text_of(sheet_ + "/moved/out.txt"), "written");
  EXPECT_FALSE(fs::exists(root_ + "/other/out.txt"));

  const ts::access::Reached listed = reach(Kind::list_folder, sheet_, ts::access::kDefault, 0666, &gate);
  EXPECT_TRUE(listed.ok());
  EXPECT_GE(listed.fd, 0);
  const ts::access::Reached appended =
      reach(Kind::write_file, sheet_ + "/new.log", O_WRONLY | O_CREAT | O_APPEND, 0666, &gate);
  EXPECT_TRUE(appended.ok());
  EXPECT_TRUE(fs::is_regular_file(sheet_ + "/new.log"));
  EXPECT_TRUE(gate.asked.empty());
}

TEST_F(AccessReachTest, AHardLinkCountsAsOutsideForReadsButIsReplacedSafely) {
  AnsweringGate gate(sheet_, false);
  const ts::access::Reached read = reach(Kind::read_file, sheet_ + "/hard", ts::access::kDefault, 0666, &gate);
  EXPECT_FALSE(read.verdict.allowed);
  EXPECT_EQ(read.fd, -1);
  ASSERT_EQ(gate.asked.size(), 1u);
  EXPECT_NE(gate.asked[0].find(", one of 2 names of a file"), std::string::npos) << gate.asked[0];
  const ts::access::Reached append =
      reach(Kind::write_file, sheet_ + "/hard", O_WRONLY | O_APPEND | O_TRUNC, 0666, &gate);
  EXPECT_FALSE(append.verdict.allowed) << "written in place, a hard link writes the file outside";
  EXPECT_EQ(text_of(root_ + "/other/secret.txt"), "secret") << "nothing was emptied before the decision";
  const ts::access::Reached replaced = reach(Kind::write_file, sheet_ + "/hard", ts::access::kByReplacement, 0666, &gate);
  EXPECT_TRUE(replaced.ok()) << "a replacement takes the name's place only";
}

TEST_F(AccessReachTest, AWorksheetInTheHomeReachesItsOrdinaryNeighboursOnly) {
  AnsweringGate refusing(home_, false);
  EXPECT_TRUE(reach(Kind::read_file, home_ + "/notes.txt", ts::access::kDefault, 0666, &refusing).ok());
  EXPECT_TRUE(reach(Kind::write_file, home_ + "/result.prn", ts::access::kByReplacement, 0666, &refusing).ok());
  EXPECT_FALSE(reach(Kind::write_file, home_ + "/.bashrc", ts::access::kByReplacement, 0666, &refusing).verdict.allowed);
  EXPECT_FALSE(reach(Kind::read_file, home_ + "/.ssh/id_rsa", ts::access::kDefault, 0666, &refusing).verdict.allowed);
  EXPECT_FALSE(reach(Kind::list_folder, home_ + "/.ssh", ts::access::kDefault, 0666, &refusing).verdict.allowed);
  EXPECT_EQ(refusing.asked, (std::vector<std::string>{"write " + home_ + "/.bashrc", "read " + home_ + "/.ssh/id_rsa",
                                                      "list the folder " + home_ + "/.ssh"}));

  // The settings hive is refused whatever the worksheet was granted, and nobody is asked.
  AnsweringGate allowing(home_, true);
  for (const std::string& name : {home_ + "/.config/tessary/hkcu.reg", home_ + "/.config/tessary/other.reg",
                                  sheet_ + "/../home/.config/tessary"}) {
    const ts::access::Reached hive = reach(Kind::write_file, name, ts::access::kByReplacement, 0666, &allowing);
    EXPECT_FALSE(hive.verdict.allowed) << name;
    EXPECT_NE(hive.verdict.message.find("never open to worksheets"), std::string::npos) << hive.verdict.message;
  }
  fs::create_symlink(home_ + "/.config/tessary/hkcu.reg", sheet_ + "/settings.txt");
  EXPECT_FALSE(reach(Kind::read_file, sheet_ + "/settings.txt", ts::access::kDefault, 0666, &allowing).verdict.allowed)
      << "nor through a link";
  EXPECT_TRUE(allowing.asked.empty());
  EXPECT_TRUE(reach(Kind::write_file, home_ + "/.bashrc", ts::access::kByReplacement, 0666, &allowing).ok())
      << "a hidden file is asked, and may be allowed";
  EXPECT_EQ(text_of(home_ + "/.config/tessary/hkcu.reg"), "hive");
}

TEST_F(AccessReachTest, WithoutAGateEverythingIsReachedAndMissingFilesTellWhy) {
  ts::access::Reached read = reach(Kind::read_file, root_ + "/other/secret.txt", ts::access::kDefault, 0666, nullptr);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(text_of(read.path()), "secret");
  const ts::access::Reached missing = reach(Kind::read_file, sheet_ + "/none.txt", ts::access::kDefault, 0666, nullptr);
  EXPECT_TRUE(missing.verdict.allowed);
  EXPECT_EQ(missing.error, ENOENT);
  const ts::access::Reached deeper = reach(Kind::read_file, sheet_ + "/none/x.txt", ts::access::kDefault, 0666, nullptr);
  EXPECT_EQ(deeper.error, ENOENT);
  EXPECT_EQ(deeper.real, sheet_ + "/none/x.txt");
  fs::create_symlink("loop", sheet_ + "/loop");
  EXPECT_EQ(reach(Kind::read_file, sheet_ + "/loop", ts::access::kDefault, 0666, nullptr).error, ELOOP);
}

}  // namespace
