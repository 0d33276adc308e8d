#include "platform/access_gate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

using ts::access::Kind;

// Records what it was asked and refuses it.
class RecordingGate : public ts::access::Gate {
 public:
  explicit RecordingGate(std::string folder) : folder_(std::move(folder)) {}
  std::string folder() const override { return folder_; }
  ts::access::Verdict decide(Kind kind, const std::string& target) override {
    asked.push_back(ts::access::request_text(kind, target));
    return {false, "refused: " + asked.back()};
  }
  std::vector<std::string> asked;

 private:
  std::string folder_;
};

class AccessGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/access-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = std::filesystem::canonical(pattern).string();
    sheet_ = root_ + "/sheet";
    std::filesystem::create_directories(sheet_ + "/data");
    std::filesystem::create_directories(root_ + "/other");
    std::filesystem::create_symlink(root_ + "/other", sheet_ + "/out_link");
    std::filesystem::create_symlink("data", sheet_ + "/in_link");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string root_, sheet_;
};

TEST_F(AccessGateTest, InsideTheFolderMeansBelowItAfterDotsAndLinks) {
  struct Case {
    std::string path;
    bool inside;
  } cases[] = {
      {sheet_ + "/a.prn", true},
      {sheet_ + "/data/deeper/new.prn", true},  // not there yet
      {sheet_, true},
      {sheet_ + "/", true},
      {sheet_ + "/in_link/x.prn", true},
      {sheet_ + "/data/../a.prn", true},
      {sheet_ + "/../other/a.prn", false},
      {sheet_ + "/out_link/a.prn", false},  // a link inside that leads out
      {sheet_ + "/missing/../../other/a.prn", false},
      {sheet_ + "x/a.prn", false},  // a sibling whose name starts alike
      {"/etc/passwd", false},
      {root_, false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ts::access::inside_folder(c.path, sheet_), c.inside) << c.path;
  EXPECT_FALSE(ts::access::inside_folder(sheet_ + "/a.prn", "")) << "no folder holds nothing";
  EXPECT_TRUE(ts::access::inside_folder("/etc/passwd", "/"));
}

TEST_F(AccessGateTest, RelativePathsCountFromTheCurrentFolder) {
  const std::string before = std::filesystem::current_path();
  std::filesystem::current_path(sheet_);
  EXPECT_TRUE(ts::access::inside_folder("data/x.prn", sheet_));
  EXPECT_FALSE(ts::access::inside_folder("../other/x.prn", sheet_));
  std::filesystem::current_path(before);
}

TEST_F(AccessGateTest, ChecksAskTheGateOnlyForWhatItsFolderDoesNotCover) {
  RecordingGate gate(sheet_);
  EXPECT_TRUE(ts::access::check_file(Kind::read_file, sheet_ + "/data/a.prn", &gate).allowed);
  EXPECT_TRUE(ts::access::check_file(Kind::list_folder, sheet_, &gate).allowed);
  const auto outside = ts::access::check_file(Kind::write_file, sheet_ + "/../other/b.prn", &gate);
  EXPECT_FALSE(outside.allowed);
  EXPECT_EQ(outside.message, "refused: write " + root_ + "/other/b.prn") << "the request names the resolved path";
  EXPECT_FALSE(ts::access::check_address(Kind::upload, "http://example.com/x", &gate).allowed);
  EXPECT_FALSE(ts::access::check_environment("HOME", &gate).allowed);
  EXPECT_FALSE(ts::access::check_program("run the R script of a statistics component", &gate).allowed);
  EXPECT_EQ(gate.asked, (std::vector<std::string>{"write " + root_ + "/other/b.prn", "upload to http://example.com/x",
                                                  "read the environment variable HOME",
                                                  "run the R script of a statistics component"}));
  EXPECT_TRUE(ts::access::check_file(Kind::read_file, "/etc/passwd", nullptr).allowed) << "no gate: full access";
}

TEST_F(AccessGateTest, ScopesNestAndANullGateKeepsTheOneInPlace) {
  RecordingGate outer(sheet_), inner(root_);
  EXPECT_EQ(ts::access::current_gate(), nullptr);
  {
    ts::access::GateScope a(&outer);
    EXPECT_EQ(ts::access::current_gate(), &outer);
    {
      ts::access::GateScope none(nullptr);
      EXPECT_EQ(ts::access::current_gate(), &outer);
      ts::access::GateScope b(&inner);
      EXPECT_EQ(ts::access::current_gate(), &inner);
      EXPECT_FALSE(ts::access::check_environment("PATH").allowed);
    }
    EXPECT_EQ(ts::access::current_gate(), &outer);
  }
  EXPECT_EQ(ts::access::current_gate(), nullptr);
  EXPECT_EQ(inner.asked.size(), 1u);
  EXPECT_TRUE(outer.asked.empty());
}

TEST(AccessGrants, EachKindBelongsToOneGrant) {
  EXPECT_EQ(ts::access::grant_of(Kind::read_file), ts::access::kFiles);
  EXPECT_EQ(ts::access::grant_of(Kind::environment), ts::access::kFiles);
  EXPECT_EQ(ts::access::grant_of(Kind::list_folder), ts::access::kFiles);
  EXPECT_EQ(ts::access::grant_of(Kind::write_file), ts::access::kWriteFiles) << "writing is asked apart from reading";
  EXPECT_EQ(ts::access::grant_of(Kind::download), ts::access::kNetwork);
  EXPECT_EQ(ts::access::grant_of(Kind::upload), ts::access::kNetwork);
  EXPECT_EQ(ts::access::grant_of(Kind::run_program), ts::access::kPrograms);
}

}  // namespace
